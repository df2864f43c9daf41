#pragma once

#include "canvas.h"
#include "character_looks.h"
#include "figure.h"
#include "recipe.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

// The game's people and monsters drawn at any size, for the pictures that show them larger than
// their sheets do (the title's flyers, the ending's slides). They are built by the same generators
// from the same recipes as their sheets, so they look as they walk.
class Cast {
public:
    explicit Cast(const std::filesystem::path& art);

    // A person from players.txt, characters.txt or people.txt, standing (`column` 1) or in a step
    // (0, 2), facing `direction` (0 right, then clockwise in eighths), `unit` pixels per unit of the
    // body (the sheets use 1.1). The picture is as small as holds the figure; `foot` is where the
    // point it stands on shows.
    struct Drawn {
        Canvas picture;
        float footX = 0, footY = 0;
    };
    Drawn person(const std::string& name, float unit, int direction, int column, const Location& where);

    // A monster variant of monsters.txt named `block/label` (e.g. `keseran/pasaran`), drawn the same way.
    Drawn monster(const std::string& name, float unit, int direction, int column, const Location& where);

private:
    Looks people_;
    RecipeFile monsters_;
    Rgba outline_, ink_;
    float pitch_ = 0;
};
