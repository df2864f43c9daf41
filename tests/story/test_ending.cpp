#include "story/title_game.h"

#include "story/dispatcher.h"
#include "story/ending.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

// A slide of one grey, 200 x 150, made as a picture file in the working folder.
Image greySlide(GameContext& ctx) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 200, 150, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, 200, 200));
    SDL_SaveBMP(s, "slide.bmp");
    SDL_FreeSurface(s);
    return ctx.gfx->load("slide.bmp");
}

int brightnessAt(GameContext& ctx, int x, int y) {
    uint32_t p = ctx.gfx->readScreen()[static_cast<std::size_t>(y) * 640 + x];
    return static_cast<int>(((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255)) / 3;
}

// The ending drawn at this frame of its slides (the frame loop counts first, then draws).
void drawAt(TitleGame& g, int counter) {
    g.ctx().ending->counter = counter - 1;
    g.game.frame();
}

} // namespace

// Each slide comes 300 frames after the one before and fades in over 64
// frames: the eighth from frame 2,100 until it is whole at 2,164.
TEST(Ending, TheEighthSlideFadesInFromFrame2100) {
    TitleGame g("slides");
    dispatch(g.ctx(), DISPOSE_ENDING);
    ASSERT_EQ(g.ctx().mode, MODE_ENDING);
    CEnding& ending = *g.ctx().ending;
    for (Image& slide : ending.slides) slide.reset();
    ending.slides[7] = greySlide(g.ctx());
    struct Case {
        int counter, low, high; // the brightness at the screen's centre
    };
    const Case cases[] = {{2099, 0, 0},     {2100, 0, 0},     {2132, 95, 105}, {2163, 190, 200},
                          {2164, 200, 200}, {2999, 200, 200}, {3128, 95, 105}};
    for (const Case& c : cases) {
        drawAt(g, c.counter);
        int b = brightnessAt(g.ctx(), 320, 240);
        EXPECT_GE(b, c.low) << c.counter;
        EXPECT_LE(b, c.high) << c.counter;
    }
    // The slide lies turned: just inside its upright corners is black.
    drawAt(g, 2164);
    EXPECT_EQ(brightnessAt(g.ctx(), 221, 166), 0);
    EXPECT_EQ(brightnessAt(g.ctx(), 419, 314), 0);
}

// After the slides and the fade the closing words; at their end the story is
// over, the game is saved so, and the title comes back.
TEST(Ending, TheEndSavesAndGoesToTheTitle) {
    TitleGame g("end");
    g.ctx().storyFlags[1] = 1;
    dispatch(g.ctx(), DISPOSE_ENDING);
    CEnding& ending = *g.ctx().ending;
    drawAt(g, 3255);
    EXPECT_EQ(ending.phase, CEnding::kShowingSlides);
    drawAt(g, 3256);
    EXPECT_EQ(ending.phase, CEnding::kShowingMessage);
    EXPECT_EQ(ending.counter, 0);
    drawAt(g, 383);
    EXPECT_EQ(g.ctx().mode, MODE_ENDING);
    EXPECT_EQ(g.ctx().storyFlags[16], 0);
    drawAt(g, 384);
    EXPECT_EQ(g.ctx().mode, MODE_TITLE);
    EXPECT_EQ(g.title().frames, 0);
    EXPECT_TRUE(g.title().notice.empty());
    g.ctx().storyFlags.fill(0);
    ASSERT_EQ(LoadGame(g.ctx()), SaveRead::Applied);
    EXPECT_EQ(g.ctx().storyFlags[16], 1);
    EXPECT_EQ(g.ctx().storyFlags[1], 1);
}

// Where the save cannot be written, the title says so.
TEST(Ending, ASaveThatCannotBeWrittenIsSaid) {
    TitleGame g("end-unwritten");
    std::filesystem::create_directory("score.dat"); // nothing can be written in its place
    dispatch(g.ctx(), DISPOSE_ENDING);
    g.ctx().ending->phase = CEnding::kShowingMessage;
    drawAt(g, 384);
    EXPECT_EQ(g.ctx().mode, MODE_TITLE);
    EXPECT_EQ(g.title().notice, kSaveUnwritten);
}
