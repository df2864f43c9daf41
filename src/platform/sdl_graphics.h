/*
 * Declares the SDL drawing back end: the Graphics calls, plus the state it carries between them.
 * That state is the blend mode and its parameter, the brightness, and the cache of rendered text.
 * The cache pairs a map from key to texture with a list of the keys, newest first, and each entry
 * keeps its own iterator into that list. That lets a hit move its key to the front, and lets the
 * least recently used one be evicted from the back.
 */
#pragma once
#include "platform/graphics.h"
#include "platform/text_codec.h"

#include <list>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace vesk {

// Graphics drawn with an SDL renderer into a 640 x 480 target: a texture
// shown in a window, or a plain surface when headless.
class SdlGraphics final : public Graphics {
public:
    // The renderer must draw into a 640 x 480 target; it stays owned by the caller.
    SdlGraphics(SDL_Renderer* renderer, TextCodec& codec);
    ~SdlGraphics() override;

    Image loadFile(std::string_view gamePath) override;
    void clear() override;
    void draw(const Image& img, int x, int y, bool transparent) override;
    void drawRotated(const Image& img, float cx, float cy, double scale, double angle, bool transparent) override;
    void drawRotatedPivot(const Image& img, float x, float y, float px, float py, double scale, double angle,
                          bool transparent) override;
    void drawQuad(const Image& img, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                  bool transparent) override;
    void drawPart(const Image& img, int x, int y, int sx, int sy, int w, int h, bool transparent) override;
    void drawTriangles(const Image& img, const Vertex* vertices, int count, bool transparent) override;
    void box(int x1, int y1, int x2, int y2, Color color, bool filled) override;
    void circle(int x, int y, int r, Color color, bool filled) override;
    void triangle(int x1, int y1, int x2, int y2, int x3, int y3, Color color, bool filled) override;
    void setBlend(BlendMode mode, int param) override;
    void setBright(int r, int g, int b) override;
    void setClip(int x1, int y1, int x2, int y2) override;
    void resetClip() override;
    Font createFont(std::string_view face, int size, int thickness, int type) override;
    void drawString(int x, int y, std::string_view text, Color color, const Font& font, Color edge) override;
    int stringWidth(std::string_view text, const Font& font) override;
    std::vector<uint32_t> readScreen() override;
    std::vector<uint8_t> encodeBmp(int x1, int y1, int x2, int y2) override;

private:
    SDL_Texture* prepare(const Image& img, bool transparent);
    void setShapeColor(Color color);
    SDL_Texture* textTexture(std::string_view text, Color color, const Font& font, Color edge, int* w, int* h);

    struct CachedText {
        SDL_Texture* texture;
        int w, h;
        // This key's place in textAges_; list iterators stay valid while other keys are moved or
        // removed.
        std::list<std::string>::iterator age;
    };

    SDL_Renderer* renderer_;
    TextCodec& codec_;
    BlendMode blend_ = BlendMode::None;
    // 0..255, already clamped by setBlend; used as alpha for Alpha and Add.
    int blendParam_ = 255;
    // Per-channel brightness, clamped to 0..255; 255 leaves colours unchanged.
    int brightR_ = 255, brightG_ = 255, brightB_ = 255;
    std::unordered_map<std::string, CachedText> textCache_;
    std::list<std::string> textAges_;  // most recently used first
    std::vector<SDL_Vertex> vertices_; // reused by every textured polygon
};

} // namespace vesk
