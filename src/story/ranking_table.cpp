/*
 * Keeps twenty ten-row tables in memory. The constructor fills every row with its table's default
 * entry, insert shifts lower rows down to make room for a new score, and get and put touch a row
 * only when both indices are in range.
 */
#include "story/ranking.h"

#include "platform/sjis.h"

#include <algorithm>
#include <iterator>

namespace vesk {

namespace {

// The area each table's default rows name; the tables past 15 start with none.
constexpr const char* kDefaultAreas[] = {
    "とある山道", "人里の東",   "人里の南",     "人里の広場", "川の下流", "人里の北",  "団結の道",  "試練の道",
    "道無き道",   "火事の竹林", "韋駄天の神域", "斎環神社",   "深淵の滝", "IR Phase1", "IR Phase2", "IR Phase3"};

bool valid(int table, int row) { return table >= 0 && table < CRanking::kTables && row >= 0 && row < CRanking::kRows; }

} // namespace

RankingEntry CRanking::defaultEntry(int table) {
    RankingEntry e;
    copyBounded(e.endText, sizeof e.endText, "槌の子に倒される");
    // Tables 16 to 19 lie past kDefaultAreas and keep an empty area name.
    if (table >= 0 && table < static_cast<int>(std::size(kDefaultAreas)))
        copyBounded(e.areaName, sizeof e.areaName, kDefaultAreas[table]);
    copyBounded(e.weaponText, sizeof e.weaponText, "無し");
    copyBounded(e.shieldText, sizeof e.shieldText, "無し");
    return e;
}

CRanking::CRanking(Graphics* gfx) {
    if (gfx) background = gfx->load("vesk\\rankingback.tga");
    for (int t = 0; t < kTables; ++t) tables[static_cast<std::size_t>(t)].fill(defaultEntry(t));
}

std::optional<int> CRanking::insert(int table, const RankingEntry& entry) {
    if (!valid(table, 0)) return std::nullopt;
    RankingEntry e = entry;
    e.score = std::max(e.score, 0);
    auto& rows = tables[static_cast<std::size_t>(table)];
    int at = 0;
    while (at < kRows && rows[static_cast<std::size_t>(at)].score > e.score) ++at;
    if (at == kRows) return std::nullopt;
    // Rows at..8 move down one and row 9 drops out: with at 3, rows 3..8 become 4..9.
    std::move_backward(rows.begin() + at, rows.end() - 1, rows.end());
    rows[static_cast<std::size_t>(at)] = e;
    return at;
}

RankingEntry CRanking::get(int table, int row) const {
    // For an invalid table the default row has no area name.
    if (!valid(table, row)) return defaultEntry(table);
    return tables[static_cast<std::size_t>(table)][static_cast<std::size_t>(row)];
}

void CRanking::put(int table, int row, const RankingEntry& entry) {
    if (valid(table, row)) tables[static_cast<std::size_t>(table)][static_cast<std::size_t>(row)] = entry;
}

} // namespace vesk
