// The hand-drawn floors: each content/maps/<name>.txt becomes vesk/<name>.map, and the tile sheets
// they name are drawn from content/art/hubtiles.txt.
//
// A map source has `sheet = NAME`, `legend C = PICTURE floor|wall [note]` lines, then a line `grid`
// followed by 40 rows of 52 characters. The game reads the .map whole: 16 unused bytes, the sheet
// name NUL-padded to 16 bytes, 256 passability bytes (one per picture number) and the picture
// number of every tile, row by row.
#include "build_error.h"
#include "families.h"
#include "recipe.h"
#include "rng.h"
#include "texture.h"
#include "tga.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

namespace {

// Every map source must have exactly this grid shape; readMapSource rejects any other.
constexpr int kWidth = 52, kHeight = 40;
// Tiles are 48 pixels square, 16 to a sheet row, so 16 × 16 = 256 cells fill a 768 × 768 sheet.
constexpr int kCell = 48, kAcross = 16;
// One picture per byte value, since each tile stores its picture number in one byte.
constexpr int kPictures = 256;
constexpr std::size_t kSheetNameBytes = 16;
// 288 = 16 unused + 16 name + 256 passability bytes; adding 52 × 40 = 2080 tile bytes gives 2368.
constexpr std::size_t kMapBytes = 288 + kWidth * kHeight;

// ---------------------------------------------------------------------------------------------
// Tile pictures. Light falls from the top left, as everywhere else; objects cast a soft shadow to
// the bottom right and carry a dark outline.

constexpr Rgba kShadow{0, 0, 0, 0.28f};

// Outline first, one pixel larger all round, then the fill over it; then a lighter 1.5-pixel strip
// along the top and a darker one along the bottom, for light from above.
void box(Canvas& c, float x0, float y0, float x1, float y1, Rgba fill, Rgba outline) {
    c.fillPolygon({{x0 - 1, y0 - 1}, {x1 + 1, y0 - 1}, {x1 + 1, y1 + 1}, {x0 - 1, y1 + 1}}, outline);
    c.fillPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, fill);
    c.fillPolygon({{x0, y0}, {x1, y0}, {x1, y0 + 1.5f}, {x0, y0 + 1.5f}}, withAlpha({1, 1, 1, 1}, 0.25f));
    c.fillPolygon({{x0, y1 - 1.5f}, {x1, y1 - 1.5f}, {x1, y1}, {x0, y1}}, withAlpha({0, 0, 0, 1}, 0.25f));
}

// Offset 3 down and right and one pixel longer at the bottom; drawn before its object, which then
// covers all but the offset edge.
void shadowBox(Canvas& c, float x0, float y0, float x1, float y1) {
    c.fillPolygon({{x0 + 3, y0 + 3}, {x1 + 3, y0 + 3}, {x1 + 3, y1 + 4}, {x0 + 3, y1 + 4}}, kShadow);
}

// A list of colours written `#rrggbb,#rrggbb,...`.
std::vector<Rgba> colorList(const Params& p, const std::string& key) {
    // Each comma-separated word goes through parseColor with the key's location, so a bad colour
    // is reported at its line; order is kept.
    std::vector<Rgba> colors;
    std::istringstream list(p.text(key));
    for (std::string word; std::getline(list, word, ',');) {
        colors.push_back(parseColor(word, p.where(key)));
    }
    return colors;
}

// A lit ball: outline, body shaded away from the light, a highlight toward it.
void ball(Canvas& c, float cx, float cy, float r, Rgba color, Rgba light, Rgba outline) {
    // Four circles in order: outline one pixel wider, the body darkened to 0.8, the true colour
    // shifted up-left, and a highlight further up-left toward the light.
    c.fillCircle(cx, cy, r + 1, outline);
    c.fillCircle(cx, cy, r, shade(color, 0.8f));
    c.fillCircle(cx - r * 0.15f, cy - r * 0.15f, r * 0.8f, color);
    c.fillCircle(cx - r * 0.35f, cy - r * 0.35f, r * 0.35f, light);
}

// A tree crown seen from above: a shadow, then clustered lit balls of foliage.
void drawCrown(Canvas& c, const Params& p, std::uint64_t seed) {
    p.allowOnly({"color", "light", "outline", "radius", "balls"});
    const Rgba color = p.color("color"), light = p.color("light"), outline = p.color("outline");
    const float radius = float(p.number("radius", 19));
    // Shadow 3 right and 5 down from the crown's centre at 24, 24.
    c.fillCircle(27, 29, radius, kShadow);
    // The base ball uses the body colour as its light, so it has no highlight.
    ball(c, 24, 24, radius * 0.85f, color, color, outline);
    // Seeded per draw line, so the same tile rebuilds the same crown.
    Rng rng(seed);
    const int balls = p.integer("balls", 7);
    for (int i = 0; i < balls; ++i) {
        // Balls spread evenly round the circle (6.2832 ≈ 2π), each jittered ±0.3 rad: with 7
        // balls, about 0.9 rad apart, 30..50% of the radius out.
        const float a = float(i) / balls * 6.2832f + float(rng.range(-0.3, 0.3));
        const float d = radius * float(rng.range(0.3, 0.5));
        ball(c, 24 + d * std::cos(a), 24 + d * std::sin(a), radius * float(rng.range(0.38, 0.5)), color, light,
             withAlpha(outline, 0.6f));
    }
    ball(c, 22, 22, radius * 0.42f, color, light, withAlpha(outline, 0.5f));
}

