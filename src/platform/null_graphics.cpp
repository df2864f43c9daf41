/*
 * Graphics that draw nothing but still give the sizes the game lays out with. Pictures take their
 * width and height from a checked file header and are never decoded. Fonts are opened through
 * SDL_ttf only to measure text, which is first converted to UTF-8 by the shared codec.
 */
#include "platform/null_graphics.h"

#include "platform/files.h"
#include "platform/font_faces.h"
#include "platform/picture_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace vesk {

namespace {

// Owns its TTF_Font and closes it when the last Font sharing it goes away.
class MeasureFont final : public FontFace {
public:
    explicit MeasureFont(TTF_Font* font) : font_(font) {}
    ~MeasureFont() override { TTF_CloseFont(font_); }
    TTF_Font* get() const { return font_; }

private:
    TTF_Font* font_;
};

} // namespace

// Only the size is wanted: the header gives it without decoding the pixels.
Image NullGraphics::loadFile(std::string_view gamePath) {
    // A missing or refused picture gives an empty Image.
    std::optional<CheckedPicture> picture = readPictureFile(gamePath);
    if (!picture) return {};
    int w = picture->header.width, h = picture->header.height;
    return Image(std::make_shared<Texture>(w, h), 0, 0, w, h);
}

Font NullGraphics::createFont(std::string_view face, int size, int, int) {
    std::string file = fontFileFor(face);
    // Null when the face has no font file, the size is not positive, or SDL_ttf has not been
    // started.
    if (file.empty() || size <= 0 || !TTF_WasInit()) return nullptr;
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    return font ? std::make_shared<MeasureFont>(font) : nullptr;
}

int NullGraphics::stringWidth(std::string_view text, const Font& font) {
    if (!font || text.empty()) return 0;
    int w = 0, h = 0;
    // Only a font made by createFont may reach here, since the cast takes every Font for a
    // MeasureFont.
    TTF_SizeUTF8(static_cast<MeasureFont*>(font.get())->get(), codec_.toUtf8(text).c_str(), &w, &h);
    return w;
}

} // namespace vesk
