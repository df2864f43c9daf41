/*
 * Draws the real game's field headless with its own pictures and fonts, and checks pixel by pixel
 * where the interface lands on the 640 x 480 screen. The fixture seeds the random source, builds
 * the subsystems, plays out any floor change and makes the fonts before it sets field mode.
 * frame() runs one update and one draw, then reads the screen back. Each test compares two such
 * readings over a rectangle with differing(), which counts the pixels that changed.
 */
#include "support/floor_change.h"
#include "support/game_dir.h"

#include "platform/platform.h"
#include "shell/frame.h"
#include "shell/game_context.h"
#include "shell/subsystems.h"
#include "story/choice.h"
#include "story/message.h"
#include "story/transition.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace vesk;

namespace {

// The field drawn headless with the game's own pictures and fonts.
class WindowDrawing : public ::testing::Test {
protected:
    // Declared first, so the working folder changes before the context is built and goes back only
    // after the other members are destroyed.
    test::ScopedCurrentPath inGame{VESK_GAME_DIR};
    std::unique_ptr<Platform> platform;
    std::unique_ptr<GameContext> ctx = std::make_unique<GameContext>();

    void SetUp() override {
        PlatformOptions options;
        options.screen = PlatformOptions::Screen::Headless;
        platform = Platform::create(options);
        ASSERT_TRUE(platform);
        ctx->platform = platform.get();
        ctx->gfx = &platform->graphics();
        ctx->rng.seed(3);
        createSubsystems(*ctx);
        // Any floor change begun while the subsystems were made is played out at once, so the
        // frames compared show the floor itself and not its set-up or banners.
        test::finishFloorChange(*ctx);
        createFonts(*ctx);
        ctx->mode = MODE_FIELD;
    }
    void TearDown() override {
        // The context goes first because its platform and gfx pointers refer into the platform.
        ctx.reset();
        platform.reset();
    }
    std::vector<uint32_t> frame() {
        update(*ctx);
        draw(*ctx);
        // VESK_KEEP_SHOTS=1 keeps the frames to look at.
        if (const char* keep = std::getenv("VESK_KEEP_SHOTS"); keep && *keep == '1') {
            // One counter serves every test in the run, so saved shots get distinct names in the
            // order they were taken.
            static int n = 0;
            ctx->gfx->saveBmp(0, 0, 640, 480, "/tmp/vesk-window-" + std::to_string(n++) + ".bmp");
        }
        return ctx->gfx->readScreen();
    }
    static int differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int x1, int y1, int x2,
                         int y2) {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                n += a[static_cast<size_t>(y) * 640 + x] != b[static_cast<size_t>(y) * 640 + x];
        return n;
    }
};

} // namespace

TEST_F(WindowDrawing, MessageWindowAndChoiceBoxAppearWhereTheyBelong) {
    auto before = frame();
    ctx->message->push("ようこそ。\\nここは試しの部屋です。", MSG_WAITKEY, 15);
    frame(); // the message comes up; while a choice is open the log stands still
    const int codes[2] = {DISPOSE_NON, DISPOSE_NON};
    const char* const texts[2] = {"はい", "いいえ"};
    ctx->choice->open(-1, codes, texts, 2);
    auto after = frame();
    ASSERT_EQ(after.size(), 640u * 480u);
    EXPECT_GT(differing(before, after, 16, 352, 466, 464), 20000) << "the message window";
    EXPECT_GT(differing(before, after, 400, 16, 464, 112), 1000) << "the choice box";
    // This band lies left of the choice box and above the message window, so any change there
    // means something was drawn out of place.
    EXPECT_EQ(differing(before, after, 0, 130, 300, 340), 0) << "the floor between them is untouched";
    EXPECT_TRUE(ctx->choice->active);
}

TEST_F(WindowDrawing, AFadeOutCoversThePlayAreaOnly) {
    ctx->transition->fadeOut(30, TP_BLACK);
    std::vector<uint32_t> last;
    // One frame past the fade's 30, so running() is checked after the fade has had its full
    // length.
    for (int i = 0; i < 31; ++i) last = frame();
    EXPECT_FALSE(ctx->transition->running());
    // Only the low 24 bits are compared, leaving the top byte of the pixel out.
    EXPECT_EQ(last[240 * 640 + 240] & 0xffffff, 0u) << "covered black";
    EXPECT_EQ(last[470 * 640 + 470] & 0xffffff, 0u);
}
