/*
 * Cuts the skin picture into five bands of window pieces and paints nine-piece frames from band 0.
 * The corners keep their own 16-pixel size, the edges stretch along their side and the centre
 * stretches to fill.
 */
#include "story/window.h"

namespace vesk {

namespace {
constexpr int kBandHeight = 96;
}

CWindow::CWindow(Graphics& gfx) {
    Image skin = gfx.load("skin\\skin.tga");
    for (int k = 0; k < kBands; ++k) {
        Band& band = bands[k];
        // Band k starts 96 pixels lower per band. Its 3 by 3 pieces take the first 48 columns, the
        // two marks sit one above the other at x 48, and the 96-pixel emblem sits at x 64.
        int top = kBandHeight * k;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                band.pieces[r * 3 + c] = skin.part(kPiece * c, top + kPiece * r, kPiece, kPiece);
        band.cursorMark = skin.part(48, top, kPiece, kPiece);
        band.nextMark = skin.part(48, top + kPiece, kPiece, kPiece);
        band.windowEmblem = skin.part(64, top, 96, 96);
    }
    // The cut pieces keep the picture alive; nothing else of it is kept.
}

void CWindow::drawFrame(Graphics& gfx, int x, int y, int w, int h) const {
    const auto& p = bands[0].pieces;
    const int e = kPiece;
    auto stretch = [&](const Image& piece, int x1, int y1, int x2, int y2) {
        gfx.drawQuad(piece, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                     static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2), static_cast<float>(x1),
                     static_cast<float>(y2), true);
    };
    gfx.draw(p[0], x, y, true);
    gfx.draw(p[2], x + w - e, y, true);
    gfx.draw(p[6], x, y + h - e, true);
    gfx.draw(p[8], x + w - e, y + h - e, true);
    // Expects w and h of at least 2 × kPiece; smaller, the corners overlap and the stretched
    // pieces get zero or negative size.
    stretch(p[1], x + e, y, x + w - e, y + e);
    stretch(p[7], x + e, y + h - e, x + w - e, y + h);
    stretch(p[3], x, y + e, x + e, y + h - e);
    stretch(p[5], x + w - e, y + e, x + w, y + h - e);
    stretch(p[4], x + e, y + e, x + w - e, y + h - e);
}

} // namespace vesk
