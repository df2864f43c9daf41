/*
 * Renders one UTF-8 line with SDL_ttf and blends it into a Canvas centred on a point; the font,
 * the rendered surface and its converted copy are each released by unique_ptr on every path,
 * including the throws.
 */
#include "text.h"

#include "build_error.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

void drawTextCentred(Canvas& c, const std::string& fontPath, int size, const std::string& utf8, float cx, float cy,
                     Rgba color) {
    // The font is opened at this size on each call and closed when the function returns.
    std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font(TTF_OpenFont(fontPath.c_str(), size), TTF_CloseFont);
    if (!font) {
        throw BuildError("cannot open font " + fontPath + ": " + TTF_GetError());
    }
    // Rendered white; the colour and alpha are applied while blending.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rendered(
        TTF_RenderUTF8_Blended(font.get(), utf8.c_str(), SDL_Color{255, 255, 255, 255}), SDL_FreeSurface);
    if (!rendered) {
        throw BuildError("cannot draw text with " + fontPath + ": " + TTF_GetError());
    }
    // Converting to RGBA32 puts alpha in byte 3 of every pixel, whatever format the renderer
    // returned, which the loop relies on.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) {
        throw BuildError(std::string("cannot convert text: ") + SDL_GetError());
    }
    // The top-left corner puts the surface's centre on (cx, cy), truncated to whole pixels; rows
    // are read by pitch, which may exceed width times 4.
    const int ox = static_cast<int>(cx - rgba->w / 2.0f), oy = static_cast<int>(cy - rgba->h / 2.0f);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            // Only alpha is read, and it scales the blend of color, so the white glyph colour
            // never shows.
            c.blend(ox + x, oy + y, color, row[x * 4 + 3] / 255.0f);
        }
    }
}