// Roof tiles in rows; `ridge` caps the top with a beam, `eave` shades the bottom edge.
void drawRoof(Canvas& c, const Params& p, std::uint64_t) {
    p.allowOnly({"color", "dark", "outline", "rows", "ridge", "eave"});
    const Rgba color = p.color("color"), dark = p.color("dark"), outline = p.color("outline");
    const int rows = p.integer("rows", 4);
    // Row height in pixels: 4 rows give 12. With 5, h = 9.6 and integer truncation makes the rows
    // cover y 0..8, 9..18 and so on.
    const float h = 48.0f / rows;
    for (int r = 0; r < rows; ++r) {
        const float y0 = r * h;
        for (int y = int(y0); y < int(y0 + h); ++y) {
            const float t = (y - y0) / h;
            for (int x = 0; x < 48; ++x) {
                // Written directly, replacing any base underneath with an opaque gradient that
                // darkens toward 70% of dark at a row's foot.
                c.at(x, y) = withAlpha(lerp(color, dark, t * 0.7f), 1);
            }
        }
        c.fillRect(0, int(y0 + h) - 1, 48, 1, withAlpha(outline, 0.7f));
        // Joints every 12 pixels, shifted 6 on odd rows so they stagger.
        const int offset = (r % 2) * 6;
        for (int x = offset; x < 48; x += 12) {
            c.fillRect(x, int(y0), 1, int(h) - 1, withAlpha(outline, 0.45f));
        }
    }
    if (p.text("ridge", "no") == "yes") {
        // An outline band 9 deep, then a darker beam and a lit top edge over it.
        c.fillRect(0, 0, 48, 9, outline);
        c.fillRect(0, 1, 48, 6, shade(dark, 0.8f));
        c.fillRect(0, 1, 48, 2, shade(color, 1.1f));
    }
    if (p.text("eave", "no") == "yes") {
        c.fillRect(0, 42, 48, 6, outline);
        c.fillRect(0, 42, 48, 2, shade(dark, 0.9f));
    }
}

// A four-paned window with its sill.
void window(Canvas& c, Rgba glass, Rgba timber, Rgba outline) {
    // Glass in a 24 × 20 frame, a timber cross for the four panes, a glint in the top-left pane
    // and a sill below.
    box(c, 12, 12, 36, 32, glass, outline);
    c.fillRect(23, 12, 2, 20, timber);
    c.fillRect(12, 21, 24, 2, timber);
    c.fillPolygon({{14, 14}, {20, 14}, {14, 20}}, withAlpha({1, 1, 1, 1}, 0.45f));
    c.fillRect(10, 32, 28, 3, shade(timber, 0.9f));
}

// A window set into whatever wall the tile's base is.
void drawWindow(Canvas& c, const Params& p, std::uint64_t) {
    // Paints only the window, so the tile's base shows round it.
    p.allowOnly({"glass", "timber", "outline"});
    window(c, p.color("glass"), p.color("timber"), p.color("outline"));
}

// A house front: plaster between timber posts and beams, optionally a window or an open door.
void drawFront(Canvas& c, const Params& p, std::uint64_t) {
    p.allowOnly({"plaster", "timber", "outline", "opening", "glass", "door", "post"});
    const Rgba plaster = p.color("plaster"), timber = p.color("timber"), outline = p.color("outline");
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            // Fills the whole tile, brightness 1.05 at the top falling to 0.90 at the bottom.
            c.at(x, y) = withAlpha(shade(plaster, 1.05f - 0.15f * y / 48), 1);
        }
    }
    c.fillRect(0, 0, 48, 4, timber);
    c.fillRect(0, 44, 48, 4, shade(timber, 0.8f));
    // both, left or right; any other word draws no post.
    const std::string post = p.text("post", "both");
    if (post == "both" || post == "left") {
        c.fillRect(0, 0, 4, 48, timber);
    }
    if (post == "both" || post == "right") {
        c.fillRect(44, 0, 4, 48, shade(timber, 0.85f));
    }
    const std::string opening = p.text("opening", "none");
    if (opening == "window") {
        window(c, p.color("glass"), timber, outline);
    } else if (opening == "door") {
        // One leaf of a double door standing open: dark inside, the leaf folded back, a sill.
        const Rgba door = p.color("door");
        // The opening favours the left unless post is right: left gives darkness over x 6..48 and
        // the leaf at 6..14; right gives darkness over 0..42 and the leaf at 34..42.
        const bool left = p.text("post", "both") != "right";
        c.fillRect(0, 4, 48, 44, shade(timber, 0.5f));
        c.fillRect(left ? 6 : 0, 8, 42, 40, {0.08f, 0.06f, 0.05f, 1});
        const float lx = left ? 6.0f : 34.0f;
        box(c, lx, 8, lx + 8, 46, door, outline);
        c.fillRect(0, 44, 48, 4, shade(plaster, 0.75f));
        c.fillRect(0, 44, 48, 1, outline);
    }
    // Drawn last so the bottom outline survives a door.
    c.fillRect(0, 47, 48, 1, outline);
}

// A stone well: a ring of stone round dark water, a wooden bar across it.
void drawWell(Canvas& c, const Params& p, std::uint64_t) {
    p.allowOnly({"stone", "water", "wood", "outline"});
    const Rgba stone = p.color("stone"), water = p.color("water"), wood = p.color("wood"), outline = p.color("outline");
    c.fillCircle(27, 28, 19, kShadow);
    c.fillCircle(24, 24, 19, outline);
    c.fillCircle(24, 24, 18, shade(stone, 0.8f));
    c.fillCircle(23, 23, 16, stone);
    for (int i = 0; i < 10; ++i) {
        const float a = i * 0.6283f;
        c.line(24 + 12 * std::cos(a), 24 + 12 * std::sin(a), 24 + 18 * std::cos(a), 24 + 18 * std::sin(a), 1,
               withAlpha(outline, 0.5f));
    }
    c.fillCircle(24, 24, 12, outline);
    c.fillCircle(24, 24, 11, water);
    c.fillCircle(21, 21, 4, withAlpha({1, 1, 1, 1}, 0.25f));
    // The bar is drawn last, across the whole well.
    box(c, 3, 21, 45, 27, wood, outline);
}

