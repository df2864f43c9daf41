// Recorded runs: how the buttons are written, how a run begins its record, the
// file and its refusals, and the whole-game regression runs played back.
#include "persist/replay_file.h"
#include "persist/run_record.h"
#include "shell/input.h"
#include "story/dispatcher.h"
#include "support/field_game.h"
#include "support/game_dir.h"
#include "support/run.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace vesk;
using namespace vesk::test;

namespace {

// A small walled room for FieldGame, giving the game a place to run frames.
const std::vector<std::string> kRoom = {"#####", "#@..#", "#####"};

std::vector<uint8_t> readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Sorted because directory_iterator's order is unspecified, so runs and failures come in a stable
// order.
std::vector<std::filesystem::path> regressionRuns() {
    std::vector<std::filesystem::path> runs;
    for (const auto& e : std::filesystem::directory_iterator(VESK_TEST_REPLAYS))
        if (e.path().extension() == ".rpy") runs.push_back(e.path());
    std::sort(runs.begin(), runs.end());
    return runs;
}

// A refused file fails the test but still returns an empty record, so the caller can go on.
ReplayRecord load(const std::filesystem::path& p) {
    ReplayRefusal why;
    std::optional<ReplayRecord> r = DecodeReplay(readFile(p), why);
    EXPECT_TRUE(r) << p;
    return r ? *r : ReplayRecord{};
}

// Plays a record back inside this process; the end checksum it reached, or 0 when it never ended.
uint64_t playInProcess(const ReplayRecord& record) {
    FieldGame g(PL_BRENNA, kRoom);
    BeginPlayback(g.ctx(), record);
    // Allows ten frames past the record's length for the run to reach its end; run.finished stops
    // the loop early.
    for (uint32_t f = 0; f < record.frameCount() + 10 && !g.ctx().run.finished; ++f) g.frame();
    return g.ctx().run.finished ? g.ctx().run.endChecksum : 0;
}

} // namespace

TEST(Replays, AFrameIsTwoBytesOfButtonBits) {
    FieldGame g(PL_TESSA, kRoom);
    // Recording writes only into an allocated buffer at a position that is not negative, so both
    // are set up before the frame.
    g.ctx().replay.buffer.assign(kReplayBufferBytes, 0);
    g.ctx().replay.position = 0;
    g.frame({Z, Shift});
    // Holding Z and Shift shows Z's bit in the first byte and Shift's in the second; position
    // moves two bytes per frame.
    EXPECT_EQ(g.ctx().replay.buffer[0], 0x10);
    EXPECT_EQ(g.ctx().replay.buffer[1], 0x01);
    EXPECT_EQ(g.ctx().replay.position, 2);
}

TEST(Replays, BeginningARunRestartsTheRecordAndTheDraws) {
    FieldGame g(PL_TESSA, kRoom);
    GameContext& c = g.ctx();
    c.replay.buffer.assign(kReplayBufferBytes, 0);
    c.runSeed = 1234;
    c.dungeon->BeginRun(c);
    g.frames(5, {Z});
    int element = c.dungeon->element, season = c.dungeon->season, light = c.dungeon->light;
    // The draw is taken after five frames of play. Once BeginRun runs again, the next draw must be
    // that same word.
    uint32_t after = c.rng.next();
    c.dungeon->BeginRun(c);
    EXPECT_EQ(c.replay.position, 0);
    EXPECT_EQ(c.replay.buffer[0], 0) << "the record starts empty again";
    EXPECT_EQ(c.replay.seed, 1234);
    EXPECT_EQ(c.dungeon->element, element);
    EXPECT_EQ(c.dungeon->season, season);
    EXPECT_EQ(c.dungeon->light, light);
    EXPECT_EQ(c.rng.next(), after);
    // Two entries of a dungeon with the same seed begin alike.
    dispatch(c, kEnterEast);
    int first[3] = {c.dungeon->element, c.dungeon->season, c.dungeon->light};
    dispatch(c, kEnterEast);
    EXPECT_EQ(c.dungeon->element, first[0]);
    EXPECT_EQ(c.dungeon->season, first[1]);
    EXPECT_EQ(c.dungeon->light, first[2]);
}

TEST(Replays, TheRecordStopsWhenFull) {
    FieldGame g(PL_TESSA, kRoom);
    GameContext& c = g.ctx();
    c.replay.buffer.assign(kReplayBufferBytes, 0);
    // The position is two bytes short of the end, so one frame fills the last slot. The position
    // then becomes -1, and later frames leave the buffer untouched.
    c.replay.position = 2 * kReplayMaxFrames - 2;
    g.frame({Z});
    EXPECT_EQ(c.replay.position, -1);
    std::vector<uint8_t> full = c.replay.buffer;
    g.frames(3, {Z, X});
    EXPECT_EQ(c.replay.buffer, full);
}

TEST(Replays, PlaybackPressesNothingPastTheRecordsEnd) {
    FieldGame g(PL_TESSA, kRoom);
    GameContext& c = g.ctx();
    c.replay.playing = true;
    // Every byte is 0xFF, so any frame read would press Z; recordSize 2 allows only the first
    // frame, and position -1 reads nothing.
    c.replay.buffer.assign(kReplayBufferBytes, 0xFF);
    c.replay.recordSize = 2;
    c.replay.position = 0;
    g.frame();
    EXPECT_TRUE(c.input->down[0][Z]);
    g.frame();
    EXPECT_FALSE(c.input->down[0][Z]) << "the bytes beyond the record are not read";
    c.replay.position = -1;
    g.frame();
    EXPECT_FALSE(c.input->down[0][Z]);
}

