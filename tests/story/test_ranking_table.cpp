// The local ranking's insertion rule on a top-ten table.
#include "story/ranking.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vesk;

namespace {

RankingEntry scored(int score, const char* end = "無事に帰還する") {
    RankingEntry e;
    e.score = score;
    std::strncpy(e.endText, end, sizeof e.endText - 1);
    return e;
}

// Table 1 with rows scoring 900, 800, ..., 0.
CRanking descending() {
    CRanking r;
    for (int row = 0; row < CRanking::kRows; ++row) r.put(1, row, scored(900 - 100 * row, "old"));
    return r;
}

} // namespace

TEST(RankingTable, DefaultRowsAndTheirAreas) {
    CRanking r;
    RankingEntry e = r.get(4, 9);
    EXPECT_EQ(e.character, 16);
    EXPECT_EQ(e.score, 0);
    EXPECT_EQ(e.maxHp, 15);
    EXPECT_STREQ(e.endText, "槌の子に倒される");
    EXPECT_STREQ(e.areaName, "川の下流");
    EXPECT_STREQ(e.weaponText, "無し");
    EXPECT_STREQ(r.get(19, 0).areaName, "");
}

TEST(RankingTable, InsertionKeepsTheTopTen) {
    struct Case {
        int score;
        std::optional<int> row;
    };
    for (Case c : {Case{600, 3}, Case{950, 0}, Case{0, 9}, Case{-5, 9}, Case{650, 3}}) {
        CRanking r = descending();
        EXPECT_EQ(r.insert(1, scored(c.score, "new")), c.row) << c.score;
        EXPECT_STREQ(r.get(1, *c.row).endText, "new") << c.score;
        if (*c.row < 9) {
            EXPECT_STREQ(r.get(1, *c.row + 1).endText, "old") << "the row below moved down";
        }
        EXPECT_EQ(r.get(1, 9).score, *c.row == 9 ? 0 : 100) << "the last row fell off";
    }
    // A score of 0 on a table of defaults goes to the top: ties go above.
    CRanking fresh;
    EXPECT_EQ(fresh.insert(0, scored(0)), 0);
    // Below the last row, nothing changes.
    CRanking full = descending();
    full.put(1, 9, scored(50, "old"));
    EXPECT_EQ(full.insert(1, scored(10)), std::nullopt);
    EXPECT_EQ(full.get(1, 9).score, 50);
    // Tables outside the twenty, and rows outside the ten, are left alone.
    EXPECT_EQ(full.insert(20, scored(10)), std::nullopt);
    full.put(1, 10, scored(99999));
    EXPECT_EQ(full.get(1, 0).score, 900);
}
