#include "noise.h"

#include "rng.h"

#include <algorithm>
#include <cmath>

namespace {

float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

int wrap(int v, int n) {
    v %= n;
    return v < 0 ? v + n : v;
}

} // namespace

PeriodicNoise::PeriodicNoise(std::uint64_t seed, int width, int height, float featureX, float featureY, int octaves)
    : seed_(seed), width_(width), height_(height), octaves_(std::max(octaves, 1)),
      cellsX_(std::max(1, static_cast<int>(std::lround(width / std::max(featureX, 1.0f))))),
      cellsY_(std::max(1, static_cast<int>(std::lround(height / std::max(featureY, 1.0f))))) {}

float PeriodicNoise::lattice(int ix, int iy, int octave) const {
    const std::uint64_t h =
        mixSeed(mixSeed(mixSeed(seed_, static_cast<std::uint64_t>(octave)), static_cast<std::uint64_t>(ix)),
                static_cast<std::uint64_t>(iy));
    return static_cast<float>(h >> 40) / static_cast<float>(1u << 24);
}

float PeriodicNoise::offset(int octave, int axis) const { return lattice(axis, 0, octave + 64) * 64.0f; }

float PeriodicNoise::at(float x, float y) const {
    float sum = 0, total = 0, amplitude = 1;
    for (int o = 0; o < octaves_; ++o) {
        const int nx = cellsX_ << o, ny = cellsY_ << o;
        // Each octave is shifted by its own amount so the lattice lines of the octaves do not line up
        // into visible seams; a constant shift keeps the noise periodic.
        const float u = x / width_ * nx + offset(o, 0), v = y / height_ * ny + offset(o, 1);
        const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
        const float fx = fade(u - x0), fy = fade(v - y0);
        const float a = lattice(wrap(x0, nx), wrap(y0, ny), o);
        const float b = lattice(wrap(x0 + 1, nx), wrap(y0, ny), o);
        const float c = lattice(wrap(x0, nx), wrap(y0 + 1, ny), o);
        const float d = lattice(wrap(x0 + 1, nx), wrap(y0 + 1, ny), o);
        sum += amplitude * (a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy);
        total += amplitude;
        amplitude *= 0.5f;
    }
    return sum / total;
}

PeriodicCells::PeriodicCells(std::uint64_t seed, int width, int height, int count, float jitter)
    : width_(width), height_(height) {
    // Sites start on a jittered grid so cells come out of even size, as laid stones do.
    Rng rng(seed);
    const int across = std::max(1, static_cast<int>(std::lround(std::sqrt(count * double(width) / height))));
    const int down = std::max(1, (count + across - 1) / across);
    for (int j = 0; j < down; ++j) {
        for (int i = 0; i < across; ++i) {
            const float cw = float(width) / across, ch = float(height) / down;
            xs_.push_back((i + 0.5f + jitter * float(rng.range(-0.5, 0.5))) * cw);
            ys_.push_back((j + 0.5f + jitter * float(rng.range(-0.5, 0.5))) * ch);
        }
    }
}

PeriodicCells::Hit PeriodicCells::nearest(float x, float y) const {
    Hit hit;
    hit.d1 = hit.d2 = 1e9f;
    for (int s = 0; s < count(); ++s) {
        for (int oy = -1; oy <= 1; ++oy) {
            for (int ox = -1; ox <= 1; ++ox) {
                const float dx = x - (xs_[s] + ox * width_), dy = y - (ys_[s] + oy * height_);
                const float d = std::hypot(dx, dy);
                // Wrapped copies of one site count as separate cells: with one site per tile the
                // boundary between a stone and its own copy is the tile edge.
                if (d < hit.d1) {
                    hit.d2 = hit.d1;
                    hit.d1 = d;
                    hit.site = s;
                    hit.dx = dx;
                    hit.dy = dy;
                } else if (d < hit.d2) {
                    hit.d2 = d;
                }
            }
        }
    }
    return hit;
}