// A notice board on two posts with pinned papers.
void drawSign(Canvas& c, const Params& p, std::uint64_t seed) {
    p.allowOnly({"wood", "paper", "outline", "pin"});
    const Rgba wood = p.color("wood"), paper = p.color("paper"), outline = p.color("outline"), pin = p.color("pin");
    c.fillPolygon({{10, 40}, {42, 40}, {46, 46}, {14, 46}}, kShadow);
    box(c, 11, 24, 14, 43, shade(wood, 0.8f), outline);
    box(c, 34, 24, 37, 43, shade(wood, 0.8f), outline);
    shadowBox(c, 5, 6, 43, 30);
    box(c, 5, 6, 43, 30, wood, outline);
    Rng rng(seed);
    for (int i = 0; i < 3; ++i) {
        // Three papers 11 apart, each jittered 0..2 right and 0..4 down by the seeded generator,
        // with three faint text lines and a pin.
        const float x = 9 + i * 11 + float(rng.range(0, 2)), y = 10 + float(rng.range(0, 4));
        box(c, x, y, x + 8, y + 11, paper, withAlpha(outline, 0.6f));
        for (int l = 0; l < 3; ++l) {
            c.fillRect(int(x) + 2, int(y) + 3 + 3 * l, 5, 1, withAlpha(outline, 0.45f));
        }
        c.fillCircle(x + 4, y + 1, 1.3f, pin);
    }
}

// A small wayside shrine: a wooden house for the god on a stone footing, its
// gabled roof, a sacred rope with paper streamers, and an offering box before it.
void drawShrine(Canvas& c, const Params& p, std::uint64_t) {
    p.allowOnly({"wood", "roof", "stone", "paper", "rope", "offering", "outline"});
    const Rgba wood = p.color("wood"), roof = p.color("roof"), stone = p.color("stone"), paper = p.color("paper"),
               rope = p.color("rope"), offering = p.color("offering"), outline = p.color("outline");
    c.fillPolygon({{8, 40}, {42, 40}, {46, 47}, {12, 47}}, kShadow);
    box(c, 9, 33, 39, 42, stone, outline);
    c.fillRect(10, 34, 28, 2, shade(stone, 1.15f));
    box(c, 13, 17, 35, 34, wood, outline);
    // The doors, closed, with the dark gap between them.
    box(c, 16, 21, 32, 33, shade(wood, 0.75f), withAlpha(outline, 0.8f));
    c.fillRect(23, 21, 2, 12, withAlpha(outline, 0.8f));
    // The gable as three nested chevron bands: outline, roof and a darker underside.
    c.fillPolygon({{6, 20}, {24, 4}, {42, 20}, {39, 22}, {24, 9}, {9, 22}}, outline);
    c.fillPolygon({{8, 19}, {24, 5}, {40, 19}, {38, 20}, {24, 8}, {10, 20}}, roof);
    c.fillPolygon({{10, 20}, {24, 8}, {38, 20}, {34, 20}, {24, 11}, {14, 20}}, shade(roof, 0.75f));
    box(c, 22, 2, 26, 6, shade(wood, 0.8f), outline);
    c.line(13, 22, 35, 22, 2, rope);
    for (float x : {17.0f, 24.0f, 31.0f}) {
        // Zigzag streamers hanging from the rope at three points.
        c.fillPolygon({{x - 1, 23}, {x + 2, 23}, {x, 26}, {x + 2, 29}, {x - 1, 29}, {x + 1, 26}}, paper);
    }
    box(c, 17, 37, 31, 45, offering, outline);
    // Four slats on the offering box, at x 19, 22, 25 and 28.
    for (int x = 19; x < 30; x += 3) c.fillRect(x, 38, 1, 5, withAlpha(outline, 0.6f));
}

// Vegetable rows on tilled soil.
void drawCrops(Canvas& c, const Params& p, std::uint64_t seed) {
    p.allowOnly({"leaf", "light", "outline", "furrow"});
    const Rgba leaf = p.color("leaf"), light = p.color("light"), outline = p.color("outline");
    const Rgba furrow = p.color("furrow");
    Rng rng(seed);
    for (int row = 0; row < 3; ++row) {
        // Three rows at y 8, 24 and 40, each with its furrow just below; four plants 12 apart from
        // x 6, jittered ±1.
        const float y = 8 + row * 16;
        c.fillRect(0, int(y) + 5, 48, 3, withAlpha(furrow, 0.7f));
        for (int k = 0; k < 4; ++k) {
            const float x = 6 + k * 12 + float(rng.range(-1, 1));
            ball(c, x, y, 4.5f, leaf, light, outline);
            ball(c, x + 2, y + 1, 3, leaf, light, withAlpha(outline, 0.5f));
        }
    }
}

