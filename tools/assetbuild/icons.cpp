#include "icons.h"

#include "build_error.h"
#include "shapes.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSize = 24;

using Shape = std::vector<Point>;

void fillBox(Canvas& c, float x0, float y0, float x1, float y1, Rgba colour) {
    fillShape(
        c, [=](float x, float y) { return boxDistance(x0, y0, x1, y1, x, y); }, colour);
}

// A sword lying from bottom left to top right: a two-faceted blade, a guard, a grip and a pommel.
void drawWeapon(Canvas& c, const Params& p) {
    p.allowOnly({"blade", "bladedark", "guard", "guarddark", "grip"});
    const Frame f{12, 12, -kPi / 4};
    const Rgba blade = p.color("blade"), bladeDark = p.color("bladedark");
    c.fillPolygon(f.at({{-2.5f, -2}, {8.5f, -2}, {12.5f, 0}, {-2.5f, 0}}), blade);
    c.fillPolygon(f.at({{-2.5f, 0}, {12.5f, 0}, {8.5f, 2}, {-2.5f, 2}}), bladeDark);
    c.fillPolygon(f.at({{-8, -1.2f}, {-3.5f, -1.2f}, {-3.5f, 1.2f}, {-8, 1.2f}}), p.color("grip"));
    c.fillPolygon(f.at({{-4.2f, -5}, {-2.4f, -5}, {-2.4f, 5}, {-4.2f, 5}}), p.color("guard"));
    c.fillPolygon(f.at({{-4.2f, 0}, {-2.4f, 0}, {-2.4f, 5}, {-4.2f, 5}}), p.color("guarddark"));
    const auto [px, py] = f.at(-9.6f, 0);
    fillBall(c, px, py, 2.1f, p.color("guard"), p.color("guarddark"));
}

// A heater shield: a light rim round a two-toned field with a golden boss.
void drawShield(Canvas& c, const Params& p) {
    p.allowOnly({"rim", "field", "fielddark", "boss", "bossdark"});
    auto outline = [](float inset) {
        Shape s{{3.5f + inset, 3 + inset}, {20.5f - inset, 3 + inset}};
        // The sides run straight down, then curve in to the point.
        for (int k = 0; k <= 8; ++k) {
            const float t = k / 8.0f;
            s.push_back({20.5f - inset - (8.5f - inset) * t * t, 11 + (10 - inset * 1.2f) * t});
        }
        for (int k = 8; k >= 0; --k) {
            const float t = k / 8.0f;
            s.push_back({3.5f + inset + (8.5f - inset) * t * t, 11 + (10 - inset * 1.2f) * t});
        }
        return s;
    };
    c.fillPolygon(outline(0), p.color("rim"));
    const Shape field = outline(1.8f);
    fillShape(
        c, [&](float x, float y) { return polygonDistance(field, x, y); },
        [&](float x, float) { return x < 12 ? p.color("field") : p.color("fielddark"); });
    fillBox(c, 11, 5, 13, 19, p.color("rim"));
    fillBox(c, 5.5f, 9.5f, 18.5f, 11.5f, p.color("rim"));
    fillBall(c, 12, 10.5f, 3, p.color("boss"), p.color("bossdark"));
}

// Throwing stones: one large and two small pebbles, each lit from the top left and parted from the
// one behind it by a dark rim.
void drawBullet(Canvas& c, const Params& p) {
    p.allowOnly({"stone", "stonedark", "rim"});
    const Rgba light = p.color("stone"), dark = p.color("stonedark"), rim = p.color("rim");
    const struct { float x, y, r; } stones[] = {{11.5f, 9.5f, 6.3f}, {16.5f, 16.5f, 4.6f}, {6.5f, 17, 4}};
    for (const auto& s : stones) {
        fillShape(
            c, [&](float x, float y) { return circleDistance(s.x, s.y, s.r + 1, x, y); }, rim);
        fillBall(c, s.x, s.y, s.r, light, dark);
    }
}

// A rice ball: a rounded triangle of rice with a band of seaweed at its foot.
void drawFood(Canvas& c, const Params& p) {
    p.allowOnly({"rice", "ricedark", "seaweed", "seaweedlight"});
    const Shape tri{{12, 5.5f}, {19, 18}, {5, 18}};
    auto rice = [&](float x, float y) { return polygonDistance(tri, x, y) - 3; };
    const Rgba white = p.color("rice"), grey = p.color("ricedark");
    fillShape(c, rice, [=](float x, float y) { return lerp(white, grey, smoothstep(14, 38, x + y)); });
    auto nori = [&](float x, float y) { return std::max(rice(x, y), boxDistance(8.5f, 14, 15.5f, 30, x, y)); };
    const Rgba seaweed = p.color("seaweed"), sheen = p.color("seaweedlight");
    fillShape(c, nori, [=](float x, float) { return x < 10 ? sheen : seaweed; });
}

