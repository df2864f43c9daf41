#pragma once

#include <cmath>

// Small 3-D vectors and frames for the figures, which are modelled in space and then drawn.
struct Vec3 {
    float x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
inline Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float length(Vec3 a) { return std::sqrt(dot(a, a)); }
inline Vec3 normalize(Vec3 a) {
    const float l = length(a);
    return l > 0 ? a * (1 / l) : Vec3{0, 1, 0};
}
inline Vec3 mix(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// An orthonormal frame: its x, y and z axes written in the enclosing space.
struct Axes {
    Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};

    Vec3 out(Vec3 l) const { return x * l.x + y * l.y + z * l.z; }
    Vec3 in(Vec3 w) const { return {dot(w, x), dot(w, y), dot(w, z)}; }
    // This frame placed inside `outer`.
    Axes within(const Axes& outer) const { return {outer.out(x), outer.out(y), outer.out(z)}; }
};

// Turned about the vertical axis so that local +z points along angle `a` of the ground (0 = +x).
inline Axes yawAxes(float a) {
    const float c = std::cos(a), s = std::sin(a);
    return {{s, 0, -c}, {0, 1, 0}, {c, 0, s}};
}

// Rotations about one axis, right-handed.
inline Axes pitchAxes(float a) {
    const float c = std::cos(a), s = std::sin(a);
    return {{1, 0, 0}, {0, c, s}, {0, -s, c}};
}
inline Axes rollAxes(float a) {
    const float c = std::cos(a), s = std::sin(a);
    return {{c, s, 0}, {-s, c, 0}, {0, 0, 1}};
}
inline Axes turnAxes(float a) {
    const float c = std::cos(a), s = std::sin(a);
    return {{c, 0, -s}, {0, 1, 0}, {s, 0, c}};
}

// A frame whose y axis runs along `dir`, its x axis as close to `side` as the direction allows.
inline Axes alongAxes(Vec3 dir, Vec3 side = {1, 0, 0}) {
    const Vec3 y = normalize(dir);
    Vec3 x = side - y * dot(side, y);
    if (length(x) < 1e-4f) {
        x = Vec3{0, 0, 1} - y * y.z;
    }
    x = normalize(x);
    return {x, y, cross(x, y)};
}