// A wooden fence along the tile: two rails between posts.
void drawFence(Canvas& c, const Params& p, std::uint64_t) {
    p.allowOnly({"wood", "outline"});
    const Rgba wood = p.color("wood"), outline = p.color("outline");
    c.fillRect(0, 30, 48, 6, kShadow);
    // Rails first, then posts over them, so the posts stand in front.
    box(c, 0, 16, 48, 20, wood, outline);
    box(c, 0, 26, 48, 30, shade(wood, 0.9f), outline);
    for (float x : {8.0f, 32.0f}) {
        c.fillPolygon({{x + 2, 34}, {x + 8, 34}, {x + 8, 37}, {x + 2, 37}}, kShadow);
        box(c, x, 10, x + 6, 34, shade(wood, 1.1f), outline);
    }
}

// A bookshelf or storage rack: a wooden case with shelves holding books or boxes and jars. `floor`
// keeps that many pixels at the bottom clear, for a case that stands on the floor of its tile.
void drawShelf(Canvas& c, const Params& p, std::uint64_t seed) {
    p.allowOnly({"wood", "outline", "goods", "colors", "floor", "shelves"});
    const Rgba wood = p.color("wood"), outline = p.color("outline");
    // Pixels left clear under the case; with 0 it fills the tile and casts no shadow.
    const int floor = p.integer("floor", 0);
    const int shelves = p.integer("shelves", 3);
    const std::vector<Rgba> colors = colorList(p, "colors");
    const float top = 2, bottom = 47.0f - floor;
    if (floor > 0) {
        shadowBox(c, 3, top, 45, bottom);
    }
    box(c, 3, top, 45, bottom, wood, outline);
    // Compartment height: with floor 0 and 3 shelves, (47 - 2 - 4) / 3 ≈ 13.7.
    const float h = (bottom - top - 4) / shelves;
    Rng rng(seed);
    const bool books = p.text("goods", "books") == "books";
    for (int s = 0; s < shelves; ++s) {
        // Compartment s spans y0 = 4 + s·h to y0 + h - 2; with h 13.7 the first runs 4..15.7.
        const float y0 = top + 2 + s * h, y1 = y0 + h - 2;
        c.fillRect(6, int(y0), 36, int(h - 2), shade(wood, 0.45f));
        // Fills left to right until x reaches 41; the last item is clipped at 41 by the min.
        for (float x = 7; x < 41;) {
            const Rgba col = colors[rng.below(int(colors.size()))];
            if (books) {
                // Books 3..5.5 wide and 65..95% of the compartment tall, standing on its floor 1
                // pixel apart.
                const float w = float(rng.range(3, 5.5)), tall = float(rng.range(0.65, 0.95)) * (y1 - y0);
                box(c, x, y1 - tall, std::min(x + w, 41.0f), y1, col, withAlpha(outline, 0.7f));
                x += w + 1;
            } else {
                const float w = float(rng.range(7, 11));
                // One good in three is a jar, drawn as a ball; the rest are boxes three-quarters
                // tall.
                if (rng.below(3) == 0) {
                    ball(c, x + w / 2, y1 - w / 2, w / 2, col, shade(col, 1.3f), outline);
                } else {
                    box(c, x, y1 - (y1 - y0) * 0.75f, std::min(x + w, 41.0f), y1, col, outline);
                }
                x += w + 2;
            }
        }
        c.fillRect(5, int(y1), 38, 2, shade(wood, 1.1f));
    }
}

// A bed seen from above, two tiles tall: `part` head (pillow) or foot (blanket end).
void drawBed(Canvas& c, const Params& p, std::uint64_t) {
    p.allowOnly({"frame", "sheet", "blanket", "outline", "part"});
    const Rgba frame = p.color("frame"), sheet = p.color("sheet"), blanket = p.color("blanket");
    const Rgba outline = p.color("outline");
    // Any part other than head draws the foot.
    const bool head = p.text("part") == "head";
    // The head tile starts 4 down and runs to its bottom edge, the foot tile from its top to 42,
    // so the two join into one bed.
    const float y0 = head ? 4 : 0, y1 = head ? 48 : 42;
    shadowBox(c, 5, y0, 43, y1);
    box(c, 5, y0, 43, y1, frame, outline);
    c.fillRect(8, int(y0) + (head ? 3 : 0), 32, int(y1 - y0) - (head ? 3 : 3), sheet);
    if (head) {
        box(c, 11, 8, 37, 19, shade(sheet, 1.05f), withAlpha(outline, 0.6f));
        // The blanket runs from y 28 to the bottom edge, continuing into the foot tile.
        box(c, 8, 28, 40, 48, blanket, withAlpha(outline, 0.6f));
        c.fillRect(8, 28, 32, 3, shade(blanket, 1.2f));
    } else {
        box(c, 8, 0, 40, 36, blanket, withAlpha(outline, 0.6f));
        c.fillRect(8, 34, 32, 2, shade(blanket, 0.8f));
    }
}

// A wooden table top; `span` left/right joins two tiles into one table. `item` book or cup.
void drawTable(Canvas& c, const Params& p, std::uint64_t) {
    p.allowOnly({"wood", "outline", "span", "item", "paper", "ink"});
    const Rgba wood = p.color("wood"), outline = p.color("outline");
    const std::string span = p.text("span", "single");
    // span right pushes the left edge to -2 and span left the right edge to 50, past the canvas,
    // so the outline on the joined side falls off and two tiles read as one table; single gives
    // 5..43.
    const float x0 = span == "right" ? -2 : 5, x1 = span == "left" ? 50 : 43;
    shadowBox(c, x0, 8, x1, 38);
    box(c, x0, 8, x1, 38, wood, outline);
    for (int y = 14; y < 36; y += 7) {
        c.fillRect(int(std::max(x0, 0.0f)), y, int(std::min(x1, 48.0f) - std::max(x0, 0.0f)), 1,
                   withAlpha(outline, 0.2f));
    }
    const std::string item = p.text("item", "none");
    if (item == "book") {
        const Rgba paper = p.color("paper"), ink = p.color("ink");
        box(c, 12, 14, 23, 30, paper, outline);
        box(c, 24, 14, 35, 30, paper, outline);
        for (int l = 0; l < 4; ++l) {
            c.fillRect(14, 17 + 3 * l, 7, 1, ink);
            c.fillRect(26, 17 + 3 * l, 7, 1, ink);
        }
    } else if (item == "cup") {
        // The cup reuses paper for the cup and ink for what is in it.
        ball(c, 24, 22, 5, p.color("paper"), {1, 1, 1, 1}, outline);
        c.fillCircle(24, 22, 3, p.color("ink"));
    }
}