// A wooden staff with a glowing orb held in its head.
void drawRod(Canvas& c, const Params& p) {
    p.allowOnly({"wood", "wooddark", "orb", "orbdark"});
    const Frame f{11, 13, -kPi / 4};
    c.fillPolygon(f.at({{-11, -1.3f}, {7, -1.3f}, {7, 0}, {-11, 0}}), p.color("wood"));
    c.fillPolygon(f.at({{-11, 0}, {7, 0}, {7, 1.3f}, {-11, 1.3f}}), p.color("wooddark"));
    // Two prongs cradle the orb.
    c.fillPolygon(f.at({{5, -1.3f}, {7, -1.3f}, {10, -4.5f}, {9, -5}}), p.color("wood"));
    c.fillPolygon(f.at({{5, 1.3f}, {7, 1.3f}, {10, 4.5f}, {9, 5}}), p.color("wooddark"));
    const auto [ox, oy] = f.at(10.5f, 0);
    fillBall(c, ox, oy, 3.6f, p.color("orb"), p.color("orbdark"));
}

// A closed book with a golden clasp and corners; the page block shows on its right and foot.
void drawGrimoire(Canvas& c, const Params& p) {
    p.allowOnly({"cover", "coverdark", "pages", "pagelines", "gold"});
    fillShape(
        c, [](float x, float y) { return boxDistance(7, 4.5f, 20, 21, x, y) - 0.5f; }, p.color("pages"));
    for (float y = 7; y < 20; y += 2) {
        fillBox(c, 18.2f, y, 20.3f, y + 0.4f, p.color("pagelines"));
    }
    const Rgba cover = p.color("cover"), coverDark = p.color("coverdark");
    fillShape(
        c, [](float x, float y) { return boxDistance(4, 3, 17.5f, 19, x, y) - 0.8f; },
        [=](float x, float y) { return lerp(cover, coverDark, smoothstep(8, 34, x + y)); });
    fillBox(c, 3.5f, 2.5f, 5.5f, 19.5f, coverDark);
    const Rgba gold = p.color("gold");
    c.fillPolygon({{11, 7}, {14, 11}, {11, 15}, {8, 11}}, gold);
    c.fillPolygon({{11, 9}, {12.5f, 11}, {11, 13}, {9.5f, 11}}, coverDark);
    c.fillPolygon({{18.3f, 2.2f}, {18.3f, 6}, {14.5f, 2.2f}}, gold);
    c.fillPolygon({{18.3f, 19.8f}, {18.3f, 16}, {14.5f, 19.8f}}, gold);
}

// A leaf on its stem, split by its midrib into a lit and a shaded half.
void drawHerb(Canvas& c, const Params& p) {
    p.allowOnly({"leaf", "leafdark", "vein", "stem"});
    const Frame f{13, 11, -kPi / 4};
    auto leaf = [&](float x, float y) {
        const auto [u, v] = f.local(x, y);
        // Two arcs meeting at the tips.
        return std::max(circleDistance(0, 5.5f, 12, u, v), circleDistance(0, -5.5f, 12, u, v));
    };
    const Rgba light = p.color("leaf"), dark = p.color("leafdark");
    fillShape(c, leaf, [&](float x, float y) { return f.local(x, y).second < 0 ? light : dark; });
    const auto [ax, ay] = f.at(-9, 0);
    const auto [bx, by] = f.at(9.5f, 0);
    c.line(ax, ay, bx, by, 1, p.color("vein"));
    for (float u : {-4.0f, 0.5f, 5.0f}) {
        for (float side : {-1.0f, 1.0f}) {
            const auto [sx, sy] = f.at(u, 0);
            const auto [tx, ty] = f.at(u + 3, side * 3.5f);
            c.line(sx, sy, tx, ty, 0.7f, withAlpha(p.color("vein"), 0.7f));
        }
    }
    const auto [s0x, s0y] = f.at(-9, 0);
    c.line(s0x, s0y, 3, 21.5f, 1.6f, p.color("stem"));
}

// Money: a short stack of gold coins and one standing coin with a square hole.
void drawMoney(Canvas& c, const Params& p) {
    p.allowOnly({"gold", "golddark", "edge", "hole"});
    const Rgba gold = p.color("gold"), goldDark = p.color("golddark"), edge = p.color("edge");
    // Each coin of the stack: its rim as a band below its face, a dark line parting it from the next.
    for (int k = 0; k < 4; ++k) {
        const float cy = 18 - k * 2.4f, rx = 6, ry = 2.2f;
        auto face = [=](float x, float y, float grow) {
            return (std::hypot((x - 8.5f) / (rx + grow), (y - cy) / (ry + grow)) - 1) * ry;
        };
        auto body = [=](float x, float y, float grow) {
            return std::min(face(x, y - 1.6f, grow), boxDistance(2.5f - grow, cy, 14.5f + grow, cy + 1.6f, x, y));
        };
        fillShape(
            c, [&](float x, float y) { return body(x, y, 0.8f); }, p.color("hole"));
        fillShape(
            c, [&](float x, float y) { return body(x, y, 0); }, edge);
        fillShape(
            c, [&](float x, float y) { return face(x, y, 0); },
            [=](float x, float) { return lerp(gold, goldDark, smoothstep(3, 15, x)); });
    }
    auto coin = [](float x, float y) { return circleDistance(16, 10, 6.5f, x, y); };
    fillShape(
        c, [&](float x, float y) { return coin(x, y) - 0.8f; }, p.color("hole"));
    fillShape(c, coin, edge);
    fillShape(
        c, [&](float x, float y) { return coin(x, y) + 1.3f; },
        [=](float x, float y) { return lerp(gold, goldDark, smoothstep(16, 36, x + y)); });
    fillBox(c, 14.2f, 8.2f, 17.8f, 11.8f, edge);
    fillBox(c, 15, 9, 17, 11, p.color("hole"));
}

