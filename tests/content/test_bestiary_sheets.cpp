// Every monster a spawn list, a boss, a house theme or a summons can name is drawn
// from a built sheet of the size its species cuts: every variant's three frames
// in each of four facing rows.
#include "actors/bestiary/bestiary.h"
#include "support/picture.h"

#include <gtest/gtest.h>

#include <string>

using namespace vesk;

TEST(SpeciesSheets, EverySpeciesSheetIsBuiltToItsCut) {
    for (int record = 0; record <= kBossRecord; ++record) {
        const SpeciesDef* s = SpeciesOfRecord(record);
        ASSERT_NE(s, nullptr) << "row " << record << " belongs to no species";
        if (record != s->firstRecord) continue;
        test::Picture p = test::loadPicture(std::string("vesk/") + s->sheet);
        EXPECT_EQ(p.w, s->across() * s->cellW) << s->className << " " << s->sheet;
        EXPECT_EQ(p.h, 4 * s->cellH) << s->className << " " << s->sheet;
    }
}
