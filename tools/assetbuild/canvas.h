#pragma once

#include "color.h"

#include <utility>
#include <vector>

// An RGBA picture in floating point; pictures are composed here and quantised once when written.
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Rgba fill = {});

    int width() const { return width_; }
    int height() const { return height_; }

    Rgba& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const Rgba& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    // Reads with wrap-around, for textures that repeat.
    const Rgba& wrapped(int x, int y) const;
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    void blend(int x, int y, Rgba c, float coverage = 1.0f);
    // Blends with wrap-around so a shape crossing an edge reappears on the other side.
    void blendWrapped(int x, int y, Rgba c, float coverage = 1.0f);

    void fill(Rgba c);
    void fillRect(int x, int y, int w, int h, Rgba c);
    // Shapes are anti-aliased by their distance to the pixel centre.
    void fillCircle(float cx, float cy, float radius, Rgba c);
    void fillPolygon(const std::vector<std::pair<float, float>>& points, Rgba c);
    void line(float x0, float y0, float x1, float y1, float width, Rgba c);

    // Source-over of a whole picture at (dx, dy).
    void draw(const Canvas& src, int dx, int dy);
    // Replaces a rectangle with part of another picture.
    void copy(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;
};

// A soft glow of the colour round a figure's silhouette, reaching `reach` pixels; none below row `ground`.
Canvas glowAround(const Canvas& figure, Rgba colour, int ground, int reach);
