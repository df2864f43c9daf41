// The single characters met in the dungeons and the last boss, drawn by the same figure generator
// as the playable characters, from content/art/characters.txt.
#include "build_error.h"
#include "character_looks.h"
#include "character_sheets.h"
#include "families.h"
#include "figure.h"
#include "tga.h"

#include <map>
#include <memory>
#include <set>

void buildCharacterArt(const std::filesystem::path& content, OutputDir& out) {
    const RecipeFile players = RecipeFile::load(content / "art" / "players.txt");
    const RecipeFile singles = RecipeFile::load(content / "art" / "characters.txt");
    const RecipeSection& style = players.section("figure");
    // One generator per figure size; nearly everyone shares the players' own.
    std::map<double, std::unique_ptr<FigureMaker>> makers;
    std::set<std::string> files;
    for (const RecipeSection& section : singles.sections()) {
        const Params p = section.params();
        const std::string file = p.text("file");
        if (!files.insert(file).second) {
            throw BuildError(p.where("file").str() + ": " + file + " is made by another block too");
        }
        if (file.size() < 5 || file.compare(file.size() - 4, 4, ".tga") != 0) {
            throw BuildError(p.where("file").str() + ": a single's sheet is a .tga");
        }
        const double scale = p.number("scale", style.params().number("scale"));
        auto& maker = makers[scale];
        if (!maker) {
            maker = std::make_unique<FigureMaker>(styleAtScale(style, scale, p.where("scale")));
        }
        const auto look = maker->read(dressedLook(section, players));
        const int cell = p.integer("cell", 48);
        out.write("vesk/" + file, encodeTga(makeCharacterSheet(*maker, *look, cell, section.name)));
    }
}