// A cabinet front with two doors and knobs.
void drawCabinet(Canvas& c, const Params& p, std::uint64_t) {
    p.allowOnly({"wood", "outline", "knob"});
    const Rgba wood = p.color("wood"), outline = p.color("outline"), knob = p.color("knob");
    box(c, 3, 2, 45, 46, wood, outline);
    box(c, 6, 6, 23, 42, shade(wood, 1.08f), withAlpha(outline, 0.6f));
    box(c, 25, 6, 42, 42, shade(wood, 1.08f), withAlpha(outline, 0.6f));
    c.fillCircle(20, 24, 1.6f, knob);
    c.fillCircle(28, 24, 1.6f, knob);
}

// A potted plant.
void drawPot(Canvas& c, const Params& p, std::uint64_t seed) {
    p.allowOnly({"pot", "leaf", "light", "outline"});
    const Rgba pot = p.color("pot"), leaf = p.color("leaf"), light = p.color("light"), outline = p.color("outline");
    c.fillCircle(27, 30, 14, kShadow);
    ball(c, 24, 28, 12, pot, shade(pot, 1.2f), outline);
    c.fillCircle(24, 27, 9, shade(pot, 0.5f));
    Rng rng(seed);
    for (int i = 0; i < 6; ++i) {
        // Six leaves 1.047 rad (60 degrees) apart, each turned up to 0.5 further.
        const float a = i * 1.047f + float(rng.range(0, 0.5));
        ball(c, 24 + 8 * std::cos(a), 22 + 7 * std::sin(a), 6, leaf, light, outline);
    }
    ball(c, 23, 21, 6, leaf, light, outline);
}

// The save point: a glowing ring of light with a crystal in the middle.
void drawSavePoint(Canvas& c, const Params& p, std::uint64_t) {
    p.allowOnly({"glow", "ring", "crystal", "outline"});
    const Rgba glow = p.color("glow"), ring = p.color("ring"), crystal = p.color("crystal");
    const Rgba outline = p.color("outline");
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            // Distance from the ring's centre (24, 26) to the pixel's centre.
            const float d = std::hypot(x + 0.5f - 24, y + 0.5f - 26);
            // The glow falls off as exp(-d/9): 0.9 at the centre, about 0.33 at d = 9.
            c.blend(x, y, glow, std::exp(-d / 9) * 0.9f);
            // A ring about 1.5 pixels either side of radius 17, and a fainter one at 12.
            c.blend(x, y, ring, clamp01(1.5f - std::fabs(d - 17)));
            c.blend(x, y, ring, clamp01(1.2f - std::fabs(d - 12)) * 0.6f);
        }
    }
    // Eight studs 0.7854 rad (45 degrees) apart on radius 14.5, between the rings.
    for (int i = 0; i < 8; ++i) {
        const float a = i * 0.7854f;
        c.fillCircle(24 + 14.5f * std::cos(a), 26 + 14.5f * std::sin(a), 1.4f, ring);
    }
    // The crystal: outline, body, its left half lit, then a highlight.
    c.fillPolygon({{24, 8}, {32, 22}, {24, 36}, {16, 22}}, outline);
    c.fillPolygon({{24, 10}, {30.5f, 22}, {24, 34}, {17.5f, 22}}, crystal);
    c.fillPolygon({{24, 10}, {24, 34}, {17.5f, 22}}, shade(crystal, 1.25f));
    c.fillPolygon({{21, 17}, {23, 13}, {23, 20}}, withAlpha({1, 1, 1, 1}, 0.8f));
}

// A doormat with a chevron pointing out of the room.
void drawMat(Canvas& c, const Params& p, std::uint64_t) {
    p.allowOnly({"color", "border", "outline"});
    const Rgba color = p.color("color"), border = p.color("border"), outline = p.color("outline");
    box(c, 4, 8, 44, 42, border, outline);
    c.fillRect(8, 12, 32, 26, color);
    // A chevron pointing toward the tile's bottom.
    c.fillPolygon({{16, 19}, {24, 27}, {32, 19}, {32, 23}, {24, 31}, {16, 23}}, border);
}

// A wooden crate with a cross brace.
void drawCrate(Canvas& c, const Params& p, std::uint64_t) {
    p.allowOnly({"wood", "outline"});
    const Rgba wood = p.color("wood"), outline = p.color("outline");
    shadowBox(c, 6, 6, 42, 42);
    box(c, 6, 6, 42, 42, wood, outline);
    box(c, 10, 10, 38, 38, shade(wood, 0.9f), withAlpha(outline, 0.7f));
    // A wide light brace, then a thin dark line along it.
    c.line(11, 11, 37, 37, 4, shade(wood, 1.1f));
    c.line(11, 11, 37, 37, 1, withAlpha(outline, 0.4f));
    for (float y : {17.0f, 24.0f, 31.0f}) {
        c.fillRect(10, int(y), 28, 1, withAlpha(outline, 0.3f));
    }
}

