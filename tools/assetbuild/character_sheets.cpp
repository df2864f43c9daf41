#include "character_sheets.h"

#include "build_error.h"

namespace {

constexpr int kFrame = FigureMaker::kCell;

// Whether anything visible lies outside columns x0..x1 or touches the frame's top or bottom row.
bool spills(const Canvas& frame, int x0, int x1) {
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const bool inside = x >= x0 && x <= x1 && y > 0 && y < frame.height() - 1;
            if (!inside && frame.at(x, y).a >= 0.5f / 255) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

Canvas makeCharacterSheet(const FigureMaker& maker, const Look& look, int cellWidth, const std::string& name) {
    if (cellWidth < 16 || cellWidth > kFrame) {
        throw BuildError(name + ": cells must be 16 to 64 pixels wide");
    }
    const int margin = (kFrame - cellWidth) / 2;
    Canvas sheet(3 * cellWidth, 4 * kFrame);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Canvas frame = maker.draw(look, 2 * row, column);
            // The cell's own edge columns stay clear, so a figure never bleeds into its neighbour.
            if (spills(frame, margin + 1, margin + cellWidth - 2)) {
                throw BuildError(name + ": the figure facing " + std::to_string(2 * row) + ", frame " +
                                 std::to_string(column) + ", does not fit a " + std::to_string(cellWidth) +
                                 " x 64 cell");
            }
            sheet.copy(frame, margin, 0, cellWidth, kFrame, column * cellWidth, row * kFrame);
        }
    }
    return sheet;
}
