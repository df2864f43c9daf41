/*
 * Lays out the frames FigureMaker draws into sprite sheets. makeWalkingSheet keeps all eight
 * directions at full cell size. makeSingleSheet keeps every other direction and crops each frame
 * to its middle 48 columns. Each frame is checked by spills before it is copied in, and a visible
 * pixel outside the kept area stops the build with a BuildError naming the sheet, direction and
 * frame.
 */
#include "player_sheets.h"

#include "build_error.h"

#include <string>

namespace {

constexpr int kCell = FigureMaker::kCell;

// Whether any pixel that shows once written lies outside the rectangle x0..x1 (inclusive), y0..y1.
bool spills(const Canvas& frame, int x0, int y0, int x1, int y1) {
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            // The threshold counts a pixel once its alpha reaches half of one byte step, so faint
            // alpha below 0.5/255 does not count as visible.
            if ((x < x0 || x > x1 || y < y0 || y > y1) && frame.at(x, y).a >= 0.5f / 255) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

Canvas makeWalkingSheet(const FigureMaker& maker, const Look& look, const std::string& name) {
    Canvas sheet(3 * kCell, 8 * kCell);
    for (int direction = 0; direction < 8; ++direction) {
        for (int column = 0; column < 3; ++column) {
            const Canvas frame = maker.draw(look, direction, column);
            // A figure touching its cell's edge would be cut off, or bleed into its neighbour.
            if (spills(frame, 1, 1, kCell - 2, kCell - 2)) {
                throw BuildError(name + ": the figure facing " + std::to_string(direction) + ", frame " +
                                 std::to_string(column) + ", reaches the edge of its 64 x 64 cell");
            }
            // Frame (direction, column) lands at x = column * kCell, y = direction * kCell.
            sheet.copy(frame, 0, 0, kCell, kCell, column * kCell, direction * kCell);
        }
    }
    return sheet;
}

Canvas makeSingleSheet(const FigureMaker& maker, const Look& look, const std::string& name) {
    // kMargin centres the kept strip; with a 64-pixel cell it is 8, keeping columns 8..55.
    constexpr int kWidth = 48, kMargin = (kCell - kWidth) / 2;
    Canvas sheet(3 * kWidth, 4 * kCell);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            // 2 * row picks directions 0, 2, 4 and 6, skipping the diagonals.
            const Canvas frame = maker.draw(look, 2 * row, column);
            if (spills(frame, kMargin, 0, kMargin + kWidth - 1, kCell - 1)) {
                throw BuildError(name + ": the figure facing " + std::to_string(2 * row) + ", frame " +
                                 std::to_string(column) + ", is wider than a 48-pixel cell");
            }
            sheet.copy(frame, kMargin, 0, kWidth, kCell, column * kWidth, row * kCell);
        }
    }
    return sheet;
}
