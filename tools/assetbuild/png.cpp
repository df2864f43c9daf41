/*
 * Turns a Canvas into PNG bytes in memory. encodePng copies each pixel as bytes into an RGBA32 SDL
 * surface. It then has SDL_image write the PNG through an SDL_RWops whose callbacks append to a
 * vector. A failure to make the surface, the stream or the PNG becomes a BuildError carrying SDL's
 * message.
 */
#include "png.h"

#include "build_error.h"
#include "tga.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

namespace {

// An SDL stream that appends whatever is written to a byte vector, so the PNG never touches a
// temporary file.
SDL_RWops* vectorWriter(std::vector<std::uint8_t>* sink) {
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) {
        return nullptr;
    }
    rw->hidden.unknown.data1 = sink;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    // Seeking ignores its offset and origin and always reports the vector's end, so the stream can
    // only grow forward.
    rw->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    // Nothing can be read back from this stream.
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* v = static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        v->insert(v->end(), bytes, bytes + size * count);
        return count;
    };
    // Closing frees only the RWops; the vector stays with the caller. IMG_SavePNG_RW is passed 1,
    // so it closes the stream itself after saving.
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

} // namespace

std::vector<std::uint8_t> encodePng(const Canvas& picture) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, picture.width(), picture.height(), 32, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!surface) {
        throw BuildError(std::string("cannot make a surface: ") + SDL_GetError());
    }
    for (int y = 0; y < picture.height(); ++y) {
        // Rows are addressed by pitch, which may be wider than width * 4.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < picture.width(); ++x) {
            const Rgba& c = picture.at(x, y);
            // A pixel whose alpha rounds to 0 is written as 0,0,0,0, whatever colour it held.
            const bool clear = toByte(c.a) == 0;
            row[x * 4 + 0] = clear ? 0 : toByte(c.r);
            row[x * 4 + 1] = clear ? 0 : toByte(c.g);
            row[x * 4 + 2] = clear ? 0 : toByte(c.b);
            row[x * 4 + 3] = toByte(c.a);
        }
    }
    std::vector<std::uint8_t> bytes;
    SDL_RWops* rw = vectorWriter(&bytes);
    if (rw == nullptr || IMG_SavePNG_RW(surface.get(), rw, 1) != 0) {
        throw BuildError(std::string("cannot encode a PNG: ") + SDL_GetError());
    }
    return bytes;
}
