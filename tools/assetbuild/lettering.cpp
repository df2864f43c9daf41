/*
 * Renders a line of text as a shaded picture with an optional outline and glow, taking its style
 * from recipe parameters. read pulls one family of prefixed keys and rejects sizes outside its
 * ranges. keys lists the same key names, so a caller can hand them to allowKeys. draw paints white
 * text into a scratch canvas, crops it to the ink, recolours it with a top-to-bottom gradient,
 * then adds the outline and glow. fitting calls draw again and again at smaller sizes until every
 * given text fits a width.
 */
#include "lettering.h"

#include "build_error.h"
#include "shapes.h"
#include "text.h"

#include <algorithm>
#include <cmath>

namespace {

// Counts code points by skipping UTF-8 continuation bytes (10xxxxxx). A two-byte "é" counts as 1.
int codepoints(const std::string& utf8) {
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

} // namespace

Lettering Lettering::read(const Params& p, const std::string& prefix) {
    Lettering l;
    l.font = p.text(prefix + "font");
    l.size = p.integer(prefix + "size", 16);
    l.top = p.color(prefix + "top");
    l.bottom = p.color(prefix + "bottom", l.top);
    l.outline = p.color(prefix + "outline", {});
    l.outlineWidth = float(p.number(prefix + "outlinewidth", 0));
    l.glow = p.color(prefix + "glow", {});
    l.glowWidth = float(p.number(prefix + "glowwidth", 0));
    // The message points at the size key's place even when the outline or glow width is the value
    // out of range.
    if (l.size < 6 || l.size > 200 || l.outlineWidth < 0 || l.outlineWidth > 8 || l.glowWidth < 0 || l.glowWidth > 16) {
        throw BuildError(p.where(prefix + "size").str() + ": size 6..200, outline 0..8 and glow 0..16 pixels");
    }
    return l;
}

void Lettering::keys(std::vector<std::string>& out, const std::string& prefix) {
    for (const char* k : {"font", "size", "top", "bottom", "outline", "outlinewidth", "glow", "glowwidth"}) {
        out.push_back(prefix + k);
    }
}

Canvas Lettering::draw(const std::string& utf8) const {
    // Drawn white into a scratch picture roomy enough for any line, then cropped to its ink.
    const int pad = static_cast<int>(std::ceil(outlineWidth + glowWidth)) + 2;
    // Allows one em per code point plus two spare ems. For size 16, three code points and pad 2,
    // the scratch is 16*5+4 = 84 by 36.
    Canvas scratch(size * (codepoints(utf8) + 2) + 2 * pad, size * 2 + 2 * pad);
    drawTextCentred(scratch, font, size, utf8, scratch.width() / 2.0f, scratch.height() / 2.0f, {1, 1, 1, 1});
    // The box starts inverted, so the first inked pixel sets it. If x1 is still -1 afterwards,
    // nothing was drawn.
    int x0 = scratch.width(), y0 = scratch.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < scratch.height(); ++y) {
        for (int x = 0; x < scratch.width(); ++x) {
            if (scratch.at(x, y).a > 0) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {
        throw BuildError("'" + utf8 + "' draws nothing with " + font);
    }
    Canvas c(x1 - x0 + 1 + 2 * pad, y1 - y0 + 1 + 2 * pad);
    const float h = float(y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y) {
        // The gradient is sampled at each row's centre over the ink height only. For 10 inked
        // rows, the first row is 5% of the way from top to bottom.
        const Rgba colour = lerp(top, bottom, clamp01((y - y0 + 0.5f) / h));
        for (int x = x0; x <= x1; ++x) {
            // The scratch alpha scales the gradient colour's own alpha, which keeps the
            // anti-aliased edges.
            c.at(x - x0 + pad, y - y0 + pad) = withAlpha(colour, colour.a * scratch.at(x, y).a);
        }
    }
    if (outlineWidth > 0) {
        outlineWide(c, outline, outlineWidth);
    }
    if (glowWidth > 0) {
        // The halo is made first and the letters are drawn over it at offset 0,0. The halo canvas
        // is returned in place of c.
        Canvas lit = glowAround(c, glow, c.height(), static_cast<int>(std::lround(glowWidth)));
        lit.draw(c, 0, 0);
        return lit;
    }
    return c;
}

Lettering Lettering::fitting(std::initializer_list<std::string> texts, int width) const {
    Lettering l = *this;
    // Tries sizes from the current one down to 7, redrawing every text at each step. The first
    // size at which all texts fit is returned.
    for (; l.size > 6; --l.size) {
        if (std::all_of(texts.begin(), texts.end(), [&](const std::string& t) { return l.draw(t).width() <= width; })) {
            return l;
        }
    }
    throw BuildError("the words do not fit in " + std::to_string(width) + " pixels");
}

void drawCentred(Canvas& target, const Canvas& picture, float cx, float cy) {
    // Rounds the top-left corner to the nearest pixel. For cx 10 and a width of 5, the left edge
    // is lround(7.5) = 8.
    target.draw(picture, static_cast<int>(std::lround(cx - picture.width() / 2.0f)),
                static_cast<int>(std::lround(cy - picture.height() / 2.0f)));
}

void allowKeys(const RecipeSection& block, const std::vector<std::string>& keys) {
    for (const RecipeLine& line : block.lines) {
        // Linear search per line. A key must match an allowed name exactly, including its prefix.
        if (std::find(keys.begin(), keys.end(), line.key) == keys.end()) {
            throw BuildError(line.where.str() + ": unknown key '" + line.key + "'");
        }
    }
}
