#include "tileset.h"

#include "build_error.h"
#include "noise.h"
#include "rng.h"
#include "texture.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

// How the pieces join: a wall-top quarter is always drawn from the same quarter of one piece, picked
// by which of the three tiles around that tile corner are floor. Every piece below is painted as a
// function of the exact distance from each pixel to the floor tiles it implies. Within a quarter that
// distance depends only on the three tiles the game looked at (as long as the bands stay under half a
// tile), so a quarter of one piece meets a quarter of any other exactly as one painting would.

namespace {

constexpr int kCellsAcross = 3;

// How far (in pixels) anything painted for one neighbour may reach into a wall tile. A quarter
// only knows the tiles around its own corner, so nothing may cross the middle of the tile (24),
// less a margin for anti-aliasing.
constexpr float kMaxReach = 23;

// Floor neighbours of the tile, as (dx, dy) offsets.
using Mask = std::vector<std::pair<int, int>>;

struct Piece {
    int cell;
    Mask floors;
};

// Edge pieces have floor on one side; the convex piece is used only where both sides of a corner
// are open (so floor on every side paints each of its quarters right); the concave piece has floor
// only on the diagonals.
const std::array<Piece, 7> kPieces = {{
    {10, {}},
    {7, {{0, -1}}},
    {9, {{-1, 0}}},
    {11, {{1, 0}}},
    {13, {{0, 1}}},
    {3, {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}},
    {5, {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}},
}};

struct Rect {
    float x0, y0, x1, y1;
};

// Signed distance from a point to a rectangle: negative inside.
float rectDistance(const Rect& r, float px, float py) {
    const float dx = std::max(r.x0 - px, px - r.x1), dy = std::max(r.y0 - py, py - r.y1);
    if (dx <= 0 && dy <= 0) {
        return std::max(dx, dy);
    }
    return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
}

// Floor tiles of a mask, each grown upward by `up` and downward by `down` pixels.
std::vector<Rect> floorRects(const Mask& m, float up, float down) {
    std::vector<Rect> out;
    for (const auto& [dx, dy] : m) {
        out.push_back(
            {float(dx * kTile), float(dy * kTile) - up, float(dx * kTile + kTile), float(dy * kTile + kTile) + down});
    }
    return out;
}

float nearest(const std::vector<Rect>& rects, float px, float py) {
    float d = 1e9f;
    for (const Rect& r : rects) {
        d = std::min(d, rectDistance(r, px, py));
    }
    return d;
}

// Wall is higher than the floor (walls, rocks, canopy) or lower (floating ground, banks over liquid).
enum class Style { Raised, Sunken };

struct SetLook {
    int index = 0;
    Style style = Style::Raised;
    Canvas floor, top, face, cliff, backing;
    bool hasBacking = false;
    Rgba outline, shore;
    float outlineWidth = 1.5f;
    float bevel = 0.25f, bevelWidth = 4;
    float faceStrip = 0;
    float faceTop = 1.0f, faceBottom = 0.7f;
    float rim = 10;
    float lip = 4, cliffHeight = 14, jag = 0, shoreWidth = 0;
    std::vector<float> jagAt; // extra cliff depth per column
};

Rgba brighten(Rgba c, float k) { return lerp(c, {1, 1, 1, c.a}, clamp01(k)); }

// The surface of a raised wall at distance `edge` from the floor (or its face).
Rgba raisedTop(const SetLook& s, int x, int y, float edge) {
    Rgba c = s.top.at(x, y);
    if (edge > s.outlineWidth) {
        c = brighten(c, s.bevel * std::max(0.0f, 1 - (edge - s.outlineWidth) / s.bevelWidth));
    }
    return over(c, s.outline, clamp01(s.outlineWidth - edge + 0.5f));
}

// The wall face at `height` pixels above the floor it stands on, out of `full`.
Rgba raisedFace(const SetLook& s, int x, int y, float height, float full) {
    const float k = s.faceBottom + (s.faceTop - s.faceBottom) * clamp01(height / full);
    Rgba c = shade(s.face.at(x, y), k);
    // Contact shadow where the face meets the ground.
    return over(c, s.outline, 0.6f * clamp01(2.0f - height));
}

Rgba raisedPiece(const SetLook& s, const Mask& m, int x, int y) {
    const float px = x + 0.5f, py = y + 0.5f;
    // The top ends where the floor begins or, above a floor, where the strip of face begins.
    const float toEdge = nearest(floorRects(m, s.faceStrip, 0), px, py);
    Rgba c = raisedTop(s, x, y, std::max(toEdge, 0.0f));
    if (s.faceStrip > 0) {
        // The face strip stands on the floor below, so its height is counted from the tile's bottom.
        const float cover = clamp01(0.5f - toEdge);
        if (cover > 0) {
            c = over(c, raisedFace(s, x, y, kTile - py, s.faceStrip), cover);
        }
    }
    return c;
}

Rgba sunkenPiece(const SetLook& s, const Mask& m, int x, int y) {
    const float px = x + 0.5f, py = y + 0.5f;
    const float toFloor = nearest(floorRects(m, 0, 0), px, py);
    const float toCliff = nearest(floorRects(m, 0, s.cliffHeight + s.jagAt[x]), px, py);
    Rgba c = s.hasBacking ? s.backing.at(x, y) : Rgba{};
    if (s.shoreWidth > 0) {
        const float out = toCliff - s.lip;
        c = over(c, s.shore, clamp01(1 - out / s.shoreWidth) * clamp01(out + 0.5f));
    }
    // The cliff hangs from the floor's edge: lit at the top, darkening as it goes down.
    const float cliffInside = s.lip - toCliff;
    if (cliffInside > -0.5f) {
        const float depth = clamp01(py / (s.cliffHeight + s.lip + s.jagAt[x]));
        Rgba cliff = shade(s.cliff.at(x, y), 1.0f - 0.45f * depth);
        cliff = over(cliff, s.outline, clamp01(s.outlineWidth - cliffInside + 0.5f));
        c = over(c, cliff, clamp01(cliffInside + 0.5f));
    }
    // The lip continues the ground itself a few pixels past the tile edge, rounding it off.
    const float lipInside = s.lip - toFloor;
    if (lipInside > -0.5f) {
        Rgba lip = shade(s.floor.at(x, y), 1.0f - 0.12f * clamp01(toFloor / s.lip));
        lip = over(lip, s.outline, clamp01(s.outlineWidth - lipInside + 0.5f));
        c = over(c, lip, clamp01(lipInside + 0.5f));
    }
    return c;
}

// Cell 1: a whole tile of wall face (on sunken sets, a whole tile of cliff).
Rgba faceCell(const SetLook& s, int x, int y) {
    if (s.style == Style::Sunken) {
        return shade(s.cliff.at(x, y), 1.0f - 0.35f * (y + 0.5f) / kTile);
    }
    return raisedFace(s, x, y, kTile - (y + 0.5f), kTile);
}

// Cell 0: drawn over a face whose tile above is floor; the thin top of a one-tile wall.
Rgba rimCell(const SetLook& s, int x, int y) {
    const float py = y + 0.5f;
    if (s.style == Style::Sunken) {
        const float inside = s.lip - py;
        return inside > -0.5f ? over(s.floor.at(x, y), s.outline, clamp01(s.outlineWidth - inside + 0.5f)) : Rgba{};
    }
    if (py > s.rim + 0.5f) {
        return {};
    }
    const Rgba c = raisedTop(s, x, y, std::min(py, s.rim - py));
    return withAlpha(c, clamp01(s.rim - py + 0.5f));
}

SetLook readSet(const RecipeSection& section, const RecipeFile& textures, int index) {
    const Params p = section.params();
    p.allowOnly({"theme",   "style",        "floor",       "top",        "face",      "cliff",     "backing",
                 "outline", "outlinewidth", "bevel",       "bevelwidth", "facestrip", "facetop",   "facebottom",
                 "rim",     "lip",          "cliffheight", "jag",        "shore",     "shorewidth"});
    SetLook s;
    s.index = index;
    const std::string style = p.text("style");
    if (style != "raised" && style != "sunken") {
        throw BuildError(p.where("style").str() + ": style must be 'raised' or 'sunken'");
    }
    s.style = style == "raised" ? Style::Raised : Style::Sunken;
    s.floor = makeTexture(textures, p.text("floor"), kTile, kTile);
    s.outline = p.color("outline");
    s.outlineWidth = float(p.number("outlinewidth", 1.5));
    s.bevel = float(p.number("bevel", 0.25));
    s.bevelWidth = float(p.number("bevelwidth", 4));
    s.rim = float(p.number("rim", 10));
    if (s.style == Style::Raised) {
        s.top = makeTexture(textures, p.text("top"), kTile, kTile);
        s.face = makeTexture(textures, p.text("face"), kTile, kTile);
        s.faceStrip = float(p.number("facestrip", 0));
        s.faceTop = float(p.number("facetop", 1.0));
        s.faceBottom = float(p.number("facebottom", 0.7));
        if (s.faceStrip + s.outlineWidth + s.bevelWidth > kMaxReach) {
            throw BuildError(section.where.str() + ": facestrip + outlinewidth + bevelwidth must stay within " +
                             std::to_string(int(kMaxReach)) + ", or quarters stop joining");
        }
    } else {
        s.cliff = makeTexture(textures, p.text("cliff"), kTile, kTile);
        s.hasBacking = p.has("backing");
        if (s.hasBacking) {
            s.backing = makeTexture(textures, p.text("backing"), kTile, kTile);
        }
        s.lip = float(p.number("lip", 4));
        s.cliffHeight = float(p.number("cliffheight", 14));
        s.jag = float(p.number("jag", 0));
        s.shore = p.color("shore", {1, 1, 1, 0});
        s.shoreWidth = float(p.number("shorewidth", 0));
        if (s.lip + s.cliffHeight + s.jag + s.shoreWidth > kMaxReach || s.lip + s.outlineWidth > kMaxReach) {
            throw BuildError(section.where.str() + ": lip + cliffheight + jag + shorewidth must stay within " +
                             std::to_string(int(kMaxReach)) + ", or quarters stop joining");
        }
    }
    // The ragged bottom of a cliff depends on the column only, so it repeats from tile to tile.
    const PeriodicNoise ragged(mixSeed(hashName(section.name), 7), kTile, 1, 12, 1, 2);
    for (int x = 0; x < kTile; ++x) {
        s.jagAt.push_back(s.jag * ragged.at(x + 0.5f, 0.5f));
    }
    return s;
}

void paintCell(Canvas& sheet, int set, int cell, const std::function<Rgba(int, int)>& paint) {
    const int ox = (set % kSetsPerBand) * kCellsAcross * kTile + (cell % kCellsAcross) * kTile;
    const int oy = (set / kSetsPerBand) * 5 * kTile + (cell / kCellsAcross) * kTile;
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            sheet.at(ox + x, oy + y) = paint(x, y);
        }
    }
}

void paintSet(Canvas& sheet, const SetLook& s) {
    paintCell(sheet, s.index, 2, [&](int x, int y) { return s.floor.at(x, y); });
    paintCell(sheet, s.index, 1, [&](int x, int y) { return faceCell(s, x, y); });
    paintCell(sheet, s.index, 0, [&](int x, int y) { return rimCell(s, x, y); });
    for (const Piece& piece : kPieces) {
        paintCell(sheet, s.index, piece.cell, [&](int x, int y) {
            return s.style == Style::Raised ? raisedPiece(s, piece.floors, x, y) : sunkenPiece(s, piece.floors, x, y);
        });
    }
}

} // namespace

Canvas makeTileSheet(const RecipeFile& sets, const RecipeFile& textures) {
    Canvas sheet(kSetsPerBand * kCellsAcross * kTile, (kTileSets / kSetsPerBand) * 5 * kTile);
    for (int t = 0; t < kTileSets; ++t) {
        const std::string name = "set " + std::to_string(t);
        paintSet(sheet, readSet(sets.section(name), textures, t));
    }
    return sheet;
}
