/*
 * Prepares the look blocks that the figure generator reads. dressedLook puts a named player's
 * block ahead of a single's own lines. styleAtScale appends a size to the figure style.
 * Looks::find resolves a name by searching players, then singles, then people, and caches each
 * look it reads, so a name found in several files takes the earliest source.
 */
#include "character_looks.h"

#include "build_error.h"

#include <cstdio>

namespace {

bool sheetOnly(const std::string& key) { return key == "player" || key == "cell" || key == "scale"; }

} // namespace

RecipeSection dressedLook(const RecipeSection& single, const RecipeFile& players) {
    RecipeSection look;
    look.name = single.name;
    look.where = single.where;
    const Params p = single.params();
    if (p.has("player")) {
        const std::string name = p.text("player");
        const RecipeSection* player = players.find(name);
        // The block named "figure" is the style, not a player, so naming it is refused the same
        // way as a missing name.
        if (player == nullptr || name == "figure") {
            throw BuildError(p.where("player").str() + ": no player '" + name + "' in " + players.name());
        }
        for (const RecipeLine& line : player->lines) {
            // The player's own sheet names are not the single's.
            if (line.key != "file" && line.key != "npc") {
                look.lines.push_back(line);
            }
        }
    }
    // The single's lines are appended after the player's, so its own settings follow the ones they
    // change.
    for (const RecipeLine& line : single.lines) {
        if (!sheetOnly(line.key)) {
            look.lines.push_back(line);
        }
    }
    return look;
}

RecipeSection styleAtScale(const RecipeSection& style, double scale, const Location& where) {
    RecipeSection scaled = style;
    char text[32];
    // "%g" writes the shortest form of the number, for example 2 becomes "2" and 1.5 becomes
    // "1.5".
    std::snprintf(text, sizeof text, "%g", scale);
    scaled.lines.push_back({"scale", text, where});
    return scaled;
}

Looks::Looks(const std::filesystem::path& art)
    : players_(RecipeFile::load(art / "players.txt")), singles_(RecipeFile::load(art / "characters.txt")),
      people_(RecipeFile::load(art / "people.txt")), reader_(players_.section("figure")) {}

const Look& Looks::find(const std::string& name, const Location& where) {
    // operator[] inserts an empty pointer on the first lookup; if no file has the name, the throw
    // leaves it empty and a later call searches again.
    auto& look = cache_[name];
    if (!look) {
        if (const RecipeSection* p = players_.find(name); p != nullptr && name != "figure") {
            look = reader_.read(*p);
        } else if (const RecipeSection* s = singles_.find(name)) {
            look = reader_.read(dressedLook(*s, players_));
        } else if (const RecipeSection* q = people_.find(name)) {
            look = reader_.read(dressedLook(*q, players_));
        } else {
            throw BuildError(where.str() + ": nobody called '" + name + "' in " + players_.name() + ", " +
                             singles_.name() + " or " + people_.name());
        }
    }
    return *look;
}
