// The monster book's pictures and the ranking screen's background, checked against what the game
// writes over them: white text on the cover's label and on the ranking's rows, black ink on the
// pages. All four fill the screen and are drawn without transparency or alone.
#include <gtest/gtest.h>

#include "support/picture.h"

#include <string>

namespace {

using vesk::test::Picture;

double meanBrightness(const Picture& p, int x1, int y1, int x2, int y2) {
    double sum = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) sum += p.brightness(x, y);
    return sum / ((x2 - x1) * (y2 - y1));
}

// The share of pixels in the rectangle that are darker than `dark`, as lines and ornaments are.
double darkShare(const Picture& p, int x1, int y1, int x2, int y2, int dark) {
    int n = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) n += p.brightness(x, y) < dark;
    return double(n) / ((x2 - x1) * (y2 - y1));
}

} // namespace

TEST(BookAndRankingArt, FullScreenAndOpaque) {
    for (const char* file : {"gumonji_hyosi.tga", "gumonji_base.tga", "gumonji_sanko.tga", "rankingback.tga"}) {
        const Picture p = vesk::test::loadPicture(std::string("vesk/") + file);
        ASSERT_EQ(p.w, 640) << file;
        ASSERT_EQ(p.h, 480) << file;
        int clear = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) clear += p.alpha(x, y) != 255;
        EXPECT_EQ(clear, 0) << file;
    }
}

// The statistics are written in white from (8, 8) over nine lines of 24 pixels.
TEST(BookAndRankingArt, TheCoverKeepsADarkLabelForTheStatistics) {
    const Picture cover = vesk::test::loadPicture("vesk/gumonji_hyosi.tga");
    ASSERT_EQ(cover.w, 640);
    EXPECT_LT(meanBrightness(cover, 0, 0, 250, 232), 40);
    EXPECT_GT(meanBrightness(cover, 300, 60, 620, 460), meanBrightness(cover, 0, 0, 250, 232) + 15)
        << "the rest of the cover shows its leather and gold";
}

// Each page's monster is written in black from x 20 and x 340: name at y 36, figures at 96..204,
// words at x + 136, speed at 208 and the description from 236 down three lines.
TEST(BookAndRankingArt, PagesAreLightWhereTheEntriesAreWritten) {
    const Picture pages = vesk::test::loadPicture("vesk/gumonji_base.tga");
    ASSERT_EQ(pages.w, 640);
    for (int x : {32, 352}) {
        const int x1 = x - 12, x2 = x + 276;
        EXPECT_GT(meanBrightness(pages, x1, 36, x2, 60), 190) << "the name at x " << x;
        EXPECT_GT(meanBrightness(pages, x1, 96, x2, 230), 190) << "the figures at x " << x;
        EXPECT_GT(meanBrightness(pages, x + 16, 236, x2, 308), 190) << "the description at x " << x;
        EXPECT_LT(darkShare(pages, x1, 36, x2, 308, 120), 0.02) << "no dark marks under the text at x " << x;
    }
    EXPECT_LT(meanBrightness(pages, 316, 0, 324, 480), meanBrightness(pages, 200, 0, 280, 480) - 40)
        << "the fold between the pages";
}

TEST(BookAndRankingArt, TheClosingSpreadIsNotAnEntryPage) {
    const Picture pages = vesk::test::loadPicture("vesk/gumonji_base.tga");
    const Picture closing = vesk::test::loadPicture("vesk/gumonji_sanko.tga");
    ASSERT_EQ(closing.w, 640);
    EXPECT_GT(darkShare(closing, 24, 200, 296, 440, 170), 0.3) << "the left page's painting";
    EXPECT_GT(darkShare(closing, 420, 140, 540, 260, 120), 0.05) << "the closing word";
    EXPECT_LT(meanBrightness(closing, 24, 200, 296, 440), meanBrightness(pages, 24, 200, 296, 440) - 40);
}

// The title is centred at (240, 32) and the rows lie at y 96 + 28k over x 16..464, all in white,
// so the plate and the bands behind them stay dark.
TEST(BookAndRankingArt, TheRankingIsDarkBehindItsWhiteText) {
    const Picture back = vesk::test::loadPicture("vesk/rankingback.tga");
    ASSERT_EQ(back.w, 640);
    EXPECT_LT(meanBrightness(back, 120, 30, 360, 56), 60) << "the title plate";
    for (int k = 0; k < 10; ++k) {
        const int y = 92 + 28 * k;
        EXPECT_LT(meanBrightness(back, 80, y + 2, 340, y + 26), 90) << "row " << k;
    }
    EXPECT_NE(meanBrightness(back, 80, 94, 340, 118), meanBrightness(back, 80, 122, 340, 146))
        << "the rows' bands alternate";
    EXPECT_GT(meanBrightness(back, 500, 110, 620, 260), meanBrightness(back, 500, 20, 620, 60) + 20)
        << "the side panel shows its cup";
}
