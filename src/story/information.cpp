#include "story/information.h"
#include "story/information_draw.h"

#include "actors/level_table.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "shell/game_context.h"
#include "story/text_painter.h"
#include "world/dungeon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace vesk {

namespace {

constexpr int kPanelX = 480;
constexpr int kStartCharacter = 16; // the character of a new game shows the sheet's left half
constexpr Color kWhite = rgb(255, 255, 255), kBlack = rgb(0, 0, 0), kRed = rgb(255, 0, 0);
constexpr Color kBandColour = rgb(255, 192, 128), kLabelColour = rgb(160, 208, 255);

// Bars are as long as their numbers say, but never longer than this, so a
// value out of all proportion cannot stall a frame drawing its pixels.
constexpr int kLongestBar = 2048;

int fill(double length) { return std::clamp(static_cast<int>(length), 0, kLongestBar); }

// A blinking icon shows in frames where frameCounter / 10 is odd.
bool blinkOn(const GameContext& ctx) { return (ctx.frameCounter / 10) % 2 != 0; }

void text(GameContext& ctx, int x, int y, Color colour, const char* format, int a, int b = 0) {
    char line[32];
    std::snprintf(line, sizeof line, format, a, b);
    drawText(ctx, line, x, y, ctx.fontSmall, 0, colour);
}

} // namespace

CInformation::CInformation(Graphics* gfx) {
    if (!gfx) return;
    Image mapping = gfx->load("vesk\\mapping.tga");
    for (int k = 0; k < kMapCells; ++k) {
        mapSmall[k] = mapping.part(3 * k, 0, 3, 3);
        mapLarge[k] = mapping.part(8 * k, 3, 8, 8);
    }
    std::vector<Image> cut = gfx->loadSheet("vesk\\info.tga", kIcons, 12, 24, 24);
    std::copy_n(cut.begin(), std::min<std::size_t>(cut.size(), icons.size()), icons.begin());
    cut = gfx->loadSheet("vesk\\propstr2.tga", kLabels, kLabels, 24, 24);
    std::copy_n(cut.begin(), std::min<std::size_t>(cut.size(), labels.size()), labels.begin());
    cut = gfx->loadSheet("vesk\\yajirusi.tga", kArrows, kArrows, 48, 48);
    std::copy_n(cut.begin(), std::min<std::size_t>(cut.size(), arrows.size()), arrows.begin());
    Image bar = gfx->load("vesk\\bar.tga");
    expPixel = bar.part(0, 0, 1, 2);
    hpPixel = bar.part(1, 0, 1, 4);
    spiritPixel = bar.part(2, 0, 1, 4);
    foodPixel = bar.part(3, 0, 1, 4);
    spareThin = bar.part(0, 4, 1, 2);
    spareThick = bar.part(1, 4, 1, 4);
    panelSheet_ = gfx->load("vesk\\charas4.tga");
    setPanel(kStartCharacter);
}

void CInformation::setPanel(int characterIndex) {
    panelFor_ = characterIndex;
    panel = panelSheet_
                ? panelSheet_.part(characterIndex == kStartCharacter ? 0 : kPanelWidth, 0, kPanelWidth, kPanelHeight)
                : Image();
}

void CInformation::draw(GameContext& ctx) {
    if (!ctx.gfx || !ctx.player || !ctx.dungeon) return;
    // The player object is rebuilt for a new character; its panel follows it here.
    if (ctx.characterIndex != panelFor_) setPanel(ctx.characterIndex);
    Graphics& gfx = *ctx.gfx;
    if (gfx.paints()) {
        gfx.box(kPanelX, 0, Graphics::kScreenWidth, Graphics::kScreenHeight, kBlack, true);
        gfx.draw(panel, kPanelX, 0, true);
        drawArrows(ctx);
        drawPanelTexts(ctx);
        drawDial(ctx);
    }
    // These two run without pixels too: the bars draw from the generator and
    // the map makes traps known.
    drawBars(ctx);
    drawMinimap(ctx);
}

void CInformation::drawPanelTexts(GameContext& ctx) {
    const bool compact = ctx.hudOption != 0;
    drawText(ctx, ctx.dungeon->BandName(), compact ? 16 : 484, compact ? 8 : 4, ctx.fontSmall, 0, kBandColour);
    const int floor = ctx.dungeon->floorNumber;
    const int fx = compact ? 160 : 484, fy = compact ? 8 : 28;
    if (floor <= 99) {
        text(ctx, fx, fy, kWhite, "%2d", floor);
        drawText(ctx, "階", compact ? 192 : 504, fy, ctx.fontSmall, 0, kLabelColour);
    } else {
        text(ctx, fx, fy, kWhite, "%d", floor);
    }
}

void CInformation::drawDial(GameContext& ctx) {
    Graphics& gfx = *ctx.gfx;
    constexpr int kCentreX = 608, kCentreY = 36;
    struct Spoke {
        double degrees;
        Color colour;
        int icon, label, value, count;
    };
    const CDungeon& d = *ctx.dungeon;
    const Spoke spokes[] = {{-90, kRed, 12, 0, d.element, 5},
                            {150, rgb(0, 255, 0), 17, 5, d.season, 4},
                            {30, rgb(0, 0, 255), 21, 9, EffectiveLight(ctx), 3}};
    auto at = [](double degrees, double radius) {
        double a = degrees * std::numbers::pi / 180.0;
        return std::pair{kCentreX + radius * std::cos(a), kCentreY + radius * std::sin(a)};
    };
    gfx.setBlend(BlendMode::Add, 255);
    for (const Spoke& s : spokes) {
        auto [x, y] = at(s.degrees, 12);
        gfx.circle(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), 16, s.colour, true);
    }
    gfx.setBlend(BlendMode::None, 255);
    for (const Spoke& s : spokes) {
        if (s.value < 0 || s.value >= s.count) continue; // a floor without that attribute shows nothing
        auto [x, y] = at(s.degrees, 24);
        drawCentred(gfx, icons[static_cast<std::size_t>(s.icon + s.value)], x, y);
        drawCentred(gfx, labels[static_cast<std::size_t>(s.label + s.value)], x, y);
    }
}

