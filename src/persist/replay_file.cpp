/*
 * Turns a ReplayRecord into one byte string and back. Writer appends fixed-width little-endian
 * fields in a fixed order, then the frames, the resumed run's image if there is one, and a 64-bit
 * FNV-1a of everything before it. DecodeReplay checks the magic and the checksum first, then the
 * versions. It then reads the fields in the writer's order with a Reader whose failures persist,
 * matches the counts against the bytes left, and range-checks every value last. Writer and reader
 * must keep the same field order and types.
 */
#include "persist/replay_file.h"

#include "persist/continue_image.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace vesk {

namespace {

// Eight bytes with no terminator.
constexpr char kMagic[8] = {'V', 'E', 'S', 'K', 'R', 'P', 'L', 'Y'};

class Writer {
public:
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    }
    // Writes the least significant byte first, with the width taken from T, so changing a field's
    // type changes the file. A negative number sign-extends through uint64_t: an int32_t -1 writes
    // FF FF FF FF.
    template <class T> void le(T v) {
        for (std::size_t i = 0; i < sizeof(T); ++i)
            out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
    }
    // 41 bytes per item: 1 + 4 + 1 + 1 + 1 + 1 and eight 4-byte slots.
    void item(const SavedItem& s) {
        le(s.present);
        le(s.def);
        le(s.bonus);
        le(s.shopStock);
        le(s.extraSlot);
        le(s.reserved);
        for (int32_t v : s.slotValues) le(v);
    }
    std::vector<uint8_t> out;
};

// Reads what the writer wrote; every read past the end fails the whole file.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> b) : b_(b) {}
    bool ok() const { return ok_; }
    std::size_t left() const { return b_.size() - at_; }
    void bytes(void* p, std::size_t n) {
        // take advances past the bytes first, so the copy starts at at_ - n.
        if (!take(n) || n == 0) return; // an empty vector's data() may be null
        std::memcpy(p, b_.data() + at_ - n, n);
    }
    template <class T> T le() {
        if (!take(sizeof(T))) return T{};
        uint64_t v = 0;
        // The cast back to T restores negatives: an int8_t read from 0xFF is -1.
        for (std::size_t i = 0; i < sizeof(T); ++i) v |= static_cast<uint64_t>(b_[at_ - sizeof(T) + i]) << (8 * i);
        return static_cast<T>(v);
    }
    SavedItem item() {
        SavedItem s;
        s.present = le<uint8_t>();
        s.def = le<int32_t>();
        s.bonus = le<int8_t>();
        s.shopStock = le<uint8_t>();
        s.extraSlot = le<uint8_t>();
        s.reserved = le<uint8_t>();
        for (int32_t& v : s.slotValues) v = le<int32_t>();
        return s;
    }

private:
    // Once a read overruns, ok_ stays false, and every later read returns zero or leaves its
    // target as it was.
    bool take(std::size_t n) {
        if (!ok_ || n > left()) {
            ok_ = false;
            return false;
        }
        at_ += n;
        return true;
    }
    std::span<const uint8_t> b_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

// 21 bytes per companion: the present byte and five int32 fields.
void writeCompanion(Writer& w, const CompanionRecord& c) {
    w.le(c.present);
    w.le(static_cast<int32_t>(c.monsterRecord));
    w.le(static_cast<int32_t>(c.level));
    w.le(static_cast<int32_t>(c.allyExp));
    w.le(static_cast<int32_t>(c.heldItem));
    w.le(static_cast<int32_t>(c.makeCounter));
}

CompanionRecord readCompanion(Reader& r) {
    CompanionRecord c;
    c.present = r.le<uint8_t>();
    c.monsterRecord = r.le<int32_t>();
    c.level = r.le<int32_t>();
    c.allyExp = r.le<int32_t>();
    c.heldItem = r.le<int32_t>();
    c.makeCounter = r.le<int32_t>();
    return c;
}

// What a run can hold, value by value. The checksum only catches accidents:
// a file may have been edited, and every value here goes into the game's own
// counters and tables.
constexpr int kLastCharacter = 16;    // PL_BRENNA
constexpr int kLastRankingTable = 19; // twenty tables
// The village's dungeons, the ranking's four (98 to 101) and a resumed run.
constexpr int kRunEntries[] = {RunStart::kOpeningRun, 31, 45, 46, 47, 48, 49, 50, 51, 52, 98, 99, 100, 101,
                               RunStart::kResumedRun};
// rngIndex may be 624, the same as its default in RunStart.
constexpr int kGeneratorWords = 624;
constexpr int kItemRows = 1024, kAbilityCodes = 512, kInventorySlots = 20;
constexpr int kMonsterRows = 256, kLastAllyLevel = 127;
constexpr int kItemInstances = 65536;
// Counters that count on by frames: any start below this stays inside 32 bits
// through the longest run.
constexpr int kMaxCounter = 1'000'000'000;

