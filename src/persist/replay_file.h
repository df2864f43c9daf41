#pragma once
#include "actors/companion_record.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vesk {

// Changes whenever a change to the rules alters what a recorded run does, so
// that an old recording is refused instead of drifting.
constexpr uint16_t kRulesVersion = 5;
constexpr uint16_t kReplayFormatVersion = 1;
constexpr int kReplayMaxFrames = 1'250'000;

// An item as a run began with it, whole.
struct SavedItem {
    uint8_t present = 0;
    int32_t def = 0;
    int8_t bonus = 0;
    uint8_t shopStock = 0, extraSlot = 0, reserved = 0;
    std::array<int32_t, 8> slotValues{-1, -1, -1, -1, -1, -1, -1, -1};
};

// Everything a run reads that was there before it began.
struct RunStart {
    static constexpr int kOpeningRun = 0;  // the run the game starts with
    static constexpr int kResumedRun = 82; // a suspended run resumed from its file
    int entry = kOpeningRun;               // otherwise the action code that entered the dungeon
    // A resumed run begins from the suspended run's file, kept whole (256,000 bytes).
    std::vector<uint8_t> resumeImage;
    std::array<uint8_t, 256> storyFlags{};
    std::array<uint32_t, 624> rngState{};
    int32_t rngIndex = 624;
    std::array<SavedItem, 20> inventory{};
    int32_t weaponSlot = -1, shieldSlot = -1;
    std::array<CompanionRecord, 3> companions{};
    std::array<SavedItem, 3> companionItems{};
    std::array<uint8_t, 16> buttonsDown{};
    int32_t heldFrames = 0, idleFrames = 0;
};

// The state's checksum when a floor was set up, and in which frame.
struct Checkpoint {
    uint32_t frame = 0;
    uint64_t hash = 0;
    bool operator==(const Checkpoint&) const = default;
};

// A whole recorded run.
struct ReplayRecord {
    int32_t seed = 0, character = 0, table = -1;
    RunStart start;
    uint64_t endChecksum = 0;
    std::vector<Checkpoint> checkpoints;
    std::vector<uint8_t> frames; // two bytes of button bits per frame
    uint32_t frameCount() const { return static_cast<uint32_t>(frames.size() / 2); }
};

std::vector<uint8_t> EncodeReplay(const ReplayRecord& record);

// Why a file could not be used: there is none (or it cannot be opened), its
// bytes are damaged, a value in it is outside what a run can hold, or it was
// recorded under other rules.
enum class ReplayRefusal { None, Missing, Damaged, OutOfRange, OtherRules };
// The largest file a record can make (every count at its limit), for readers.
constexpr std::size_t kReplayMaxFileBytes = 8u << 20;
// Reads a replay file's bytes; a short, long, damaged, foreign or out-of-range
// file is refused with its reason, and detail (when given) names the value.
std::optional<ReplayRecord> DecodeReplay(std::span<const uint8_t> bytes, ReplayRefusal& why,
                                         std::string* detail = nullptr);

// FNV-1a, 64 bits: the replay's own integrity check and the state checksums.
uint64_t Fnv1a(std::span<const uint8_t> bytes, uint64_t hash = 0xcbf29ce484222325ULL);

} // namespace vesk
