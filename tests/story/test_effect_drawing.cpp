// What each kind of effect animation draws in a given frame: which cell,
// where, how large, how turned and how see-through. The drawing calls are
// recorded by graphics that paint nothing; every cell of the kind is a
// stand-in picture whose source x is its cell number.
#include "actors/player.h"
#include "shell/game_context.h"
#include "shell/sound.h"
#include "story/animation.h"
#include "support/field_game.h"
#include "support/listening_audio.h"
#include "support/stand_in.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace vesk;
using namespace vesk::test;

namespace {

const std::vector<std::string> kRoom = {
    "############", //
    "#..........#", //
    "#..........#", //
    "#....@.....#", //
    "#..........#", //
    "#..........#", //
    "############",
};

constexpr int kOpaque = 255;

// One drawing of a picture, or a fill: cell -1 the floor view filled, -2 a disc.
struct Drawn {
    int cell;
    double x, y, scale, degrees;
    int alpha;
    Color color = 0;
};

class RecordingGraphics final : public Graphics {
public:
    std::vector<Drawn> drawn;
    BlendMode mode = BlendMode::None;
    int param = 0;

    int alpha() const { return mode == BlendMode::Alpha ? param : kOpaque; }
    Image loadFile(std::string_view) override { return {}; }
    void clear() override {}
    void draw(const Image&, int, int, bool) override {}
    void drawRotated(const Image& img, float cx, float cy, double scale, double angle, bool) override {
        drawn.push_back({img.srcX(), cx, cy, scale, angle * 180 / std::numbers::pi, alpha()});
    }
    void drawRotatedPivot(const Image&, float, float, float, float, double, double, bool) override {}
    void drawQuad(const Image&, float, float, float, float, float, float, float, float, bool) override {}
    void drawPart(const Image&, int, int, int, int, int, int, bool) override {}
    void drawTriangles(const Image&, const Vertex*, int, bool) override {}
    void box(int x1, int y1, int x2, int y2, Color color, bool filled) override {
        if (filled && x1 == 0 && y1 == 0 && x2 == 480 && y2 == 480) drawn.push_back({-1, 0, 0, 1, 0, alpha(), color});
    }
    void circle(int x, int y, int r, Color color, bool filled) override {
        if (filled)
            drawn.push_back(
                {-2, static_cast<double>(x), static_cast<double>(y), static_cast<double>(r), 0, alpha(), color});
    }
    void triangle(int, int, int, int, int, int, Color, bool) override {}
    void setBlend(BlendMode m, int p) override { mode = m, param = p; }
    void setBright(int, int, int) override {}
    void setClip(int, int, int, int) override {}
    void resetClip() override {}
    Font createFont(std::string_view, int, int, int) override { return nullptr; }
    void drawString(int, int, std::string_view, Color, const Font&, Color) override {}
    int stringWidth(std::string_view, const Font&) override { return 0; }
    std::vector<uint32_t> readScreen() override { return {}; }
    std::vector<uint8_t> encodeBmp(int, int, int, int) override { return {}; }
};

// The point r pixels from (x, y) in the direction `degrees`, clockwise from screen right.
Drawn at(int cell, double x, double y, double r, double degrees, double scale = 1, double turn = 0,
         int alpha = kOpaque) {
    double a = degrees * std::numbers::pi / 180;
    return {cell, x + r * std::cos(a), y + r * std::sin(a), scale, turn, alpha};
}
Drawn fill(Color color, int alpha = kOpaque) { return {-1, 0, 0, 1, 0, alpha, color}; }

struct Case {
    int kind, cells, f;
    int facing;     // the player's, who is the source
    bool toMonster; // towards the monster 3 tiles right of the player, else towards nothing
    std::vector<Drawn> want;
};

} // namespace

