// A replay file's checksum only catches accidents: files are passed around
// and edited. Every value the game takes from one must be one a run can hold,
// and a file that is not there is told apart from a damaged one.
#include "persist/replay_file.h"
#include "support/game_dir.h"
#include "support/run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace vesk;
using namespace vesk::test;

namespace {

// A small run as the game records one: entered from the village with a
// companion, an item and two floors.
ReplayRecord smallRun() {
    ReplayRecord r;
    r.seed = 77;
    r.character = 5;
    r.table = 1;
    r.start.entry = 45;
    r.start.inventory[2] = SavedItem{1, 12, -3, 0, 1, 0, {7, -1, -1, -1, -1, -1, -1, -1}};
    r.start.weaponSlot = 2;
    r.start.companions[0] = CompanionRecord{1, 40, 12, 300, -1, 5};
    r.start.buttonsDown[4] = 1;
    r.start.heldFrames = 3;
    r.checkpoints = {{0, 99}, {130, 1234567}};
    r.frames = {0x10, 0x01, 0x04, 0x00};
    return r;
}

void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

// Each value edited to one outside its range, the checksum made to match:
// the file is refused and the value named.
TEST(ReplayRanges, EditedValuesOutsideTheirRangeAreRefused) {
    struct Case {
        std::function<void(ReplayRecord&)> edit;
        std::string named;
    };
    const std::vector<Case> cases = {
        {[](ReplayRecord& r) { r.start.companions[0].level = 2147483647; }, "companion 0's level 2147483647"},
        {[](ReplayRecord& r) { r.start.companions[0].allyExp = -1; }, "companion 0's experience -1"},
        {[](ReplayRecord& r) { r.start.companions[0].monsterRecord = 256; }, "companion 0's monster row 256"},
        {[](ReplayRecord& r) { r.start.heldFrames = 2147483647; }, "the frames the buttons were held 2147483647"},
        {[](ReplayRecord& r) { r.start.idleFrames = -5; }, "the idle frames -5"},
        {[](ReplayRecord& r) { r.character = 17; }, "the character 17"},
        {[](ReplayRecord& r) { r.table = 20; }, "the ranking table 20"},
        {[](ReplayRecord& r) { r.start.entry = 97; }, "the entry 97"},
        {[](ReplayRecord& r) { r.start.rngIndex = 625; }, "the generator's index 625"},
        {[](ReplayRecord& r) { r.start.inventory[2].def = 1024; }, "item 2's item row 1024"},
        {[](ReplayRecord& r) { r.start.inventory[2].slotValues[3] = 512; }, "item 2's ability 512"},
        {[](ReplayRecord& r) { r.start.weaponSlot = 20; }, "the weapon's slot 20"},
        {[](ReplayRecord& r) { r.start.buttonsDown[0] = 2; }, "a button held at the start 2"},
        {[](ReplayRecord& r) { r.checkpoints[1].frame = kReplayMaxFrames + 1; }, "a checkpoint's frame 1250001"},
        {[](ReplayRecord& r) { r.frames.assign(2 * (kReplayMaxFrames + 1), 0); }, "the frame count 1250001"},
    };
    ReplayRefusal why;
    std::string detail;
    ASSERT_TRUE(DecodeReplay(EncodeReplay(smallRun()), why, &detail)) << detail;
    for (const Case& c : cases) {
        ReplayRecord r = smallRun();
        c.edit(r);
        EXPECT_FALSE(DecodeReplay(EncodeReplay(r), why, &detail)) << c.named;
        EXPECT_EQ(why, ReplayRefusal::OutOfRange) << c.named;
        EXPECT_EQ(detail.find(c.named), 0u) << detail;
    }
}

// Places nobody stands in carry nothing, whatever their other bytes say; a
// run of no frames at all is a file like any other.
TEST(ReplayRanges, EmptyPlacesAndAnEmptyRunAreKept) {
    ReplayRecord r = smallRun();
    r.start.companions[1] = CompanionRecord{0, 9999, -7, -1, 12, -3};
    r.start.inventory[5] = SavedItem{0, 99999, 0, 7, 9, 0, {900, 900, 900, 900, 900, 900, 900, 900}};
    r.frames.clear();
    ReplayRefusal why;
    std::string detail;
    std::optional<ReplayRecord> back = DecodeReplay(EncodeReplay(r), why, &detail);
    ASSERT_TRUE(back) << detail;
    EXPECT_EQ(back->frameCount(), 0u);
}

// The game refuses such a file with exit code 2 before it plays a frame, and
// says whether a file is missing, damaged or edited.
TEST(ReplayRanges, TheGameSaysWhyItRefusesAFile) {
    TempFolder folder("replay-refusals");
    ReplayRecord edited = smallRun();
    edited.start.companions[0].level = 2147483647;
    writeFile(folder.path() / "edited.rpy", EncodeReplay(edited));
    std::vector<uint8_t> damaged = EncodeReplay(smallRun());
    damaged[100] ^= 1;
    writeFile(folder.path() / "damaged.rpy", damaged);
    std::filesystem::create_directory(folder.path() / "folder.rpy");
    struct Case {
        const char* file;
        std::string said;
    };
    const Case cases[] = {
        {"missing.rpy", "missing.rpy: it does not exist"},
        {"folder.rpy", "folder.rpy: it is a folder"},
        {"damaged.rpy", "damaged.rpy: a damaged replay (its checksum is wrong"},
        {"edited.rpy", "edited.rpy: it holds companion 0's level 2147483647, outside 1..127"},
    };
    for (const Case& c : cases) {
        VeskRun run = runVeskSaying("--root " + std::string(VESK_GAME_DIR) + " --headless --render none --replay " +
                                    (folder.path() / c.file).string());
        EXPECT_EQ(run.code, 2) << c.file;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
}