// A barrel seen from above: staves and hoops.
void drawBarrel(Canvas& c, const Params& p, std::uint64_t) {
    p.allowOnly({"wood", "hoop", "outline"});
    const Rgba wood = p.color("wood"), hoop = p.color("hoop"), outline = p.color("outline");
    c.fillCircle(27, 28, 17, kShadow);
    ball(c, 24, 24, 17, wood, shade(wood, 1.1f), outline);
    c.fillCircle(24, 24, 15, hoop);
    c.fillCircle(24, 24, 13, shade(wood, 0.95f));
    // Five stave joints 5 apart, x 14 to 34.
    for (int i = -2; i <= 2; ++i) {
        c.fillRect(24 + i * 5, 12, 1, 24, withAlpha(outline, 0.35f));
    }
    c.fillCircle(20, 20, 4, withAlpha({1, 1, 1, 1}, 0.15f));
}

// A faint painted square on the floor: one storage place.
void drawSlot(Canvas& c, const Params& p, std::uint64_t) {
    p.allowOnly({"color", "inset"});
    const Rgba color = p.color("color");
    const int inset = p.integer("inset", 4);
    // With inset 4 the square runs 4..44, one pixel wide on each side.
    const int a = inset, b = 48 - inset;
    c.fillRect(a, a, b - a, 1, color);
    c.fillRect(a, b - 1, b - a, 1, color);
    c.fillRect(a, a, 1, b - a, color);
    c.fillRect(b - 1, a, 1, b - a, color);
}

// Scattered maple leaves: five-pointed stars in autumn colours.
void drawLeaves(Canvas& c, const Params& p, std::uint64_t seed) {
    p.allowOnly({"count", "colors", "size", "outline"});
    const std::vector<Rgba> colors = colorList(p, "colors");
    const Rgba outline = p.color("outline");
    const float size = float(p.number("size", 4));
    Rng rng(seed);
    for (int i = p.integer("count", 6); i > 0; --i) {
        // Centres kept at least size + 1 from each edge.
        const float cx = float(rng.range(size + 1, 47 - size)), cy = float(rng.range(size + 1, 47 - size));
        const float turn = float(rng.range(0, 6.2832));
        const float s = size * float(rng.range(0.7, 1.2));
        std::vector<std::pair<float, float>> points;
        // Ten points alternating the full radius and 0.45 of it, 0.6283 rad apart, make a
        // five-pointed star.
        for (int k = 0; k < 10; ++k) {
            const float a = turn + k * 0.6283f, r = k % 2 == 0 ? s : s * 0.45f;
            points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
        }
        // A copy one pixel down-right, filled first as a shadow outline.
        auto shifted = points;
        for (auto& pt : shifted) {
            pt.first += 1;
            pt.second += 1;
        }
        c.fillPolygon(shifted, withAlpha(outline, 0.5f));
        c.fillPolygon(points, colors[rng.below(int(colors.size()))]);
    }
}

// A boulder.
void drawRock(Canvas& c, const Params& p, std::uint64_t) {
    p.allowOnly({"color", "light", "outline"});
    const Rgba color = p.color("color"), light = p.color("light"), outline = p.color("outline");
    c.fillCircle(27, 30, 16, kShadow);
    ball(c, 24, 26, 16, color, light, outline);
    ball(c, 33, 31, 9, shade(color, 0.95f), light, outline);
}

// A soft shadow along the top edge, where a tile meets the wall above it.
void drawShade(Canvas& c, const Params& p, std::uint64_t) {
    p.allowOnly({"size", "alpha"});
    const float size = float(p.number("size", 10)), alpha = float(p.number("alpha", 0.35));
    for (int y = 0; y < 48; ++y) {
        // Opacity falls linearly from alpha at the top to 0 at y = size: with size 10 and alpha
        // 0.35, row 5 gets 0.175.
        c.fillRect(0, y, 48, 1, withAlpha({0, 0, 0, 1}, alpha * clamp01(1 - y / size)));
    }
}

using Draw = std::function<void(Canvas&, const Params&, std::uint64_t)>;

const std::map<std::string, Draw>& draws() {
    // Built once, on first call; keys are the kinds named in draw lines, so save selects
    // drawSavePoint.
    static const std::map<std::string, Draw> table = {
        {"crown", drawCrown},   {"roof", drawRoof},      {"front", drawFront},   {"window", drawWindow},
        {"well", drawWell},     {"sign", drawSign},      {"crops", drawCrops},   {"fence", drawFence},
        {"shelf", drawShelf},   {"bed", drawBed},        {"table", drawTable},   {"cabinet", drawCabinet},
        {"pot", drawPot},       {"save", drawSavePoint}, {"mat", drawMat},       {"crate", drawCrate},
        {"barrel", drawBarrel}, {"slot", drawSlot},      {"leaves", drawLeaves}, {"rock", drawRock},
        {"shade", drawShade},   {"shrine", drawShrine},
    };
    return table;
}

