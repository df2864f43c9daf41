#pragma once
#include <array>
#include <cstdint>
#include <optional>

namespace vesk {

// One row of a local ranking table: the score and how the run stood when it ended.
struct RankingEntry {
    int score = 0;
    int character = 16;
    char endText[64] = {};  // how the run ended ("無事に帰還する", "%sに倒される", ...)
    char areaName[32] = {}; // band name of the floor where it ended
    int level = 1, floor = 1, maxHp = 15, spirit = 50, fullness = 100, maxFullness = 100;
    char weaponText[161] = {}; // the equipped weapon's name wrapped for the detail, or "無し"
    char shieldText[161] = {};
};

// The local ranking: a top-ten table for each ranked dungeon, kept for the whole
// session and saved with the game.
class CRanking {
public:
    static constexpr int kTables = 20, kRows = 10;

    CRanking();
    virtual ~CRanking() = default;

    // Enters a finished run into a table; the row it takes, or none when the
    // score is below the table's last row. A tie goes above the older entry.
    std::optional<int> insert(int table, const RankingEntry& entry);

    // A row read or written in place (saving and loading); out-of-range rows read
    // as a default row and are not written.
    RankingEntry get(int table, int row) const;
    void put(int table, int row, const RankingEntry& entry);

    // The row every table starts with.
    static RankingEntry defaultEntry(int table);

    std::array<std::array<RankingEntry, kRows>, kTables> tables;
};

} // namespace vesk
