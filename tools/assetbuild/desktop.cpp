/*
 * Writes the game's icon as square PNGs in six sizes from the icon and emblem blocks of props.txt,
 * and rewrites any picture SDL_image can load as a PNG. A failure to load or save becomes a
 * BuildError that carries SDL_image's message.
 */
#include "desktop.h"

#include "build_error.h"
#include "png.h"
#include "props.h"
#include "recipe.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>

void buildDesktopIcons(const std::filesystem::path& content, OutputDir& out) {
    const RecipeFile props = RecipeFile::load(content / "art" / "props.txt");
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size) + ".png";
        out.write(name, encodePng(makeIcon(props.section("icon"), props.section("emblem"), size)));
    }
}

void convertToPng(const std::filesystem::path& picture, const std::filesystem::path& png) {
    // Holding the surface in a unique_ptr with SDL_FreeSurface frees it both on return and when
    // the save failure throws.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(IMG_Load(picture.c_str()), SDL_FreeSurface);
    if (!surface) {
        throw BuildError("cannot read " + picture.string() + ": " + IMG_GetError());
    }
    if (IMG_SavePNG(surface.get(), png.c_str()) != 0) {
        throw BuildError("cannot write " + png.string() + ": " + IMG_GetError());
    }
}