TEST(EffectDrawing, EachKindDrawsItsCellsWhereItShould) {
    const double c = 240; // the player's tile on screen
    const Case cases[] = {
        {0, 0, 30, 0, false, {}},
        {27, 0, 0, 0, false, {}},
        // Projectiles towards the monster at (384, 240): beans 16 pixels a frame, fire 8, turned θ − 90.
        {2, 1, 998, 0, true, {at(0, c, c, 32, 0)}},
        {7, 10, 997, 0, true, {at(3, c, c, 24, 0, 1, -90)}},
        {11, 1, 990, 0, true, {at(0, c, c, 80, 0)}},
        // Without a target: along the facing.
        {11, 1, 990, 2, false, {at(0, c, c, 80, 90)}},
        // The eye fades in: alpha 32 x (32 − 28).
        {6, 1, 28, 0, false, {at(0, c, 224, 0, 0, 1, 0, 128)}},
        {6, 1, 16, 0, false, {at(0, c, 224, 0, 0)}},
        {9, 1, 10, 0, false, {at(0, c, 214, 0, 0)}},
        {10, 25, 13, 0, false, {at(9 - 3, c, c, 0, 0, 2)}},
        // Thunder over the target, raised 72 pixels: cell 5 + 9 / 2.
        {14, 25, 9, 0, true, {at(9, 384, c - 72, 0, 0, 2)}},
        {14, 25, 9, 0, false, {}},
        // Fire along the facing (90 degrees): cell 30 / 6 at 4 x 30, turned 90.
        {16, 10, 30, 2, false, {at(5, c, c, 120, 90, 2, 90)}},
        // Two flames 5 degrees either side: 6 x (13 mod 10) and 6 x (18 mod 10).
        {17, 10, 13, 0, false, {at(5, c, c, 18, -5, 1, -5), at(5, c, c, 48, 5, 1, 5)}},
        // Water: alpha 768 − 6 x 100; m = 800 mod 480 = 320.
        {18, 1, 100, 0, false, {at(0, c, c - 320, 0, 0, 5, 0, 168), at(0, c, 720 - 320, 0, 0, 5, 0, 168)}},
        {19, 1, 24, 0, false, {at(0, c, c, 0, 0, (64 - 24) / 20, 0, 96)}},
        {20, 10, 15, 0, false, {at((45 / 3) % 10, c, c, 0, 0)}},
        // Leaves: alpha 6 x 10, m = 80.
        {21,
         1,
         10,
         0,
         false,
         {at(0, 320, 160, 0, 0, 1, 0, 60), at(0, -160, 640, 0, 0, 1, 0, 60), at(0, 320, 640, 0, 0, 1, 0, 60),
          at(0, -160, 160, 0, 0, 1, 0, 60)}},
        {22, 12, 35, 0, false, {at(5, c, 192, 0, 0, 3)}},
        // The quake at 70: the first burst (cell 50 / 5) and the four diagonal ones (cell 20 / 5).
        {23,
         12,
         70,
         0,
         false,
         {at(10, c, 192, 0, 0, 3), at(4, c, 192, 96, 45, 3), at(4, c, 192, 96, 135, 3), at(4, c, 192, 96, 225, 3),
          at(4, c, 192, 96, 315, 3)}},
        {24, 8, 40, 3, false, {at(3, c, 232, 0, 0)}},
        {25, 1, 50, 0, false, {at(0, c, 232, 0, 0, 1, 0, 16 * 10)}},
        {25, 1, 30, 0, false, {at(0, c, 232, 0, 0)}},
        // Bursts at 50: the second (cell 25 / 2 = 12, not loaded: nothing) and the third (cell 5, 96 along).
        {26, 12, 50, 0, false, {at(5, c, 192, 96, 0, 3)}},
        {28, 1, 40, 2, false, {at(0, c, c, 28, 90)}},
        {29, 1, 50, 0, false, {at(0, c, c, 60, 0, 2)}},
        {29, 1, 30, 6, false, {at(0, c, c, 180, 270, 3, 270)}},
        {30, 1, 10, 4, false, {at(0, c, c, 15, 180, 1, 0, 160)}},
        // Serene at 21: cell 1 + (7 mod 4), then cell 0 three times with alpha 16 x 5.
        {31,
         5,
         21,
         0,
         false,
         {at(4, c, 248, 0, 0), at(0, c, 130, 0, 0, 1, 0, 80), at(0, 216, 146, 0, 0, 1, 0, 80),
          at(0, 264, 146, 0, 0, 1, 0, 80)}},
        // The red flash: alpha 384 − 2 x 150, then cell 158 mod 20 at scale 4.
        {33, 20, 150, 0, false, {fill(rgb(255, 128, 0), 84), at(18, c, 248, 0, 0, 4)}},
        {33, 20, 100, 0, false, {fill(rgb(255, 128, 0), 128), at(8, c, 248, 0, 0, 4)}},
        // Sword strokes at 80: the 60-degree one and the 120-degree one.
        {34,
         1,
         80,
         0,
         false,
         {at(0, c, 248, 4 * 80 - 512, 60, 1, 60, 64), at(0, c, 248, 4 * 80 - 384, 120, 1, 120, 192)}},
        {34, 1, 20, 0, false, {at(0, c, 248, 4 * 20 - 256, 90, 1, 90, 80)}},
        // Sages at 100: cells 0 to 3 (100 < 120 − 6j), 120 out.
        {36,
         5,
         100,
         0,
         false,
         {at(0, c, 248, 120, -90), at(1, c, 248, 120, -18), at(2, c, 248, 120, 54), at(3, c, 248, 120, 126)}},
        {36,
         5,
         30,
         0,
         false,
         {at(0, c, 248, 60, -90), at(1, c, 248, 60, -18), at(2, c, 248, 60, 54), at(3, c, 248, 60, 126),
          at(4, c, 248, 60, 198)}},
        {37, 1, 64, 0, false, {at(0, c, c, 0, 0, 2, 0, 128)}},
        {41, 1, 60, 0, false, {at(0, c, c, 0, 0, 68 / 32, 0, 120)}},
        {41, 1, 100, 0, false, {}}, // scale (128 − 100) / 32 is 0: not yet seen
        {38, 0, 2, 0, false, {fill(rgb(255, 0, 0))}},
        {38, 0, 1, 0, false, {fill(rgb(0, 0, 255))}},
        {42, 0, 1, 0, false, {fill(rgb(255, 255, 128))}},
        {43, 7, 9, 0, false, {at(6 - 2, c, c, 0, 0)}},
        {44, 12, 46, 0, false, {at(11, c, c, 0, 0)}},
        {46, 3, 40, 0, false, {at(0, c, c, 0, 0)}},
        {46, 3, 39, 0, false, {at(1, c, c, 0, 0)}},
        {46, 3, 19, 0, false, {at(2, c, c, 0, 0)}},
    };
    FieldGame g(PL_TESSA, kRoom, 1, FieldGame::Pixels::Skipped);
    StandIn& monster = addStandIn(g, 3, g.px() + 3, g.py());
    GameContext& ctx = g.ctx();
    RecordingGraphics rec;
    Graphics* real = ctx.gfx;
    auto stand = std::make_shared<Texture>(960, 96);
    for (const Case& k : cases) {
        g.player().facing = k.facing;
        auto a = std::make_unique<CAnimation>(ctx, &g.player(), k.toMonster ? &monster : nullptr, k.kind);
        for (int cell = 0; cell < k.cells; ++cell) a->cells.emplace_back(stand, cell, 0, 96, 96);
        a->framesLeft = k.f;
        rec.drawn.clear();
        ctx.gfx = &rec;
        a->draw(ctx);
        ctx.gfx = real;
        SCOPED_TRACE(testing::Message() << "kind " << k.kind << " at " << k.f);
        EXPECT_EQ(rec.mode, BlendMode::None) << "blending is off again afterwards";
        ASSERT_EQ(rec.drawn.size(), k.want.size());
        for (std::size_t i = 0; i < k.want.size(); ++i) {
            const Drawn &got = rec.drawn[i], &want = k.want[i];
            EXPECT_EQ(got.cell, want.cell) << i;
            EXPECT_NEAR(got.x, want.x, 0.01) << i;
            EXPECT_NEAR(got.y, want.y, 0.01) << i;
            EXPECT_NEAR(got.scale, want.scale, 0.001) << i;
            EXPECT_NEAR(std::remainder(got.degrees - want.degrees, 360), 0, 0.01) << i;
            EXPECT_EQ(got.alpha, want.alpha) << i;
            EXPECT_EQ(got.color, want.color) << i;
        }
    }
}

