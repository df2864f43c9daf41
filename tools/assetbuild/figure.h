#pragma once

#include "canvas.h"
#include "recipe.h"

#include <memory>

struct Look;

// The walking figures of the playable characters. One generator builds every character from body
// parts a recipe chooses (hair, hat, clothes, held items, colours), poses it for a walking frame,
// turns it to face one of the eight directions and draws it, so all 24 frames of a sheet agree.
class FigureMaker {
public:
    // `style` holds what all figures share: outline, ink, shadow and the view.
    explicit FigureMaker(const RecipeSection& style);

    // Reads and checks one character's block.
    std::shared_ptr<const Look> read(const RecipeSection& character) const;

    // A 64 x 64 cell: the figure facing `direction` (0 right, then clockwise in eighths) in walking
    // frame `column` (0 and 2 stepping, 1 standing), feet near the bottom, centred across.
    Canvas draw(const Look& look, int direction, int column) const;

    static constexpr int kCell = 64;

private:
    Rgba outline_, ink_, shadow_;
    float scale_, pitch_;
};