class RangeCheck {
public:
    // Notes the first value outside lo..hi.
    void check(long long value, long long lo, long long hi, const std::string& what) {
        // Keeps only the first problem found. Later checks still run but change nothing.
        if (problem_ || (lo <= value && value <= hi)) return;
        problem_ = what + " " + std::to_string(value) + ", outside " + std::to_string(lo) + ".." + std::to_string(hi);
    }
    void fail(const std::string& what) {
        if (!problem_) problem_ = what;
    }
    const std::optional<std::string>& problem() const { return problem_; }

private:
    std::optional<std::string> problem_;
};

void checkItem(RangeCheck& c, const SavedItem& item, const std::string& what) {
    c.check(item.present, 0, 1, what + "'s present flag");
    // An absent item's other fields are not checked at all.
    if (!item.present) return; // an empty place restores nothing
    c.check(item.def, 0, kItemRows - 1, what + "'s item row");
    c.check(item.shopStock, 0, 1, what + "'s shop flag");
    c.check(item.extraSlot, 0, 1, what + "'s extra slot");
    for (int32_t v : item.slotValues) c.check(v, -1, kAbilityCodes - 1, what + "'s ability");
}

std::optional<std::string> outOfRange(const ReplayRecord& r) {
    RangeCheck c;
    c.check(r.character, 0, kLastCharacter, "the character");
    c.check(r.table, -1, kLastRankingTable, "the ranking table");
    const RunStart& s = r.start;
    if (std::find(std::begin(kRunEntries), std::end(kRunEntries), s.entry) == std::end(kRunEntries))
        c.fail("the entry " + std::to_string(s.entry) + ", not an action that begins a run");
    c.check(s.rngIndex, 0, kGeneratorWords, "the generator's index");
    for (std::size_t i = 0; i < s.inventory.size(); ++i) checkItem(c, s.inventory[i], "item " + std::to_string(i));
    c.check(s.weaponSlot, -1, kInventorySlots - 1, "the weapon's slot");
    c.check(s.shieldSlot, -1, kInventorySlots - 1, "the shield's slot");
    for (std::size_t k = 0; k < s.companions.size(); ++k) {
        const CompanionRecord& m = s.companions[k];
        std::string who = "companion " + std::to_string(k);
        c.check(m.present, 0, 1, who + "'s present flag");
        if (!m.present) continue;
        c.check(m.monsterRecord, 0, kMonsterRows - 1, who + "'s monster row");
        c.check(m.level, 1, kLastAllyLevel, who + "'s level");
        c.check(m.allyExp, 0, kMaxCounter, who + "'s experience");
        c.check(m.heldItem, -1, kItemInstances - 1, who + "'s held item");
        c.check(m.makeCounter, 0, kMaxCounter, who + "'s making counter");
        // A companion's item is checked only when it holds one.
        if (m.heldItem >= 0) checkItem(c, s.companionItems[k], who + "'s item");
    }
    for (uint8_t b : s.buttonsDown) c.check(b, 0, 1, "a button held at the start");
    c.check(s.heldFrames, 0, kMaxCounter, "the frames the buttons were held");
    c.check(s.idleFrames, 0, kMaxCounter, "the idle frames");
    // A checkpoint's frame counts in the record of its moment: the first floor
    // may be set up before the record restarts, so the frames need not rise.
    for (const Checkpoint& point : r.checkpoints) c.check(point.frame, 0, kReplayMaxFrames, "a checkpoint's frame");
    // A resumed run's image must also pass the suspended run's own test.
    if (s.entry == RunStart::kResumedRun && !IsContinueImage(s.resumeImage))
        c.fail("a resumed run's file that is not one");
    return c.problem();
}

} // namespace

