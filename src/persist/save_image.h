#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vesk {

struct GameContext;

// The save ("score.dat"): a fixed image of 128,000 bytes, big-endian, its
// first eight bytes a plain magic and the rest scrambled. It holds the story
// flags, the character, what is carried, the storage house, the statistics,
// the collected abilities and the local ranking.
namespace save_layout {
constexpr std::size_t kImageBytes = 128'000;
// A file holds the image and one byte more; the reader takes a few spare bytes.
constexpr std::size_t kFileBytes = kImageBytes + 1;
constexpr std::size_t kReadLimit = kImageBytes + 4;
constexpr std::size_t kScrambledFrom = 8;
constexpr std::size_t kMagicBytes = 7, kMarkAt = 7;
constexpr uint8_t kMark = '2';
constexpr std::size_t kFlagsAt = 16, kFlagCount = 256;
constexpr std::size_t kCharacterAt = 271; // read back as the last story flag too
constexpr std::size_t kInventoryAt = 288, kInventoryRecords = 20;
constexpr std::size_t kStorageAt = 2'048, kStorageRecords = 256;
constexpr std::size_t kStatisticsAt = 20'000;
constexpr std::size_t kCollectionAt = 21'000, kCollectionFlags = 256;
constexpr std::size_t kRankingAt = 22'000;
// Where the part a suspended run shares with the save ends.
constexpr std::size_t kSharedEnd = 124'400;
} // namespace save_layout

// The magic of each file: six letters and a zero byte.
inline constexpr char kSaveMagic[] = "vesksv";
inline constexpr char kContinueMagic[] = "veskct";

// Whether a file's bytes are an image of this size with this magic and the
// format mark: a file shorter than the image, longer than the reader takes, or
// of another kind is not.
bool IsImage(std::span<const uint8_t> file, std::size_t imageBytes, const char* magic);

// Fills the plain (not yet scrambled) part that the save and a suspended run
// share: everything but the magic.
void WriteSharedPart(const GameContext& ctx, std::span<uint8_t> image);
// Where each carried item of the file went: the items close up, so a slot
// after an empty or refused one moves up; -1 for a slot that held nothing.
using CarriedSlots = std::array<int, 20>;

// Applies that part to the game. Every value is brought into range on its
// own: item rows the table lacks leave a slot empty, abilities outside the
// table are left out, a character outside the game's is the default one.
// The items carried and stored before are freed first.
CarriedSlots ApplySharedPart(GameContext& ctx, std::span<const uint8_t> image);

// The whole save, scrambled.
std::vector<uint8_t> BuildSaveImage(const GameContext& ctx);
// Applies a save file's bytes; false, with nothing applied, when they are not a save.
bool ReadSaveImage(GameContext& ctx, std::span<const uint8_t> file);

} // namespace vesk
