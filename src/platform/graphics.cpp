/*
 * Implements the non-virtual parts of Image and Graphics: cutting rectangles from images, a cache
 * of loaded textures, slicing sheets into cells, and saving BMPs through the backend's virtual
 * calls.
 */
#include "platform/graphics.h"

#include <algorithm>

namespace vesk {

Image Image::part(int x, int y, int w, int h) const {
    if (!texture_) return {};
    // Clamped to this image's own bounds, then offset by its place in the texture. A 32 x 32 image
    // at (64, 0) asked for part(16, 16, 32, 32) gives the texture rectangle (80, 16, 16, 16).
    int x1 = std::clamp(x, 0, w_), y1 = std::clamp(y, 0, h_);
    int x2 = std::clamp(x + w, 0, w_), y2 = std::clamp(y + h, 0, h_);
    if (x2 <= x1 || y2 <= y1) return {};
    return Image(texture_, x_ + x1, y_ + y1, x2 - x1, y2 - y1);
}

Image Graphics::load(std::string_view gamePath) {
    std::string key(gamePath);
    // Only weak references are held, so an entry whose texture nobody holds any more falls through
    // and is read again. The key is the exact path text, so two spellings of one file load twice.
    if (auto it = loaded_.find(key); it != loaded_.end()) {
        if (std::shared_ptr<Texture> texture = it->second.lock())
            return Image(texture, 0, 0, texture->width(), texture->height());
    }
    Image image = loadFile(gamePath);
    // A failed load is not remembered and is tried again next time.
    if (image) loaded_[key] = image.texture_;
    return image;
}

std::vector<Image> Graphics::loadSheet(std::string_view gamePath, int count, int across, int w, int h) {
    Image whole = load(gamePath);
    std::vector<Image> cells(static_cast<size_t>(std::max(count, 0)));
    if (!whole || across <= 0) return cells;
    // Row-major: with across 4, cell 5 sits at (w, h); cells past the picture's edge come out
    // empty.
    for (int k = 0; k < count; ++k) cells[k] = whole.part((k % across) * w, (k / across) * h, w, h);
    return cells;
}

files::WriteOutcome Graphics::saveBmp(int x1, int y1, int x2, int y2, std::string_view gamePath) {
    std::vector<uint8_t> bytes = encodeBmp(x1, y1, x2, y2);
    if (bytes.empty()) return {"nothing is drawn to save (--render none)"};
    return files::writeAll(gamePath, bytes);
}

} // namespace vesk