TEST(Replays, AFileSurvivesTheRoundTripAndDamagedOnesAreRefused) {
    ReplayRecord r;
    r.seed = 77;
    r.character = 5;
    r.table = 1;
    r.start.entry = 45;
    r.start.storyFlags[10] = 1;
    r.start.inventory[2] = SavedItem{1, 12, -3, 0, 1, 0, {7, -1, -1, -1, -1, -1, -1, -1}};
    r.checkpoints = {{0, 99}, {130, 1234567}};
    r.frames = {0x10, 0x01, 0x04, 0x00};
    r.endChecksum = 0xABCDEF;
    std::vector<uint8_t> bytes = EncodeReplay(r);
    ReplayRefusal why;
    std::optional<ReplayRecord> back = DecodeReplay(bytes, why);
    ASSERT_TRUE(back);
    EXPECT_EQ(EncodeReplay(*back), bytes);
    EXPECT_EQ(back->start.inventory[2].slotValues[0], 7);

    std::vector<uint8_t> flipped = bytes;
    // The last 8 bytes hold the checksum, so size - 12 falls inside the checked data and the file
    // reads as Damaged.
    flipped[flipped.size() - 12] ^= 0x40;
    EXPECT_FALSE(DecodeReplay(flipped, why));
    EXPECT_EQ(why, ReplayRefusal::Damaged);
    // Cuts from empty up to one byte short must all be refused.
    for (std::size_t cut : {std::size_t{0}, std::size_t{10}, bytes.size() / 2, bytes.size() - 1})
        EXPECT_FALSE(DecodeReplay(std::span(bytes).first(cut), why)) << cut;
    // Another rules version is told apart from damage.
    std::vector<uint8_t> other = bytes;
    // Byte 10 is set to a version one past kRulesVersion. The Fnv1a checksum over all but the last
    // 8 bytes is then stored low byte first. The file passes its checksum, so the refusal is
    // OtherRules, not Damaged.
    other[10] = static_cast<uint8_t>(kRulesVersion + 1);
    uint64_t check = Fnv1a(std::span(other).first(other.size() - 8));
    for (int i = 0; i < 8; ++i)
        other[other.size() - 8 + static_cast<std::size_t>(i)] = static_cast<uint8_t>(check >> (8 * i));
    EXPECT_FALSE(DecodeReplay(other, why));
    EXPECT_EQ(why, ReplayRefusal::OtherRules);

    TempFolder folder("replay-refused");
    std::ofstream(folder.path() / "bad.rpy", std::ios::binary)
        .write(reinterpret_cast<const char*>(flipped.data()), static_cast<std::streamsize>(flipped.size()));
    // The game refuses the file with exit code 2.
    EXPECT_EQ(runVesk("--root " + std::string(VESK_GAME_DIR) + " --headless --render none --replay " +
                      (folder.path() / "bad.rpy").string()),
              2);
}

TEST(Replays, TheRecordedRunsEndAsRecorded) {
    std::vector<std::filesystem::path> runs = regressionRuns();
    // At least three recorded runs must be present, and each must exit with 0.
    ASSERT_GE(runs.size(), 3u);
    for (const auto& run : runs)
        EXPECT_EQ(
            runVesk("--root " + std::string(VESK_GAME_DIR) + " --headless --render none --replay " + run.string()), 0)
            << run.filename() << " no longer ends as recorded: if the rules changed on purpose, raise the rules "
            << "version and run scripts/record-replays.sh";
}

// The runs are recorded without pixels. Drawing without them skips the pixel
// work but keeps what the draw step does besides (its draws from the generator,
// the tiles it marks explored), so with pixels a run ends the same.
TEST(Replays, ARunRecordedWithoutPixelsEndsAlikeDrawnWithThem) {
    std::filesystem::path house = std::filesystem::path(VESK_TEST_REPLAYS) / "monster_house.rpy";
    // --render none is left out here, so this run draws pixels.
    EXPECT_EQ(runVesk("--root " + std::string(VESK_GAME_DIR) + " --headless --replay " + house.string()), 0);
}

TEST(Replays, PlayingTwiceInOneProcessEndsAlike) {
    ReplayRecord house = load(std::filesystem::path(VESK_TEST_REPLAYS) / "monster_house.rpy");
    uint64_t first = playInProcess(house);
    EXPECT_EQ(first, house.endChecksum);
    // A second playback in the same process must reach the same checksum, so nothing carried over
    // from the first changes the run.
    EXPECT_EQ(playInProcess(house), first);
}

TEST(Replays, TheSameSeedAndButtonsMakeTheSameFile) {
    TempFolder folder("replay-twice");
    std::string script = (folder.path() / "walk.txt").string();
    std::ofstream out(script);
    out << "140 -\n40 x+right\n6 z\n40 x+down\n6 z\n40 x+left\n6 z\n40 x+up\n";
    // Then rest, a fresh press at a time, which also reads on through the floor's tutorial.
    for (int i = 0; i < 10000; ++i) out << "1 z+x\n1 -\n";
    out.close();
    std::string common = "--root " + std::string(VESK_GAME_DIR) +
                         " --headless --render none --seed 31 --frames 30000 --enter 31 " + "--input " + script +
                         " --save-replay ";
    ASSERT_EQ(runVesk(common + (folder.path() / "a.rpy").string()), 0);
    ASSERT_EQ(runVesk(common + (folder.path() / "b.rpy").string()), 0);
    std::vector<uint8_t> a = readFile(folder.path() / "a.rpy");
    EXPECT_FALSE(a.empty());
    // Two runs with the same seed and script must write byte-identical files.
    EXPECT_EQ(a, readFile(folder.path() / "b.rpy"));
}