void CInformation::drawBars(GameContext& ctx) {
    Graphics& gfx = *ctx.gfx;
    const CCharaPlayer& p = *ctx.player;
    const bool compact = ctx.hudOption != 0;
    if (!gfx.paints()) {
        if (p.condition == 6) ctx.rng.rand(p.maxHp); // the phantom's guess at its hit points
        return;
    }

    // Level and, in the panel, the experience since the last level.
    drawText(ctx, "Lv", compact ? 240 : 484, compact ? 8 : 201, ctx.fontSmall, 0, kLabelColour);
    text(ctx, compact ? 256 : 504, compact ? 8 : 201, kWhite, "%2d", p.level);
    if (!compact) {
        gfx.box(536, 208, 637, 212, kBlack, false);
        gfx.box(537, 209, 637, 211, rgb(64, 64, 64), true);
        const int low = p.level <= 1 ? 0 : LevelThreshold(p.plCode, p.level - 1);
        const int high = LevelThreshold(p.plCode, p.level);
        if (high > low) {
            const int n = std::min(fill(100.0 * (p.exp - low) / (high - low) - 1), 100);
            for (int i = 0; i < n; ++i) gfx.draw(expPixel, 537 + i, 209, true);
        }
    }

    // Hit points; a phantom player cannot tell its own.
    const int m = p.maxHp;
    const int h = p.condition == 6 ? ctx.rng.rand(m) : p.hp;
    const int length = fill(HpBarLength(m));
    const int n = m > 0 ? std::min(fill(static_cast<double>(h) / m * length - 1), length) : 0;
    if (compact) {
        gfx.box(255, 32, length + 255, 38, kBlack, false);
        gfx.box(256, 33, length + 255, 37, kRed, true);
        gfx.box(256, 33, n + 256, 37, rgb(0, 255, 0), true);
        text(ctx, 288, 8, kWhite, "%3d/%3d", h, m);
    } else {
        if (h > m / 4 || blinkOn(ctx)) gfx.draw(icons[4], 484, 220, true);
        gfx.box(512, 229, length + 513, 235, kBlack, false);
        gfx.box(513, 230, length + 512, 234, kRed, true);
        for (int i = 0; i < n; ++i) gfx.draw(hpPixel, 513 + i, 230, true);
        text(ctx, 550, 223, kWhite, "%3d/%3d", h, m);
    }

    // Spirit, out of 100.
    gfx.draw(icons[5], 484, 244, true);
    gfx.box(512, 253, 641, 259, kBlack, false);
    gfx.box(513, 254, 641, 258, kRed, true);
    const int spirit = std::min(fill(p.spirit / 100.0 * 128 - 1), 128);
    for (int i = 0; i < spirit; ++i) gfx.draw(spiritPixel, 513 + i, 254, true);
    text(ctx, 550, 247, kWhite, "%3d/100", p.spirit);

    // Fullness; a stomach that holds nothing has nothing to fill.
    if (p.fullness >= 1 || blinkOn(ctx)) gfx.draw(icons[2], 484, 268, true);
    const int room = fill(FoodBarLength(p.maxFullness));
    gfx.box(512, 277, room + 513, 283, kBlack, false);
    gfx.box(513, 278, room + 513, 282, kRed, true);
    const int food = FoodBarFill(p.fullness, p.maxFullness);
    for (int i = 0; i < food; ++i) gfx.draw(foodPixel, 513 + i, 278, true);
    text(ctx, 550, 271, kWhite, "%3d/%3d", p.fullness, p.maxFullness);

    // Strength: the base and the bonus of the things in hand. Linde fights with
    // a weapon in either hand, so both show the sword.
    gfx.draw(icons[0], 484, 292, true);
    text(ctx, 506, 295, kWhite, "%2d%+3d", p.attack, p.attackBonus);
    gfx.draw(icons[ctx.characterIndex == PL_LINDE ? 0 : 1], 564, 292, true);
    text(ctx, 584, 295, kWhite, "%2d%+3d", p.defence, p.defenceBonus);

    if (compact) {
        text(ctx, 384, 8, kWhite, "%6d円", p.money);
    } else {
        gfx.draw(icons[3], 484, 316, true);
        text(ctx, 512, 319, kWhite, "%d", p.money);
    }
}

double HpBarLength(int maxHp) { return (maxHp - 15) / 235.0 * 98 + 30; }

double FoodBarLength(int maxFullness) { return maxFullness / 200.0 * 128; }

int FoodBarFill(int fullness, int maxFullness) {
    if (maxFullness <= 0) return 0; // a maximum of nothing is a bar with no fill, not a division by zero
    const int room = fill(FoodBarLength(maxFullness));
    return std::min(fill(static_cast<double>(fullness) / maxFullness * room - 1), room);
}

void drawCentred(Graphics& gfx, const Image& picture, double cx, double cy) {
    // Whole pixels, so the small cells stay sharp.
    gfx.draw(picture, static_cast<int>(std::lround(cx - picture.width() / 2.0)),
             static_cast<int>(std::lround(cy - picture.height() / 2.0)), true);
}

} // namespace vesk
