#pragma once

#include "figure.h"
#include "recipe.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

// A single character's block, made ready for the figure generator: when it names a `player`, that
// player's block from players.txt comes first and its own lines change it, so a playable person
// met in the dungeons is dressed exactly as on the walking sheet unless the block says otherwise.
// The keys only the single sheets use (`player`, `cell`, `scale`) are left out.
RecipeSection dressedLook(const RecipeSection& single, const RecipeFile& players);

// The figure style of players.txt with another size: the boss is drawn larger than everyone else.
RecipeSection styleAtScale(const RecipeSection& style, double scale, const Location& where);

// Where the looks of people come from: the playable characters, the singles met in the dungeons
// (the boss among them) and the people met only in talk. Each look is read once.
class Looks {
public:
    explicit Looks(const std::filesystem::path& art);

    // The figure style of players.txt.
    const RecipeSection& figure() const { return players_.section("figure"); }

    const Look& find(const std::string& name, const Location& where);

private:
    RecipeFile players_, singles_, people_;
    FigureMaker reader_;
    std::map<std::string, std::shared_ptr<const Look>> cache_;
};
