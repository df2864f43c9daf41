#include "persist/replay_file.h"

#include <cstring>

namespace vesk {

namespace {

constexpr char kMagic[8] = {'V', 'E', 'S', 'K', 'R', 'P', 'L', 'Y'};

class Writer {
public:
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    }
    template <class T> void le(T v) {
        for (std::size_t i = 0; i < sizeof(T); ++i)
            out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
    }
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
        if (!take(n)) return;
        std::memcpy(p, b_.data() + at_ - n, n);
    }
    template <class T> T le() {
        if (!take(sizeof(T))) return T{};
        uint64_t v = 0;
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

} // namespace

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
    uint64_t check = Fnv1a(w.out);
    w.le(check);
    return w.out;
}

std::optional<ReplayRecord> DecodeReplay(std::span<const uint8_t> bytes, ReplayRefusal& why) {
    why = ReplayRefusal::Unreadable;
    if (bytes.size() < sizeof kMagic + 8) return std::nullopt;
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
    std::span<const uint8_t> body = bytes.first(bytes.size() - 8);
    Reader tail(bytes.last(8));
    if (Fnv1a(body) != tail.le<uint64_t>()) return std::nullopt;

    Reader r(body);
    char magic[sizeof kMagic];
    r.bytes(magic, sizeof magic);
    uint16_t format = r.le<uint16_t>(), rules = r.le<uint16_t>();
    if (format != kReplayFormatVersion || rules != kRulesVersion) {
        why = ReplayRefusal::OtherRules;
        return std::nullopt;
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
    if (!r.ok() || frames > static_cast<uint32_t>(kReplayMaxFrames) || checkpoints > r.left() / 12) return std::nullopt;
    rec.checkpoints.resize(checkpoints);
    for (Checkpoint& c : rec.checkpoints) {
        c.frame = r.le<uint32_t>();
        c.hash = r.le<uint64_t>();
    }
    if (!r.ok() || r.left() != static_cast<std::size_t>(frames) * 2) return std::nullopt;
    rec.frames.resize(static_cast<std::size_t>(frames) * 2);
    r.bytes(rec.frames.data(), rec.frames.size());
    if (!r.ok()) return std::nullopt;
    why = ReplayRefusal::None;
    return rec;
}

} // namespace vesk