// A small lacquered box with its lid, seen from above and to the left, tied with a gold cord.
void drawBox(Canvas& c, const Params& p) {
    p.allowOnly({"front", "side", "top", "shadow", "cord", "clasp", "claspdark"});
    const Rgba front = p.color("front"), side = p.color("side"), top = p.color("top"), cord = p.color("cord");
    c.fillPolygon({{4, 11}, {17, 11}, {17, 21}, {4, 21}}, front);
    c.fillPolygon({{17, 11}, {21, 7.5f}, {21, 17.5f}, {17, 21}}, side);
    // The lid overhangs the body a little.
    c.fillPolygon({{3, 7.5f}, {18, 7.5f}, {18, 11.5f}, {3, 11.5f}}, shade(front, 1.15f));
    c.fillPolygon({{18, 7.5f}, {22, 4}, {22, 8}, {18, 11.5f}}, shade(side, 1.1f));
    c.fillPolygon({{3, 7.5f}, {7, 4}, {22, 4}, {18, 7.5f}}, top);
    c.fillPolygon({{3, 11.5f}, {18, 11.5f}, {22, 8}, {22, 8.8f}, {18, 12.3f}, {3, 12.3f}}, p.color("shadow"));
    fillBox(c, 9.8f, 7.5f, 11.2f, 21, cord);
    c.fillPolygon({{9.8f, 7.5f}, {11.2f, 7.5f}, {15.2f, 4}, {13.8f, 4}}, cord);
    fillBall(c, 10.5f, 14.5f, 1.9f, p.color("clasp"), p.color("claspdark"));
}

// A strip of photo film with its sprocket holes and two exposed frames.
void drawFilm(Canvas& c, const Params& p) {
    p.allowOnly({"strip", "picture", "picturedark", "holes"});
    const Frame f{12, 12, -0.2f};
    c.fillPolygon(f.at({{-10.5f, -6.5f}, {10.5f, -6.5f}, {10.5f, 6.5f}, {-10.5f, 6.5f}}), p.color("strip"));
    const Rgba sky = p.color("picture"), ground = p.color("picturedark");
    for (float u0 : {-8.5f, 0.8f}) {
        const Shape frame = f.at({{u0, -3.6f}, {u0 + 7.7f, -3.6f}, {u0 + 7.7f, 3.6f}, {u0, 3.6f}});
        fillShape(
            c, [&](float x, float y) { return polygonDistance(frame, x, y); },
            [&](float x, float y) { return lerp(sky, ground, smoothstep(-3, 3, f.local(x, y).second)); });
    }
    for (float u = -9; u < 10; u += 3) {
        for (float v : {-5.3f, 4.1f}) {
            c.fillPolygon(f.at({{u, v}, {u + 1.4f, v}, {u + 1.4f, v + 1.2f}, {u, v + 1.2f}}), p.color("holes"));
        }
    }
}

struct Icon {
    const char* section;
    void (*draw)(Canvas&, const Params&);
};

const Icon kIcons[] = {
    {"weapon", drawWeapon},     {"shield", drawShield}, {"bullet", drawBullet}, {"food", drawFood}, {"rod", drawRod},
    {"grimoire", drawGrimoire}, {"herb", drawHerb},     {"money", drawMoney},   {"box", drawBox},   {"film", drawFilm},
};

} // namespace

Canvas makeItemIcons(const RecipeFile& recipes) {
    const Params common = recipes.section("icons").params();
    common.allowOnly({"outline"});
    const Rgba outline = common.color("outline");
    Canvas sheet(kSize * 10, kSize);
    int cell = 0;
    for (const Icon& icon : kIcons) {
        const Params p = recipes.section(std::string("icon ") + icon.section).params();
        Canvas c(kSize, kSize);
        icon.draw(c, p);
        // One dark line round every icon keeps it readable on every floor.
        outlineSprite(c, outline);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                sheet.at(cell * kSize + x, y) = c.at(x, y);
            }
        }
        ++cell;
    }
    return sheet;
}
