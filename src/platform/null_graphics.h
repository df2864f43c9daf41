#pragma once
#include "platform/graphics.h"
#include "platform/text_codec.h"

namespace vesk {

// Graphics that take every call and paint nothing: for replays and
// benchmarks that want the game's logic (and its draw step's random draws)
// without the pixel work. Pictures still know their sizes and texts their
// widths, so layout is the same as on screen.
class NullGraphics final : public Graphics {
public:
    explicit NullGraphics(TextCodec& codec) : codec_(codec) {}

    bool paints() const override { return false; }
    Image loadFile(std::string_view gamePath) override;
    void clear() override {}
    void draw(const Image&, int, int, bool) override {}
    void drawRotated(const Image&, float, float, double, double, bool) override {}
    void drawRotatedPivot(const Image&, float, float, float, float, double, double, bool) override {}
    void drawQuad(const Image&, float, float, float, float, float, float, float, float, bool) override {}
    void drawPart(const Image&, int, int, int, int, int, int, bool) override {}
    void drawTriangles(const Image&, const Vertex*, int, bool) override {}
    void box(int, int, int, int, Color, bool) override {}
    void circle(int, int, int, Color, bool) override {}
    void triangle(int, int, int, int, int, int, Color, bool) override {}
    void setBlend(BlendMode, int) override {}
    void setBright(int, int, int) override {}
    void setClip(int, int, int, int) override {}
    void resetClip() override {}
    Font createFont(std::string_view face, int size, int thickness, int type) override;
    void drawString(int, int, std::string_view, Color, const Font&, Color) override {}
    int stringWidth(std::string_view text, const Font& font) override;
    std::vector<uint32_t> readScreen() override { return {}; }
    std::vector<uint8_t> encodeBmp(int, int, int, int) override { return {}; }

private:
    TextCodec& codec_;
};

} // namespace vesk
