// The speakers' portraits beside the message window, drawn headless from sheets made here: every
// cell a plain colour, so a pixel tells which cell was drawn, where, and how opaque.
#include "support/game_dir.h"

#include "platform/platform.h"
#include "shell/game_context.h"
#include "story/message.h"
#include "story/window.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace vesk;

namespace {

struct Rgb {
    int r, g, b;
};

constexpr Rgb kBlack{0, 0, 0};
constexpr std::array<Rgb, 5> kCellColours = {
    Rgb{255, 0, 0}, Rgb{0, 255, 0}, Rgb{0, 0, 255}, Rgb{0, 255, 255}, Rgb{255, 0, 255},
};

// A sheet as the game cuts it: cells of 320 x 480, two across, cell k in kCellColours[k], opaque. An
// uncompressed 32-bit TGA, rows from the top.
void writeSheet(const std::filesystem::path& path, int cells) {
    const int w = cells > 1 ? 640 : 320, h = (cells + 1) / 2 * 480;
    std::vector<uint8_t> b(18, 0);
    b[2] = 2;
    b[12] = static_cast<uint8_t>(w), b[13] = static_cast<uint8_t>(w >> 8);
    b[14] = static_cast<uint8_t>(h), b[15] = static_cast<uint8_t>(h >> 8);
    b[16] = 32, b[17] = 0x28;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int cell = y / 480 * 2 + x / 320;
            const Rgb c = cell < cells ? kCellColours[cell] : kBlack;
            b.insert(b.end(), {static_cast<uint8_t>(c.b), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.r),
                               static_cast<uint8_t>(cell < cells ? 255 : 0)});
        }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// A game folder with Orla's sheet (three cells), Tessa's (five, three rows) and the special
// portrait's (one), and none for anyone else.
class Portraits : public ::testing::Test {
protected:
    test::TempFolder root{"portraits"};
    test::ScopedCurrentPath inRoot{root.path()};
    std::unique_ptr<Platform> platform;
    std::unique_ptr<GameContext> ctx = std::make_unique<GameContext>();

    void SetUp() override {
        std::filesystem::create_directory("vesk");
        writeSheet("vesk/cutin_orla.tga", 3);
        writeSheet("vesk/cutin_tessa.tga", 5);
        writeSheet("vesk/cutin_unknown.tga", 1);
        PlatformOptions options;
        options.screen = PlatformOptions::Screen::Headless;
        platform = Platform::create(options);
        ASSERT_TRUE(platform);
        ctx->gfx = &platform->graphics();
        ctx->window = std::make_unique<CWindow>(*ctx->gfx);
        ctx->message = std::make_unique<CMessage>(*ctx->gfx);
        ctx->message->showing = true; // an empty message: the portraits show with it
    }
    void TearDown() override {
        ctx.reset();
        platform.reset();
    }
    // The screen after drawing the message window over black, with these portraits.
    std::vector<uint32_t> draw(int left, int right, bool leftSpeaks) {
        CMessage& log = *ctx->message;
        log.portraitLeft = left;
        log.portraitRight = right;
        log.setSpeaker(leftSpeaks ? 0 : 1);
        ctx->gfx->clear();
        log.draw(*ctx);
        return ctx->gfx->readScreen();
    }
};

Rgb at(const std::vector<uint32_t>& screen, int x, int y) {
    const uint32_t p = screen[static_cast<size_t>(y) * 640 + x];
    return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
}

// The colour at alpha 127 over black.
Rgb halfOf(Rgb c) { return {c.r * 127 / 255, c.g * 127 / 255, c.b * 127 / 255}; }

void expectNear(Rgb got, Rgb want, const char* where) {
    EXPECT_NEAR(got.r, want.r, 2) << where;
    EXPECT_NEAR(got.g, want.g, 2) << where;
    EXPECT_NEAR(got.b, want.b, 2) << where;
}

} // namespace

// The left portrait stands at (-40, 0) and the right at (200, 0), so x 200..279 is where they meet.
// The speaker is opaque and drawn second, over the other, which shows at alpha 127.
TEST_F(Portraits, TheSpeakerIsDrawnOpaqueOverTheOther) {
    const Rgb orlaSmile = kCellColours[1], tessaHatena = kCellColours[4];
    auto screen = draw(CI_ORLA_SMILE, CI_TESSA_HATENA, true);
    expectNear(at(screen, 100, 100), orlaSmile, "the left alone, speaking");
    expectNear(at(screen, 240, 100), orlaSmile, "where they meet, the left speaks");
    expectNear(at(screen, 400, 100), halfOf(tessaHatena), "the right alone, listening");

    screen = draw(CI_ORLA_SMILE, CI_TESSA_HATENA, false);
    expectNear(at(screen, 100, 100), halfOf(orlaSmile), "the left alone, listening");
    expectNear(at(screen, 240, 100), tessaHatena, "where they meet, the right speaks");
    expectNear(at(screen, 400, 100), tessaHatena, "the right alone, speaking");
    expectNear(at(screen, 519, 300), tessaHatena, "the right portrait's last column");
    expectNear(at(screen, 520, 300), kBlack, "past the right portrait");
}

// A code picks cell code % 10 of group code / 10's sheet, counted two across; a group without a
// sheet, a cell the sheet does not hold and a code no group has draw nothing.
TEST_F(Portraits, EachCodeDrawsItsCellOrNothing) {
    struct Case {
        int code;
        Rgb colour;
        const char* what;
    };
    const Case cases[] = {
        {CI_ORLA_NORMAL, kCellColours[0], "Orla, cell 0"},
        {CI_ORLA_SURPRISE, kCellColours[2], "Orla, cell 2 (second row)"},
        {13, kBlack, "Orla's sheet has no fourth cell"},
        {CI_TESSA_ANGER, kCellColours[3], "Tessa, cell 3"},
        {CI_TESSA_HATENA, kCellColours[4], "Tessa, cell 4 (third row)"},
        {CI_FARO_NORMAL, kBlack, "Faro has no sheet"},
        {CI_BRENNA_SMILE, kBlack, "Brenna has no sheet here"},
        {CI_UNKNOWN, kCellColours[0], "the special portrait"},
        {220, kBlack, "group 22 selects nothing"},
        {CI_NONE, kBlack, "no portrait"},
    };
    for (const Case& c : cases) {
        const auto screen = draw(c.code, -1, true);
        expectNear(at(screen, 100, 100), c.colour, c.what);
        expectNear(at(screen, 279, 470), c.colour, c.what);
    }
}
