/*
 * Draws, over the 480-pixel square play area, the black curtain with the floor's number and band
 * name during a floor change, and then the boss banner. Both are timed only by the countdowns that
 * FloorChangeStep lowers. The banner has three phases: pictures slide in above 160, hold until 32,
 * then fade and grow while the top and bottom pictures slide out.
 */
#include "shell/game_context.h"
#include "story/text_painter.h"
#include "world/dungeon.h"

#include <cstdio>

namespace vesk {

namespace {

constexpr int kPlayArea = 480;
constexpr int kFirstNamedId = 168;

// The name picture of a boss: one per named character, one shared by a trio.
int namePictureOf(int boss) {
    // Boss ids 168..180 map to cells 0..12, and 181..183 share cell 13. From 184 on, the cell is
    // boss - 170, so 184 gives cell 14. A boss of -1 gives -169, which the range check below turns
    // into an empty picture.
    if (boss <= 180) return boss - kFirstNamedId;
    if (boss <= 183) return 13;
    return boss - 170;
}

void drawCentred(Graphics& gfx, const Image& img, float x, float y, double scale = 1.0) {
    gfx.drawRotated(img, x, y, scale, 0.0, true);
}

} // namespace

void CDungeon::DrawOverlay(GameContext& ctx) {
    Graphics& gfx = *ctx.gfx;
    if (int c = floorChangeCountdown; c > 0) {
        char text[96];
        // A floor number over 99 uses a different layout string, with no zero padding.
        if (floorNumber <= 99)
            std::snprintf(text, sizeof text, "%02d %s", floorNumber, BandName());
        else
            std::snprintf(text, sizeof text, "%d\\n\\n%s", floorNumber, BandName());
        // The box is opaque for countdown 64..127 and fades out by 8 per frame below 64. The text
        // fades in over 127..96 (at 127 its alpha is 8), holds, then fades with the box. Values of
        // 256 are capped to 255 below.
        int boxAlpha = c >= 128 ? 8 * (160 - c) : c >= 64 ? 255 : 8 * c;
        int textAlpha = c >= 128 ? 0 : c >= 96 ? 8 * (128 - c) : c >= 64 ? 255 : 8 * c;
        gfx.setBlend(BlendMode::Alpha, std::min(boxAlpha, 255));
        gfx.box(0, 0, kPlayArea, kPlayArea, rgb(0, 0, 0), true);
        if (textAlpha > 0) {
            gfx.setBlend(BlendMode::Alpha, std::min(textAlpha, 255));
            drawText(ctx, text, 240, 200, ctx.fontLarge, 1, rgb(255, 255, 255));
        }
        gfx.setBlend(BlendMode::None, 0);
    }
    int b = bannerCountdown;
    if (b <= 0) return;
    gfx.setClip(0, 0, kPlayArea, kPlayArea);
    int cell = namePictureOf(CurrentFloor().boss);
    // A cell beyond the loaded pictures, or a missing graphics load, draws an empty Image.
    Image name = cell >= 0 && cell < static_cast<int>(namePictures.size()) ? namePictures[cell] : Image();
    auto bars = [&] {
        for (float y : {48.f, 112.f, 432.f, 368.f}) drawCentred(gfx, barPicture, 240, y);
    };
    // The bars fade in over the first 32 frames while the pictures slide. At b = 161, the top
    // picture reaches x 143, the name y 204 and the verb y 276, close to the middle phase's 128,
    // 212 and 268.
    if (b > 160) {
        gfx.setBlend(BlendMode::Alpha, 8 * (192 - b));
        bars();
        gfx.setBlend(BlendMode::None, 0);
        drawCentred(gfx, foundPicture, static_cast<float>(15 * b - 2272), 80);
        drawCentred(gfx, foundPicture, static_cast<float>(2752 - 15 * b), 400);
        drawCentred(gfx, name, 240, static_cast<float>(1492 - 8 * b));
        drawCentred(gfx, verbPicture, 240, static_cast<float>(8 * b - 1012));
    } else if (b > 32) {
        bars();
        // The two side pictures drift apart by half a pixel per frame. From b = 160 to b = 32, the
        // top one moves from x 128 to 64 and the bottom one from 352 to 416.
        drawCentred(gfx, foundPicture, static_cast<float>(static_cast<int>(128 - (160 - b) * 0.5)), 80);
        drawCentred(gfx, foundPicture, static_cast<float>(static_cast<int>(352 + (160 - b) * 0.5)), 400);
        drawCentred(gfx, name, 240, 212);
        drawCentred(gfx, verbPicture, 240, 268);
    } else {
        // The scale grows from 1 at b = 32 to 9 at b = 0. The side pictures start at x 64 and 416,
        // the same places where the middle phase leaves them.
        double scale = 1 + (32 - b) * 0.25;
        gfx.setBlend(BlendMode::Alpha, 8 * b);
        bars();
        drawCentred(gfx, name, 240, 212, scale);
        drawCentred(gfx, verbPicture, 240, 268, scale);
        gfx.setBlend(BlendMode::None, 0);
        drawCentred(gfx, foundPicture, static_cast<float>(15 * b - 416), 80);
        drawCentred(gfx, foundPicture, static_cast<float>(896 - 15 * b), 400);
    }
    gfx.resetClip();
}

} // namespace vesk
