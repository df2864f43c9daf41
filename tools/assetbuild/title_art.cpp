// The title screen's pictures, the pad configuration's diagram and the ending's slides, from
// content/art/title.txt. The people and monsters in them come from their own recipes, drawn larger
// by the same generators, so they look as they do on their sheets.
#include "build_error.h"
#include "ending_slides.h"
#include "families.h"
#include "flyers.h"
#include "icons.h"
#include "pad_diagram.h"
#include "png.h"
#include "scene_figures.h"
#include "tga.h"
#include "title_screen.h"

#include <cstdio>

void buildTitleArt(const std::filesystem::path& content, OutputDir& out) {
    const std::filesystem::path art = content / "art";
    const RecipeFile recipes = RecipeFile::load(art / "title.txt");
    Cast cast(art);

    out.write("vesk/title.png", encodePng(makeTitle(recipes.section("title"))));
    out.write("vesk/titlecur.png", encodePng(makeTitleCursor(recipes.section("cursor"))));

    const Canvas icons = makeItemIcons(RecipeFile::load(art / "ui.txt"));
    const std::vector<Canvas> flyers = makeFlyers(recipes.section("flyers"), cast, icons);
    for (std::size_t k = 0; k < flyers.size(); ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "vesk/pics/%02d.tga", static_cast<int>(k + 1));
        out.write(name, encodeTga(flyers[k]));
    }

    out.write("vesk/keyconfig.tga", encodeTga(makePadDiagram(recipes.section("pad"))));

    const RecipeSection& common = recipes.section("slides");
    for (int k = 1; k <= kSlideCount; ++k) {
        const std::string name = "slide " + std::to_string(k);
        out.write("vesk/edpic" + std::to_string(k) + ".tga", encodeTga(makeSlide(recipes.section(name), common, cast)));
    }
    int slides = 0;
    for (const RecipeSection& s : recipes.sections()) {
        slides += s.name.rfind("slide ", 0) == 0;
    }
    if (slides != kSlideCount) {
        throw BuildError(recipes.name() + ": the ending shows " + std::to_string(kSlideCount) +
                         " slides, [slide 1] to [slide " + std::to_string(kSlideCount) + "]");
    }
}
