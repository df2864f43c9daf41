#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vesk {

struct GameContext;

// A suspended run ("continue.dat"): 256,000 bytes, laid out as the save up to
// the ranking, with its own magic, and then the run: the dungeon and floor,
// the player, and what is known of every item row. Rows from 448 on share
// their identified flag's byte with the first rows' names, which are written
// after the flags; only rows below that keep a flag of their own.
namespace continue_layout {
constexpr std::size_t kImageBytes = 256'000;
constexpr std::size_t kFileBytes = kImageBytes + 1;
constexpr std::size_t kDungeonAt = 125'000;
constexpr std::size_t kFloorAt = 125'001;
constexpr std::size_t kElementAt = 125'002, kSeasonAt = 125'003, kLightAt = 125'004;
constexpr std::size_t kLevelAt = 125'005, kExperienceAt = 125'006;
constexpr std::size_t kHpAt = 125'010, kMaxHpAt = 125'012;
constexpr std::size_t kSpiritAt = 125'014, kFullnessAt = 125'015, kMaxFullnessAt = 125'016;
constexpr std::size_t kMoneyAt = 125'017;
constexpr std::size_t kWeaponSlotAt = 125'021, kShieldSlotAt = 125'022;
constexpr std::size_t kIdentifiedAt = 125'064;
constexpr std::size_t kNamesAt = 125'512, kNameBytes = 40;
// The first row whose identified flag a name has overwritten.
constexpr int kFirstSharedFlagRow = static_cast<int>((kNamesAt - kIdentifiedAt));
// The dungeons a suspended run can be in, by their number in the file.
constexpr int kDungeons = 9;
} // namespace continue_layout

// The whole suspended run, scrambled.
std::vector<uint8_t> BuildContinueImage(const GameContext& ctx);

// Whether a file's bytes are a suspended run.
bool IsContinueImage(std::span<const uint8_t> file);

// Resumes the run a file's bytes hold: the save's part applied, the player as
// stored, its dungeon entered at the stored floor, set up afresh. False, with
// nothing changed, when the bytes are not a suspended run.
bool ResumeContinueImage(GameContext& ctx, std::span<const uint8_t> file);

} // namespace vesk