// One picture: `base` names a texture (of hubtiles.txt, else of textures.txt), then each `draw`
// line paints an object over it.
Canvas makeTile(const RecipeFile& hub, const RecipeFile& textures, const std::string& name) {
    // Looks up the section `tile NAME` in hubtiles.txt; a missing tile, an unknown drawing or key,
    // or no base throws.
    const RecipeSection* section = hub.find("tile " + name);
    if (section == nullptr) {
        throw BuildError(hub.name() + ": no [tile " + name + "]");
    }
    Canvas c(kCell, kCell);
    bool based = false;
    int index = 0;
    for (const RecipeLine& line : section->lines) {
        if (line.key == "base") {
            // Each base replaces the canvas whole, so draws before a later base are lost. A name
            // with its own section in hub is made from hub, otherwise from textures.
            c = makeTexture(hub.find(line.value) != nullptr ? hub : textures, line.value, kCell, kCell);
            based = true;
        } else if (line.key == "draw") {
            const auto [kind, params] = parseCall(line.value, line.where);
            const auto it = draws().find(kind);
            if (it == draws().end()) {
                throw BuildError(line.where.str() + ": unknown drawing '" + kind + "'");
            }
            // The seed mixes the tile name's hash with the draw's 1-based position, so two
            // identical draw lines in one tile differ while every rebuild repeats.
            it->second(c, params, mixSeed(hashName(name), ++index));
        } else {
            throw BuildError(line.where.str() + ": unknown key '" + line.key + "'");
        }
    }
    if (!based) {
        throw BuildError(section->where.str() + ": missing 'base'");
    }
    return c;
}

// A sheet: `pic = N TILE` lines put tile pictures into cells; the other cells are `blank`.
struct Sheet {
    Canvas picture;
    std::array<bool, kPictures> drawn{};
};

// Two passes: the first finds the blank colour (the last blank line wins, else opaque black) so
// the canvas can be filled before any cell; the second draws each pic.
Sheet makeSheet(const RecipeFile& hub, const RecipeFile& textures, const RecipeSection& section) {
    Sheet sheet;
    Rgba blank{0, 0, 0, 1};
    for (const RecipeLine& line : section.lines) {
        if (line.key == "blank") {
            blank = parseColor(line.value, line.where);
        }
    }
    sheet.picture = Canvas(kCell * kAcross, kCell * kAcross, blank);
    for (const RecipeLine& line : section.lines) {
        if (line.key == "blank") {
            continue;
        }
        if (line.key != "pic") {
            throw BuildError(line.where.str() + ": unknown key '" + line.key + "'");
        }
        std::istringstream words(line.value);
        int number = -1;
        std::string tile;
        // Both words must parse and the number must lie in 0..255.
        if (!(words >> number >> tile) || number < 0 || number >= kPictures) {
            throw BuildError(line.where.str() + ": expected 'pic = NUMBER TILE' with NUMBER 0..255");
        }
        // Each cell once; drawn also tells encodeMap which pictures exist.
        if (sheet.drawn[number]) {
            throw BuildError(line.where.str() + ": picture " + std::to_string(number) + " drawn twice");
        }
        sheet.drawn[number] = true;
        Canvas cell = makeTile(hub, textures, tile);
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                // Fixed-map tiles are drawn without transparency.
                sheet.picture.at((number % kAcross) * kCell + x, (number / kAcross) * kCell + y) =
                    withAlpha(cell.at(x, y), 1);
            }
        }
    }
    return sheet;
}

// ---------------------------------------------------------------------------------------------
// Map sources.

struct LegendEntry {
    int picture = 0;
    bool wall = false;
};

// Once readMapSource returns, sheet is set and rows hold exactly 40 strings of 52 characters, each
// in legend.
struct MapSource {
    std::string sheet;
    std::map<char, LegendEntry> legend;
    std::vector<std::string> rows;
};

std::string trimmed(const std::string& s) {
    // Only spaces and tabs are trimmed; an all-blank line becomes empty.
    const auto b = s.find_first_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

MapSource readMapSource(const std::filesystem::path& path) {
    // Binary mode keeps any CR, so CRLF files are refused instead of leaving a CR at each grid
    // row's end.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw BuildError("cannot read " + path.string());
    }
    MapSource map;
    bool inGrid = false;
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        const Location where{path.string(), ++number};
        if (!raw.empty() && raw.back() == '\r') {
            throw BuildError(where.str() + ": CR line end");
        }
        // From the grid line on, every line is taken raw, untrimmed, as a grid row, so sheet and
        // legend lines must come first and each grid character must already be in the legend.
        if (inGrid) {
            // After 40 rows only blank lines may follow.
            if (int(map.rows.size()) == kHeight) {
                if (!trimmed(raw).empty()) {
                    throw BuildError(where.str() + ": more than " + std::to_string(kHeight) + " grid rows");
                }
                continue;
            }
            if (int(raw.size()) != kWidth) {
                throw BuildError(where.str() + ": grid row " + std::to_string(map.rows.size()) + " has " +
                                 std::to_string(raw.size()) + " characters, not " + std::to_string(kWidth));
            }
            for (int x = 0; x < kWidth; ++x) {
                if (map.legend.count(raw[x]) == 0) {
                    throw BuildError(where.str() + ": '" + std::string(1, raw[x]) + "' at x " + std::to_string(x) +
                                     " is not in the legend");
                }
            }
            map.rows.push_back(raw);
            continue;
        }
        const std::string line = trimmed(raw);
        // Blank lines and lines starting with # or ; are skipped outside the grid.
        if (line.empty() || line[0] == '#' || line[0] == ';') {
            continue;
        }
        if (line == "grid") {
            inGrid = true;
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            throw BuildError(where.str() + ": expected 'sheet = NAME', 'legend C = PICTURE floor|wall' or 'grid'");
        }
        const std::string key = trimmed(line.substr(0, eq)), value = trimmed(line.substr(eq + 1));
        if (key == "sheet") {
            // Printable ASCII without spaces, at most 16 so it fits the padded name field; a later
            // sheet line replaces an earlier one.
            if (value.empty() || value.size() > kSheetNameBytes ||
                std::any_of(value.begin(), value.end(), [](char ch) { return ch <= ' ' || ch > '~'; })) {
                throw BuildError(where.str() + ": the sheet name must be 1..16 printable ASCII characters");
            }
            map.sheet = value;
        } else if (key.size() == 8 && key.compare(0, 7, "legend ") == 0 && key[7] > ' ' && key[7] <= '~') {
            std::istringstream words(value);
            int picture = -1;
            std::string pass;
            // Words after floor or wall are ignored, which leaves room for a note.
            if (!(words >> picture >> pass) || (pass != "floor" && pass != "wall")) {
                throw BuildError(where.str() + ": expected 'legend C = PICTURE floor|wall'");
            }
            if (picture < 0 || picture >= kPictures) {
                throw BuildError(where.str() + ": picture " + std::to_string(picture) + " is outside 0..255");
            }
            // A character may be defined only once.
            if (!map.legend.emplace(key[7], LegendEntry{picture, pass == "wall"}).second) {
                throw BuildError(where.str() + ": '" + std::string(1, key[7]) + "' is already in the legend");
            }
        } else {
            throw BuildError(where.str() + ": unknown key '" + key + "'");
        }
    }
    if (map.sheet.empty()) {
        throw BuildError(path.string() + ": missing 'sheet'");
    }
    if (int(map.rows.size()) != kHeight) {
        throw BuildError(path.string() + ": " + std::to_string(map.rows.size()) + " grid rows, not " +
                         std::to_string(kHeight));
    }
    return map;
}

