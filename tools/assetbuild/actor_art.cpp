// The actors' pictures: the playable characters' walking sheets, and the marks and overlays drawn
// over and under every actor. Recipes live in content/art/players.txt and content/art/actors.txt.
#include "condition_marks.h"
#include "families.h"
#include "figure.h"
#include "ground_marks.h"
#include "player_marks.h"
#include "player_sheets.h"
#include "png.h"
#include "recipe.h"
#include "status_icons.h"
#include "tga.h"

#include <string>

namespace {

// PNG only when the name is longer than 4 characters and ends in ".png", so "a.png" is PNG and a
// bare ".png" is TGA; every other name is TGA.
std::vector<std::uint8_t> encodeFor(const std::string& file, const Canvas& picture) {
    return file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0 ? encodePng(picture) : encodeTga(picture);
}

} // namespace

// Every section of players.txt except "figure", which configures the shared FigureMaker, yields a
// walking sheet named by its `file` key. An `npc` key adds a single sheet under a second name. A
// fixed set of marks and overlays then comes from named sections of actors.txt.
void buildActorArt(const std::filesystem::path& content, OutputDir& out) {
    const RecipeFile players = RecipeFile::load(content / "art" / "players.txt");
    const FigureMaker maker(players.section("figure"));
    for (const RecipeSection& section : players.sections()) {
        if (section.name == "figure") {
            continue;
        }
        // Each look is read through the same maker, so every sheet follows the "figure" section's
        // settings.
        const auto look = maker.read(section);
        const Params p = section.params();
        const std::string file = p.text("file");
        out.write("vesk/" + file, encodeFor(file, makeWalkingSheet(maker, *look, section.name)));
        if (p.has("npc")) {
            const std::string single = p.text("npc");
            out.write("vesk/" + single, encodeFor(single, makeSingleSheet(maker, *look, section.name)));
        }
    }

    const RecipeFile marks = RecipeFile::load(content / "art" / "actors.txt");
    // These outputs have fixed names, so each picks its encoder directly to match its extension
    // instead of going through encodeFor.
    out.write("vesk/state_ice.tga", encodeTga(makeIceBlock(marks.section("ice"))));
    out.write("vesk/state_zzz.png", encodePng(makeSleepMark(marks.section("zzz"))));
    out.write("vesk/state_chaos.tga", encodeTga(makeChaosMark(marks.section("chaos"))));
    out.write("vesk/state_seal.png", encodePng(makeSealMark(marks.section("seal"))));
    out.write("vesk/state_phantom.tga", encodeTga(makePhantomMark(marks.section("phantom"))));
    out.write("vesk/state_up.png", encodePng(makeArrowMark(marks.section("up"), true)));
    out.write("vesk/state_down.png", encodePng(makeArrowMark(marks.section("down"), false)));
    out.write("vesk/state.tga", encodeTga(makeStatusIcons(marks.section("icons"))));
    out.write("vesk/magic.tga", encodeTga(makeSpellAura(marks.section("magic"))));
    out.write("vesk/itti.tga", encodeTga(makeMatchMarks(marks.section("match"))));
    out.write("vesk/yajirusi.tga", encodeTga(makeDirectionArrows(marks.section("arrows"))));
    out.write("vesk/new.png", encodePng(makeNewRecordMark(marks.section("new"))));
}