// Per byte: XOR it in, then multiply by the 64-bit FNV prime, with wrapping.
uint64_t Fnv1a(std::span<const uint8_t> bytes, uint64_t hash) {
    for (uint8_t b : bytes) {
        hash ^= b;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::vector<uint8_t> EncodeReplay(const ReplayRecord& r) {
    Writer w;
    w.bytes(kMagic, sizeof kMagic);
    w.le(kReplayFormatVersion);
    w.le(kRulesVersion);
    w.le(r.seed);
    w.le(r.character);
    w.le(r.table);
    w.le(static_cast<int32_t>(r.start.entry));
    // Writes frames.size() / 2. Only that many pairs are written, so a trailing odd byte in frames
    // is left out.
    w.le(r.frameCount());
    w.le(r.endChecksum);
    w.le(static_cast<uint32_t>(r.checkpoints.size()));
    const RunStart& s = r.start;
    w.bytes(s.storyFlags.data(), s.storyFlags.size());
    for (uint32_t v : s.rngState) w.le(v);
    w.le(s.rngIndex);
    for (const SavedItem& item : s.inventory) w.item(item);
    w.le(s.weaponSlot);
    w.le(s.shieldSlot);
    for (const CompanionRecord& c : s.companions) writeCompanion(w, c);
    for (const SavedItem& item : s.companionItems) w.item(item);
    w.bytes(s.buttonsDown.data(), s.buttonsDown.size());
    w.le(s.heldFrames);
    w.le(s.idleFrames);
    for (const Checkpoint& c : r.checkpoints) {
        w.le(c.frame);
        w.le(c.hash);
    }
    w.bytes(r.frames.data(), r.frameCount() * 2u);
    if (r.start.entry == RunStart::kResumedRun) w.bytes(r.start.resumeImage.data(), r.start.resumeImage.size());
    // The checksum covers every byte from the magic on, and is appended little-endian.
    uint64_t check = Fnv1a(w.out);
    w.le(check);
    return w.out;
}

std::optional<ReplayRecord> DecodeReplay(std::span<const uint8_t> bytes, ReplayRefusal& why, std::string* detail) {
    // Every refusal reports Damaged unless it sets another reason. None is set only on success.
    why = ReplayRefusal::Damaged;
    auto refuse = [&](const char* text) -> std::optional<ReplayRecord> {
        if (detail) *detail = text;
        return std::nullopt;
    };
    // The smallest file is the magic plus the 8-byte checksum.
    if (bytes.size() < sizeof kMagic + 8) return refuse("too short for a replay file");
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return refuse("not a replay file");
    // Everything but the last 8 bytes is hashed and compared before any field is trusted.
    std::span<const uint8_t> body = bytes.first(bytes.size() - 8);
    Reader tail(bytes.last(8));
    if (Fnv1a(body) != tail.le<uint64_t>()) return refuse("its checksum is wrong: the file is damaged");

    Reader r(body);
    char magic[sizeof kMagic];
    // The magic was already checked; this read only moves past it.
    r.bytes(magic, sizeof magic);
    uint16_t format = r.le<uint16_t>(), rules = r.le<uint16_t>();
    // A version mismatch is OtherRules, not damage, even though the checksum passed.
    if (format != kReplayFormatVersion || rules != kRulesVersion) {
        why = ReplayRefusal::OtherRules;
        return refuse("recorded under other rules");
    }
    ReplayRecord rec;
    rec.seed = r.le<int32_t>();
    rec.character = r.le<int32_t>();
    rec.table = r.le<int32_t>();
    rec.start.entry = r.le<int32_t>();
    uint32_t frames = r.le<uint32_t>();
    rec.endChecksum = r.le<uint64_t>();
    uint32_t checkpoints = r.le<uint32_t>();
    RunStart& s = rec.start;
    r.bytes(s.storyFlags.data(), s.storyFlags.size());
    for (uint32_t& v : s.rngState) v = r.le<uint32_t>();
    s.rngIndex = r.le<int32_t>();
    for (SavedItem& item : s.inventory) item = r.item();
    s.weaponSlot = r.le<int32_t>();
    s.shieldSlot = r.le<int32_t>();
    for (CompanionRecord& c : s.companions) c = readCompanion(r);
    for (SavedItem& item : s.companionItems) item = r.item();
    r.bytes(s.buttonsDown.data(), s.buttonsDown.size());
    s.heldFrames = r.le<int32_t>();
    s.idleFrames = r.le<int32_t>();
    // A checkpoint takes 12 bytes (4 for the frame, 8 for the hash), so 120 bytes left allow at
    // most 10. The count is checked before resize, so a forged count cannot force a huge
    // allocation.
    if (!r.ok() || checkpoints > r.left() / 12) return refuse("shorter or longer than its counts say");
    // The frame count's limit is also checked before anything is sized from it.
    if (frames > static_cast<uint32_t>(kReplayMaxFrames)) {
        why = ReplayRefusal::OutOfRange;
        if (detail)
            *detail = "the frame count " + std::to_string(frames) + ", outside 0.." + std::to_string(kReplayMaxFrames);
        return std::nullopt;
    }
    rec.checkpoints.resize(checkpoints);
    for (Checkpoint& c : rec.checkpoints) {
        c.frame = r.le<uint32_t>();
        c.hash = r.le<uint64_t>();
    }
    // The bytes left must be exactly the frames plus the image: 1000 frames in a run that is not
    // resumed leaves exactly 2000 bytes.
    std::size_t image = s.entry == RunStart::kResumedRun ? continue_layout::kImageBytes : 0;
    if (!r.ok() || r.left() != static_cast<std::size_t>(frames) * 2 + image)
        return refuse("shorter or longer than its counts say");
    rec.frames.resize(static_cast<std::size_t>(frames) * 2);
    r.bytes(rec.frames.data(), rec.frames.size());
    s.resumeImage.resize(image);
    r.bytes(s.resumeImage.data(), s.resumeImage.size());
    if (!r.ok()) return refuse("shorter or longer than its counts say");
    // Ranges are checked only once the whole record has been read, so the first value outside its
    // range names the refusal.
    if (std::optional<std::string> problem = outOfRange(rec)) {
        why = ReplayRefusal::OutOfRange;
        if (detail) *detail = *problem;
        return std::nullopt;
    }
    why = ReplayRefusal::None;
    return rec;
}

} // namespace vesk
