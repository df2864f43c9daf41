// The interface pictures: the window skin, the item icon sheet, the full-screen black-out and the item
// menu's numbers, slot icons and explanation headings. Recipes live in content/art/ui.txt.
#include "digit_sheets.h"
#include "explain_headings.h"
#include "families.h"
#include "icons.h"
#include "recipe.h"
#include "skin.h"
#include "slot_icons.h"
#include "tga.h"

#include <string>

namespace {

constexpr int kSkinBands = 5;

Canvas makeSkin(const RecipeFile& recipes) {
    Canvas skin(160, 96 * kSkinBands);
    for (int band = 0; band < kSkinBands; ++band) {
        const Canvas part = makeSkinBand(recipes.section("skin" + std::to_string(band)));
        for (int y = 0; y < part.height(); ++y) {
            for (int x = 0; x < part.width(); ++x) {
                skin.at(x, 96 * band + y) = part.at(x, y);
            }
        }
    }
    return skin;
}

Canvas makeBlackOut(const RecipeSection& recipe) {
    const Params p = recipe.params();
    p.allowOnly({"color"});
    // Drawn over the whole screen to hide it, so it stays fully opaque whatever the recipe says.
    return Canvas(640, 480, withAlpha(p.color("color"), 1));
}

} // namespace

void buildUiArt(const std::filesystem::path& content, OutputDir& out) {
    const RecipeFile ui = RecipeFile::load(content / "art" / "ui.txt");
    out.write("skin/skin.tga", encodeTga(makeSkin(ui)));
    out.write("vesk/item.tga", encodeTga(makeItemIcons(ui)));
    out.write("vesk/black.tga", encodeTga(makeBlackOut(ui.section("blackout"))));
    out.write("vesk/price.tga", encodeTga(makePriceDigits(ui.section("price"))));
    out.write("vesk/eqnum.tga", encodeTga(makeStatDigits(ui.section("eqnum"))));
    out.write("vesk/abicon.tga", encodeTga(makeSlotIcons(ui.section("slots"))));
    out.write("vesk/abiexp.tga", encodeTga(makeExplainHeadings(ui)));
}
