#pragma once

#include <cstdint>
#include <vector>

// Fractal value noise whose lattice wraps at the picture's size, so tile textures repeat without seams.
// Values lie in 0..1.
class PeriodicNoise {
public:
    // featureX/featureY: rough size in pixels of the coarsest blobs along each axis.
    PeriodicNoise(std::uint64_t seed, int width, int height, float featureX, float featureY, int octaves);

    float at(float x, float y) const;

private:
    float lattice(int ix, int iy, int octave) const;
    float offset(int octave, int axis) const;

    std::uint64_t seed_;
    int width_, height_, octaves_;
    int cellsX_, cellsY_;
};

// Voronoi sites scattered over a picture that wraps at its size.
class PeriodicCells {
public:
    PeriodicCells(std::uint64_t seed, int width, int height, int count, float jitter = 1.0f);

    struct Hit {
        int site = 0;         // nearest site
        float d1 = 0;         // distance to it
        float d2 = 0;         // distance to the second nearest
        float dx = 0, dy = 0; // from the nearest site to the point
    };
    Hit nearest(float x, float y) const;
    int count() const { return static_cast<int>(xs_.size()); }

private:
    int width_, height_;
    std::vector<float> xs_, ys_;
};