// Passability belongs to the picture, so two legend entries sharing a picture must agree.
std::vector<std::uint8_t> encodeMap(const MapSource& map, const std::filesystem::path& path, const Sheet& sheet) {
    // Zero-filled, so the first 16 bytes and the unused tail of the name stay 0.
    std::vector<std::uint8_t> bytes(kMapBytes, 0);
    std::copy(map.sheet.begin(), map.sheet.end(), bytes.begin() + 16);
    std::array<int, kPictures> pass;
    // -1 marks a picture no legend entry uses, 0 floor, 1 wall.
    pass.fill(-1);
    for (const auto& [ch, entry] : map.legend) {
        // Two characters mapped to one picture must agree, since passability is stored per
        // picture.
        if (pass[entry.picture] >= 0 && pass[entry.picture] != int(entry.wall)) {
            throw BuildError(path.string() + ": picture " + std::to_string(entry.picture) +
                             " is both floor and wall in the legend");
        }
        // A legend picture must have a tile on the sheet, even if no grid cell uses that
        // character.
        if (!sheet.drawn[entry.picture]) {
            throw BuildError(path.string() + ": the legend uses picture " + std::to_string(entry.picture) +
                             ", which sheet " + map.sheet + " does not draw");
        }
        pass[entry.picture] = int(entry.wall);
    }
    for (int k = 0; k < kPictures; ++k) {
        // Offset 32 + k; only pictures a legend marks floor get 0.
        bytes[32 + k] = pass[k] == 0 ? 0 : 1; // pictures no map uses stay wall
    }
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Row-major from offset 288: x 3, y 2 goes to 288 + 104 + 3 = 395. at finds every
            // character, since readMapSource checked each against the legend.
            bytes[288 + kWidth * y + x] = std::uint8_t(map.legend.at(map.rows[y][x]).picture);
        }
    }
    return bytes;
}

} // namespace

void buildFixedMaps(const std::filesystem::path& content, OutputDir& out) {
    // Both recipe files are loaded once and shared by every sheet.
    const RecipeFile hub = RecipeFile::load(content / "art" / "hubtiles.txt");
    const RecipeFile textures = RecipeFile::load(content / "art" / "textures.txt");
    std::vector<std::filesystem::path> sources;
    for (const auto& entry : std::filesystem::directory_iterator(content / "maps")) {
        if (entry.path().extension() == ".txt") {
            sources.push_back(entry.path());
        }
    }
    // Sorted so maps are read, checked and written in a fixed order, since directory order is
    // unspecified.
    std::sort(sources.begin(), sources.end());
    std::vector<MapSource> maps;
    for (const auto& path : sources) {
        // A bad source throws before any sheet is drawn.
        maps.push_back(readMapSource(path));
    }
    std::map<std::string, Sheet> sheets;
    for (const RecipeSection& section : hub.sections()) {
        // Every `sheet NAME` section is drawn and later written, used by a map or not.
        if (section.name.compare(0, 6, "sheet ") == 0) {
            sheets[section.name.substr(6)] = makeSheet(hub, textures, section);
        }
    }
    // Everything is checked before anything is written.
    std::vector<std::vector<std::uint8_t>> encoded;
    for (std::size_t i = 0; i < maps.size(); ++i) {
        // The map's sheet name must match the section name exactly.
        const auto sheet = sheets.find(maps[i].sheet);
        if (sheet == sheets.end()) {
            throw BuildError(sources[i].string() + ": sheet " + maps[i].sheet + " has no [sheet " + maps[i].sheet +
                             "] in " + hub.name());
        }
        encoded.push_back(encodeMap(maps[i], sources[i], sheet->second));
    }
    for (const auto& [name, sheet] : sheets) {
        // Written under the bare sheet name the .map stores, with no extension added.
        out.write("vesk/" + name, encodeTga(sheet.picture));
    }
    for (std::size_t i = 0; i < maps.size(); ++i) {
        out.write("vesk/" + sources[i].stem().string() + ".map", encoded[i]);
    }
}
