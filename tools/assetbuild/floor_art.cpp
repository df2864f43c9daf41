// The floor pictures: the map tile sheet, the backdrops behind floating floors, the darkness over
// corridors, the staircase, the loading screen and the window icon. Recipes live in content/art/.
#include "backdrop.h"
#include "families.h"
#include "png.h"
#include "props.h"
#include "recipe.h"
#include "tga.h"
#include "tileset.h"
#include "vision.h"

void buildFloorArt(const std::filesystem::path& content, OutputDir& out) {
    const std::filesystem::path art = content / "art";
    const RecipeFile textures = RecipeFile::load(art / "textures.txt");
    const RecipeFile sets = RecipeFile::load(art / "tilesets.txt");
    const RecipeFile backdrops = RecipeFile::load(art / "backdrops.txt");
    const RecipeFile vision = RecipeFile::load(art / "vision.txt");
    const RecipeFile props = RecipeFile::load(art / "props.txt");

    out.write("vesk/_map.tga", encodeTga(makeTileSheet(sets, textures)));
    for (const char* name : {"sky", "sky2", "space"}) {
        out.write(std::string("vesk/") + name + ".tga", encodeTga(makeBackdrop(backdrops.section(name))));
    }
    for (const char* name : {"vision", "vision_sabel"}) {
        out.write(std::string("vesk/") + name + ".tga", encodeTga(makeVision(vision.section(name))));
    }
    out.write("vesk/stairs.tga", encodeTga(makeStairs(props.section("stairs"))));
    out.write("vesk/loading.tga", encodeTga(makeLoading(props.section("loading"), props.section("emblem"))));
    out.write("vesk/icon.png", encodePng(makeIcon(props.section("icon"), props.section("emblem"))));
}
