#pragma once
#include "platform/files.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vesk {

// A picture the backend owns; an Image names all of it or one rectangle of it.
class Texture {
public:
    Texture(int width, int height) : width_(width), height_(height) {}
    virtual ~Texture() = default;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_;
    int height_;
};

// A graphic handle. Copies share the picture, which is released with the last
// handle; an empty handle draws nothing, so a missing file shows nothing.
class Image {
public:
    Image() = default;
    Image(std::shared_ptr<Texture> texture, int x, int y, int w, int h)
        : texture_(std::move(texture)), x_(x), y_(y), w_(w), h_(h) {}
    explicit operator bool() const { return texture_ != nullptr; }
    int width() const { return w_; }
    int height() const { return h_; }
    int srcX() const { return x_; }
    int srcY() const { return y_; }
    Texture* texture() const { return texture_.get(); }
    // The rectangle (x, y, w, h) of this image, itself as a handle; parts
    // outside the image are cut away.
    Image part(int x, int y, int w, int h) const;
    void reset() { *this = Image(); }

private:
    friend class Graphics; // shares loaded pictures
    std::shared_ptr<Texture> texture_;
    int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
};

using Color = uint32_t; // 0x00RRGGBB

constexpr Color rgb(int r, int g, int b) {
    return (static_cast<Color>(r & 255) << 16) | (static_cast<Color>(g & 255) << 8) | static_cast<Color>(b & 255);
}

enum class BlendMode { None, Alpha, Add };

struct Vertex {
    float x, y; // screen position
    float u, v; // texture position in 0..1 of the image
};

// A font made from a face name; the backend maps the game's face names to fonts
// of this system.
class FontFace {
public:
    virtual ~FontFace() = default;
};
using Font = std::shared_ptr<FontFace>;

// Every drawing operation the game uses. Positions are in the 640 x 480 screen.
// "transparent" draws honour the picture's alpha; the others paint it opaque.
class Graphics {
public:
    static constexpr int kScreenWidth = 640;
    static constexpr int kScreenHeight = 480;

    virtual ~Graphics() = default;

    // False when every drawing call paints nothing (a run without pixels):
    // drawing that only makes pictures may then be skipped whole.
    virtual bool paints() const { return true; }

    // A picture already loaded and still held by someone is shared, not read
    // again: every monster of a species draws from one copy of its sheet.
    Image load(std::string_view gamePath);
    // Cuts a loaded picture into count cells of w x h, row-major, across per row.
    std::vector<Image> loadSheet(std::string_view gamePath, int count, int across, int w, int h);

    virtual void clear() = 0;
    virtual void draw(const Image& img, int x, int y, bool transparent) = 0;
    // Scaled and rotated (radians) about the image's centre, placed at (cx, cy).
    virtual void drawRotated(const Image& img, float cx, float cy, double scale, double angle, bool transparent) = 0;
    // Scaled and rotated about the pivot (px, py) of the image, placed at (x, y).
    virtual void drawRotatedPivot(const Image& img, float x, float y, float px, float py, double scale, double angle,
                                  bool transparent) = 0;
    // Stretched onto the quad with corners top-left, top-right, bottom-right, bottom-left.
    virtual void drawQuad(const Image& img, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                          float y4, bool transparent) = 0;
    // The rectangle (sx, sy, w, h) of the image, unscaled, with its top-left at (x, y).
    virtual void drawPart(const Image& img, int x, int y, int sx, int sy, int w, int h, bool transparent) = 0;
    // Textured triangles, three vertices each.
    virtual void drawTriangles(const Image& img, const Vertex* vertices, int count, bool transparent) = 0;

    virtual void box(int x1, int y1, int x2, int y2, Color color, bool filled) = 0;
    virtual void circle(int x, int y, int r, Color color, bool filled) = 0;
    virtual void triangle(int x1, int y1, int x2, int y2, int x3, int y3, Color color, bool filled) = 0;

    virtual void setBlend(BlendMode mode, int param) = 0;
    virtual void setBright(int r, int g, int b) = 0;
    virtual void setClip(int x1, int y1, int x2, int y2) = 0;
    virtual void resetClip() = 0;

    // face is a Shift-JIS face name; type 0 plain, 1 with edge, 2 anti-aliased, 3 anti-aliased with edge.
    virtual Font createFont(std::string_view face, int size, int thickness, int type) = 0;
    // Shift-JIS text; the edge colour is used by fonts with an edge.
    virtual void drawString(int x, int y, std::string_view text, Color color, const Font& font, Color edge) = 0;
    virtual int stringWidth(std::string_view text, const Font& font) = 0;

    // The back buffer, 640 x 480 ARGB pixels, row by row; empty when nothing is rendered.
    virtual std::vector<uint32_t> readScreen() = 0;
    // The rectangle x1 <= x < x2, y1 <= y < y2 of the back buffer as the bytes of
    // a BMP file; empty when nothing is rendered.
    virtual std::vector<uint8_t> encodeBmp(int x1, int y1, int x2, int y2) = 0;
    // Saves that rectangle as a BMP file through the game's one file writer.
    files::WriteOutcome saveBmp(int x1, int y1, int x2, int y2, std::string_view gamePath);

protected:
    // Reads the picture file itself; an empty handle when it cannot.
    virtual Image loadFile(std::string_view gamePath) = 0;

private:
    std::unordered_map<std::string, std::weak_ptr<Texture>> loaded_;
};

} // namespace vesk
