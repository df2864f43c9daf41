#pragma once

#include "canvas.h"
#include "vec3.h"

#include <functional>
#include <vector>

// A tiny renderer for the figures: lit solids seen from above at a slant, drawn with soft cel
// shading and ink lines where one part passes in front of another.
//
// Space: x to the right of the screen, y up, z toward the viewer; the ground is y = 0.

enum class Shape {
    Ellipsoid, // the unit ball
    Tube,      // a cone frustum round the y axis, y in -1..1, radius 1 at the bottom and `taper` at the top; open ends
               // unless capped
    Box,       // the cube -1..1
};

struct Solid {
    Shape shape = Shape::Ellipsoid;
    Vec3 centre;
    Axes axes;
    Vec3 size{1, 1, 1}; // radii or half extents along the axes
    float taper = 1;
    bool capped = false;
    Rgba colour;
    // Colour by the point in the shape's unit space (eyes on a head, stripes on a skirt).
    std::function<Rgba(Vec3 unit)> paint;
    // Cut-outs: surface points this refuses are not there, and the inside shows through the hole.
    std::function<bool(Vec3 unit)> keep;
    int part = 0;      // ink is drawn where one part passes in front of another
    float shine = 0;   // strength of the glossy highlight
    bool glow = false; // drawn unlit, at full colour

    // Places the solid: its centre and axes are given inside `frame`, which sits at `origin`.
    void place(const Axes& frame, Vec3 origin);
};

struct View {
    int width = 64, height = 64;
    float originX = 32, originY = 58; // where the ground point (0, 0, 0) appears
    float scale = 1;                  // pixels per unit
    float pitch = 0.5f;               // how far the view looks down, in radians
    int samples = 3;                  // per pixel along each axis
};

struct Lighting {
    Vec3 light{-0.5f, 0.8f, 0.6f}; // toward the light: top left, in front
    Rgba ink;
    float inkDepth = 1.5f; // how far behind a part's edge a surface must lie to get an ink line
    float inkWidth = 0;    // the ink line's width in pixels; 0 for the sprites' hairline
    Rgba shadowTint{0.66f, 0.62f, 0.8f, 1};
};

// Renders the solids into a transparent picture, anti-aliased.
Canvas renderSolids(const std::vector<Solid>& solids, const View& view, const Lighting& lighting);
