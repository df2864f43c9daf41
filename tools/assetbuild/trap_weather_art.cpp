// The trap sheet and the weather pictures, from content/art/traps_weather.txt.
#include "families.h"
#include "png.h"
#include "recipe.h"
#include "tga.h"
#include "trap_tiles.h"
#include "weather_pictures.h"

void buildTrapAndWeatherArt(const std::filesystem::path& content, OutputDir& out) {
    const RecipeFile recipes = RecipeFile::load(content / "art" / "traps_weather.txt");
    out.write("vesk/trap.tga", encodeTga(makeTrapTiles(recipes)));
    out.write("vesk/cloud.tga", encodeTga(makeMistTile(recipes.section("cloud"))));
    out.write("vesk/phantasm.tga", encodeTga(makeDreamTile(recipes.section("phantasm"))));
    out.write("vesk/sabel.png", encodePng(makePetal(recipes.section("petal"))));
    // Loaded once at start-up and let go before anything is drawn: a small clear square will do.
    const Params placeholder = recipes.section("placeholder").params();
    const int size = placeholder.integer("size", 8);
    out.write("vesk/__map.tga", encodeTga(Canvas(size, size)));
}