// The sunflowers: of the 64 petals at f = 100 those with alpha 4 x (100 + i) −
// 256 below 256 show (i = 0..27), each a pair on opposite sides of (240, 248).
// The pulse: a disc of radius 30 x (f mod 16), yellow or black by f / 16.
// The flames of kind 8: eight, one every 45 degrees, 8 pixels further a frame.
TEST(EffectDrawing, PetalsDiscsAndFlamesComeInTheirNumbers) {
    FieldGame g(PL_TESSA, kRoom, 1, FieldGame::Pixels::Skipped);
    GameContext& ctx = g.ctx();
    RecordingGraphics rec;
    Graphics* real = ctx.gfx;
    auto stand = std::make_shared<Texture>(960, 96);
    auto drawOf = [&](int kind, int cells, int f) {
        auto a = std::make_unique<CAnimation>(ctx, &g.player(), nullptr, kind);
        for (int cell = 0; cell < cells; ++cell) a->cells.emplace_back(stand, cell, 0, 48, 48);
        a->framesLeft = f;
        rec.drawn.clear();
        ctx.gfx = &rec;
        a->draw(ctx);
        ctx.gfx = real;
        return rec.drawn;
    };
    std::vector<Drawn> petals = drawOf(32, 2, 100);
    ASSERT_EQ(petals.size(), 2u * 28);
    EXPECT_EQ(petals[0].alpha, 144);
    EXPECT_NEAR(petals[0].y, 248 + 128, 0.01);
    EXPECT_EQ(petals[1].cell, 1);
    EXPECT_NEAR(petals[1].y, 248 - 128, 0.01);
    EXPECT_EQ(petals.back().alpha, 4 * (100 + 27) - 256);

    std::vector<Drawn> yellow = drawOf(35, 0, 36), black = drawOf(35, 0, 20), none = drawOf(35, 0, 32);
    ASSERT_EQ(yellow.size(), 1u);
    EXPECT_EQ(yellow[0].cell, -2);
    EXPECT_EQ(yellow[0].scale, 30 * 4) << "the radius";
    EXPECT_EQ(yellow[0].alpha, 16 * 4);
    EXPECT_EQ(yellow[0].color, rgb(255, 255, 0));
    ASSERT_EQ(black.size(), 1u);
    EXPECT_EQ(black[0].color, rgb(0, 0, 0));
    EXPECT_TRUE(none.empty()) << "32 mod 16 is 0: no disc";

    std::vector<Drawn> flames = drawOf(8, 10, 1000 - 10);
    ASSERT_EQ(flames.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        Drawn want = at(5, 240, 240, 80, 45 * i, 1, 45 * i - 90);
        EXPECT_NEAR(flames[i].x, want.x, 0.01) << i;
        EXPECT_NEAR(flames[i].y, want.y, 0.01) << i;
        EXPECT_NEAR(std::remainder(flames[i].degrees - want.degrees, 360), 0, 0.01) << i;
        EXPECT_EQ(flames[i].cell, 5);
    }
    EXPECT_EQ(drawOf(8, 10, 1000 - 2)[0].cell, 2) << "the flames' cells run 0 to 5 and stay at 5";
}

