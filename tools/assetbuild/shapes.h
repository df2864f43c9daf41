#pragma once

#include "canvas.h"

#include <functional>
#include <utility>
#include <vector>

// Small-picture drawing shared by the window skin and the item icons: shapes given by a signed
// distance (negative inside), anti-aliased by that distance.
using Point = std::pair<float, float>;
using Distance = std::function<float(float x, float y)>;

float polygonDistance(const std::vector<Point>& points, float x, float y);
float circleDistance(float cx, float cy, float radius, float x, float y);
float boxDistance(float x0, float y0, float x1, float y1, float x, float y);

// Blends `colour(x, y)` over every pixel the shape covers.
void fillShape(Canvas& c, const Distance& shape, const std::function<Rgba(float x, float y)>& colour);
void fillShape(Canvas& c, const Distance& shape, Rgba colour);

// A ball lit from the top left: `light` at the highlight, `dark` at the far rim.
void fillBall(Canvas& c, float cx, float cy, float radius, Rgba light, Rgba dark);

// Rings every visible pixel with a one-pixel line of `outline`, under the picture.
void outlineSprite(Canvas& c, Rgba outline);
// The same with a line `width` pixels wide, for large pictures.
void outlineWide(Canvas& c, Rgba outline, float width);

// Points of a local frame (u along `angle` in radians, v across it) around (cx, cy), so a shape
// drawn upright can lie at a slant.
struct Frame {
    float cx, cy, angle;
    Point at(float u, float v) const;
    std::vector<Point> at(const std::vector<Point>& local) const;
    // The local coordinates of a picture point.
    Point local(float x, float y) const;
};

// The points of a compass star round (cx, cy): `points` long ones, the first pointing up, and as
// many short ones between them; each point is lit on one side, shaded on the other and outlined.
struct StarPoints {
    int points = 4;
    float longLength = 0, shortLength = 0, longWaist = 0, shortWaist = 0;
};
void drawStarPoints(Canvas& c, float cx, float cy, const StarPoints& star, Rgba light, Rgba dark, Rgba outline);

// A small four-pointed star of radius r round (x, y), outlined: the twinkles beside a moon.
void drawTwinkle(Canvas& c, float x, float y, float r, Rgba light, Rgba outline);
