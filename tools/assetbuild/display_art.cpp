// The in-dungeon display's pictures: the side panel, its icons, the dial's labels, the minimap's
// marks and the bars' pixels. Recipes live in content/art/display.txt; the panel's four item icons
// come from the item icon recipes of content/art/ui.txt, so both look alike.
#include "display_icons.h"
#include "display_marks.h"
#include "families.h"
#include "recipe.h"
#include "side_panel.h"
#include "tga.h"

void buildDisplayArt(const std::filesystem::path& content, OutputDir& out) {
    const RecipeFile display = RecipeFile::load(content / "art" / "display.txt");
    const RecipeFile ui = RecipeFile::load(content / "art" / "ui.txt");
    out.write("vesk/charas4.tga", encodeTga(makeSidePanels(display)));
    out.write("vesk/info.tga", encodeTga(makeInfoIcons(display, ui)));
    out.write("vesk/propstr2.tga", encodeTga(makeDialLabels(display.section("labels"))));
    out.write("vesk/mapping.tga", encodeTga(makeMapMarks(display.section("marks"))));
    out.write("vesk/bar.tga", encodeTga(makeBarPieces(display.section("bars"))));
}