// The eye (6), the spores (9) and the camera (50) sound once, at one frame of theirs.
TEST(EffectDrawing, SomeKindsSoundAtOneFrame) {
    struct Cue {
        int kind, length, f, slot;
    };
    const Cue cues[] = {{6, 32, 31, 47}, {9, 30, 29, 45}, {50, 24, 24, 32}};
    ListeningAudio audio;
    FieldGame g(PL_TESSA, kRoom, 1, FieldGame::Pixels::Skipped);
    GameContext& ctx = g.ctx();
    ctx.sound = std::make_unique<CSound>(audio);
    for (const Cue& cue : cues) {
        CAnimation a(ctx, &g.player(), static_cast<float>(g.px() + 1), static_cast<float>(g.py()), cue.kind);
        for (int f = cue.length; f >= 1; --f) {
            audio.played.clear();
            a.framesLeft = f;
            a.draw(ctx);
            std::vector<std::string> want;
            if (f == cue.f) want.push_back(CSound::fileOf(cue.slot));
            EXPECT_EQ(audio.played, want) << "kind " << cue.kind << " at " << f;
        }
    }
}

// An actor that leaves the floor while its effect plays is drawn about where
// it was last seen, neither looked up again nor lost to the centre.
TEST(EffectDrawing, ActorsThatLeftAreDrawnWhereTheyWere) {
    FieldGame g(PL_TESSA, kRoom, 1, FieldGame::Pixels::Skipped);
    GameContext& ctx = g.ctx();
    addStandIn(g, 3, g.px() + 3, g.py());
    addStandIn(g, 4, g.px(), g.py() - 2);
    RecordingGraphics rec;
    Graphics* real = ctx.gfx;
    auto stand = std::make_shared<Texture>(960, 96);
    CAnimation curse(ctx, ctx.npcs[3].get(), &g.player(), 44);
    CAnimation thunder(ctx, &g.player(), ctx.npcs[4].get(), 14);
    for (CAnimation* a : {&curse, &thunder})
        for (int cell = 0; cell < 25; ++cell) a->cells.emplace_back(stand, cell, 0, 96, 96);
    ctx.npcs[3].reset();
    ctx.npcs[4].reset();
    curse.framesLeft = 46;
    thunder.framesLeft = 9;
    ctx.gfx = &rec;
    curse.draw(ctx);
    thunder.draw(ctx);
    ctx.gfx = real;
    ASSERT_EQ(rec.drawn.size(), 2u);
    EXPECT_EQ(rec.drawn[0].cell, 46 / 4);
    EXPECT_NEAR(rec.drawn[0].x, 240 + 3 * 48, 0.01);
    EXPECT_NEAR(rec.drawn[0].y, 240, 0.01);
    EXPECT_EQ(rec.drawn[1].cell, 5 + 9 / 2);
    EXPECT_NEAR(rec.drawn[1].x, 240, 0.01);
    EXPECT_NEAR(rec.drawn[1].y, 240 - 2 * 48 - 72, 0.01);
}
