#pragma once
#include "story/ranking.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace vesk {

// One row of a local ranking table as the save keeps it: 512 bytes.
constexpr std::size_t kRankingRowBytes = 512;

void WriteRankingRow(const RankingEntry& entry, std::span<uint8_t> row);
// A row from its bytes: a character outside the game's becomes the default
// one, and every text ends within its field.
RankingEntry ReadRankingRow(std::span<const uint8_t> row);

} // namespace vesk
