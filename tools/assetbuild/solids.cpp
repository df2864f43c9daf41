/*
 * Ray-casts lit solids into a supersampled depth buffer and reduces it to an anti-aliased canvas.
 * renderSolids projects each solid's box to find the subsamples it may cover, then casts one
 * orthographic ray per subsample along the view direction. candidates and trace find where that
 * ray meets the shape in its unit space, and the nearest hit over all solids wins the subsample. A
 * second pass shades each kept sample with shadeSample and inks it where another part lies in
 * front nearby. A third pass averages each pixel's n x n subsamples, with the covered share as
 * alpha.
 */
#include "solids.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

// The centre is mapped by the frame alone, before the solid's own axes are folded into it; both
// results end up in the space that holds the frame.
void Solid::place(const Axes& frame, Vec3 origin) {
    centre = origin + frame.out(centre);
    axes = axes.within(frame);
}

namespace {

// Minus infinity marks no hit and an empty sample: since t grows toward the viewer, every real hit
// lies in front of it.
constexpr float kNone = -std::numeric_limits<float>::infinity();

struct Hit {
    float t = kNone;
    Vec3 unit, grad; // point and outward gradient in the shape's unit space
};

// A surface point along the ray o + t d (unit space), with t growing toward the viewer.
struct Candidate {
    float t;
    Vec3 grad;
};

Vec3 at(Vec3 o, Vec3 d, float t) { return o + d * t; }

// Candidates on the shape's surface, nearest to the viewer first.
int candidates(const Solid& s, Vec3 o, Vec3 d, std::array<Candidate, 4>& out) {
    int n = 0;
    switch (s.shape) {
    case Shape::Ellipsoid: {
        // Solves |o + t d|^2 = 1 for t; a negative discriminant means the ray misses the ball.
        const float a = dot(d, d), b = 2 * dot(o, d), c = dot(o, o) - 1;
        const float disc = b * b - 4 * a * c;
        if (disc < 0) {
            return 0;
        }
        const float root = std::sqrt(disc);
        // With a > 0 the + root is the larger t, so it is nearer and goes first; a tangent ray
        // gives the same point twice. On the unit ball the gradient is the point itself.
        for (float t : {(-b + root) / (2 * a), (-b - root) / (2 * a)}) {
            out[n++] = {t, at(o, d, t)};
        }
        return n;
    }
    case Shape::Tube: {
        // x^2 + z^2 = (ra + rb y)^2 between the end planes.
        const float ra = (1 + s.taper) / 2, rb = (s.taper - 1) / 2;
        // The radius r(y) = ra + rb y is 1 at y = -1 and taper at y = 1; for taper 0.5, ra = 0.75
        // and rb = -0.25, so r runs from 1 down to 0.5. A, B and C are the quadratic in t from
        // substituting the ray.
        const float A = d.x * d.x + d.z * d.z - rb * rb * d.y * d.y;
        const float B = 2 * (o.x * d.x + o.z * d.z - rb * d.y * (ra + rb * o.y));
        const float C = o.x * o.x + o.z * o.z - (ra + rb * o.y) * (ra + rb * o.y);
        // Keeps a side root only between the end planes and where r is not negative, which drops
        // the mirrored cone past the apex; the gradient is half that of x^2 + z^2 - r^2.
        auto side = [&](float t) {
            const Vec3 p = at(o, d, t);
            const float r = ra + rb * p.y;
            if (std::abs(p.y) <= 1 && r >= 0) {
                out[n++] = {t, {p.x, -rb * r, p.z}};
            }
        };
        // A near zero means the ray runs parallel to the cone's slant and the equation is linear,
        // with one root; with B near zero as well there is no side hit.
        if (std::abs(A) > 1e-7f) {
            const float disc = B * B - 4 * A * C;
            if (disc >= 0) {
                const float root = std::sqrt(disc);
                side((-B + root) / (2 * A));
                side((-B - root) / (2 * A));
            }
        } else if (std::abs(B) > 1e-7f) {
            side(-C / B);
        }
        // Caps are the planes y = -1 and 1, met only by a ray not parallel to them, inside the
        // disc of that end's radius; two side roots and two caps make at most four entries.
        if (s.capped && std::abs(d.y) > 1e-7f) {
            for (float y : {-1.0f, 1.0f}) {
                const float t = (y - o.y) / d.y;
                const Vec3 p = at(o, d, t);
                const float r = ra + rb * y;
                if (p.x * p.x + p.z * p.z <= r * r) {
                    out[n++] = {t, {0, y, 0}};
                }
            }
        }
        // Nearest first; a handful of entries, so a simple insertion sort.
        for (int i = 1; i < n; ++i) {
            for (int j = i; j > 0 && out[j].t > out[j - 1].t; --j) {
                std::swap(out[j], out[j - 1]);
            }
        }
        return n;
    }
    // Slab test: each axis narrows the interval [lo, hi] of t inside the cube, remembering which
    // face set each bound.
    case Shape::Box: {
        float lo = kNone, hi = -kNone;
        Vec3 loGrad, hiGrad;
        const float ov[3] = {o.x, o.y, o.z}, dv[3] = {d.x, d.y, d.z};
        for (int k = 0; k < 3; ++k) {
            // A ray parallel to a slab is either inside it for every t or for none.
            if (std::abs(dv[k]) < 1e-7f) {
                if (std::abs(ov[k]) > 1) {
                    return 0;
                }
                continue;
            }
            float t0 = (-1 - ov[k]) / dv[k], t1 = (1 - ov[k]) / dv[k];
            // The entry face has outward gradient -1 when d is positive along this axis; the swap
            // keeps t0 the smaller value, paired with its own face.
            float g0 = -1, g1 = 1;
            if (t0 > t1) {
                std::swap(t0, t1);
                std::swap(g0, g1);
            }
            Vec3 e0, e1;
            (k == 0 ? e0.x : k == 1 ? e0.y : e0.z) = g0;
            (k == 0 ? e1.x : k == 1 ? e1.y : e1.z) = g1;
            if (t0 > lo) {
                lo = t0, loGrad = e0;
            }
            if (t1 < hi) {
                hi = t1, hiGrad = e1;
            }
        }
        // An empty interval is a miss; otherwise the exit at hi, the larger t, is the face toward
        // the viewer and comes first.
        if (lo > hi) {
            return 0;
        }
        out[n++] = {hi, hiGrad};
        out[n++] = {lo, loGrad};
        return n;
    }
    }
    return 0;
}

// Returns the nearest candidate that keep accepts, so a cut-out lets the ray go on to the far
// wall, which renderSolids then treats as inner; if all are refused, the result is the empty Hit.
Hit trace(const Solid& s, Vec3 o, Vec3 d) {
    std::array<Candidate, 4> list;
    const int n = candidates(s, o, d, list);
    for (int i = 0; i < n; ++i) {
        const Vec3 p = at(o, d, list[i].t);
        if (!s.keep || s.keep(p)) {
            return {list[i].t, p, list[i].grad};
        }
    }
    return {};
}

// One subsample of the depth buffer; solid -1 means nothing covers it.
struct Sample {
    float t = kNone;
    int solid = -1;
    Vec3 normal;
    Rgba colour;
    bool inner = false;
};

// Glowing solids skip lighting and keep their colour as painted. Others blend from colour times
// shadowTint to the full colour as the diffuse term rises from -0.2 to 0.35. A white highlight
// then comes from the half vector between light and viewer. Alpha is set to 1 because coverage
// comes only from the downsampling.
Rgba shadeSample(const Sample& s, const Solid& solid, const Lighting& lighting, Vec3 toward) {
    if (solid.glow) {
        return s.colour;
    }
    const Vec3 l = normalize(lighting.light);
    const float diffuse = dot(s.normal, l);
    // A soft cel edge: most of a surface is either lit or in shade.
    const float lit = smoothstep(-0.2f, 0.35f, diffuse);
    const Rgba c = s.colour;
    const Rgba tint = lighting.shadowTint;
    const Rgba dark{c.r * tint.r, c.g * tint.g, c.b * tint.b, 1};
    Rgba out = lerp(dark, c, lit);
    if (solid.shine > 0) {
        const float h = std::max(0.0f, dot(s.normal, normalize(l + toward)));
        const float highlight = solid.shine * smoothstep(0.88f, 0.97f, h);
        out = lerp(out, Rgba{1, 1, 1, 1}, clamp01(highlight));
    }
    // Inside walls seen through an opening are taken through shade again.
    if (s.inner) {
        out = shade(out, 0.55f);
    }
    out.a = 1;
    return out;
}

} // namespace

Canvas renderSolids(const std::vector<Solid>& solids, const View& view, const Lighting& lighting) {
    const int n = view.samples;
    // The buffer holds n x n subsamples per pixel: the default 64 x 64 view with 3 samples gives
    // 192 x 192.
    const int w = view.width * n, h = view.height * n;
    const float cp = std::cos(view.pitch), sp = std::sin(view.pitch);
    // Pitch tilts the camera about the x axis: rays travel along toward and screen y follows up,
    // both perpendicular to x.
    const Vec3 up{0, cp, -sp}, toward{0, sp, cp};
    std::vector<Sample> buffer(static_cast<std::size_t>(w) * h);

    for (std::size_t index = 0; index < solids.size(); ++index) {
        const Solid& s = solids[index];
        // Screen bounds of the shape's box.
        const float grow = s.shape == Shape::Tube ? std::max(1.0f, s.taper) : 1.0f;
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (int k = 0; k < 8; ++k) {
            const Vec3 corner{(k & 1 ? 1 : -1) * s.size.x * grow, (k & 2 ? 1 : -1) * s.size.y,
                              (k & 4 ? 1 : -1) * s.size.z * grow};
            const Vec3 p = s.centre + s.axes.out(corner);
            const float sx = view.originX + p.x * view.scale, sy = view.originY - dot(p, up) * view.scale;
            x0 = std::min(x0, sx), x1 = std::max(x1, sx), y0 = std::min(y0, sy), y1 = std::max(y1, sy);
        }
        // Pixel bounds become subsample index ranges, clipped to the buffer.
        const int i0 = std::max(0, static_cast<int>(std::floor(x0 * n))), i1 = std::min(w - 1, int(x1 * n) + 1);
        const int j0 = std::max(0, static_cast<int>(std::floor(y0 * n))), j1 = std::min(h - 1, int(y1 * n) + 1);
        // The ray's direction in the shape's unit space is the same for every sample.
        const Vec3 inv{1 / s.size.x, 1 / s.size.y, 1 / s.size.z};
        auto toUnit = [&](Vec3 v) {
            const Vec3 l = s.axes.in(v);
            return Vec3{l.x * inv.x, l.y * inv.y, l.z * inv.z};
        };
        const Vec3 d = toUnit(toward);
        for (int j = j0; j <= j1; ++j) {
            for (int i = i0; i <= i1; ++i) {
                // The subsample centre maps back to world space: u along x and v along up give a
                // point on the plane through the ground origin facing the viewer. So t measures
                // the same distance toward the viewer for every solid, and depths compare across
                // solids.
                const float u = ((i + 0.5f) / n - view.originX) / view.scale;
                const float v = (view.originY - (j + 0.5f) / n) / view.scale;
                const Vec3 base = Vec3{u, 0, 0} + up * v;
                const Hit hit = trace(s, toUnit(base - s.centre), d);
                Sample& sample = buffer[static_cast<std::size_t>(j) * w + i];
                // Only a nearer hit replaces what is there; on equal t the earlier solid stays.
                if (hit.t == kNone || hit.t <= sample.t) {
                    continue;
                }
                // The unit-space gradient is divided by the sizes again before turning out of the
                // shape's axes, which keeps the normal perpendicular to the stretched surface.
                Vec3 normal = normalize(s.axes.out({hit.grad.x * inv.x, hit.grad.y * inv.y, hit.grad.z * inv.z}));
                // A normal turned away from the viewer means the ray sees an inside wall; it is
                // flipped so lighting treats it as facing the camera.
                const bool inner = dot(normal, toward) < 0;
                sample = {hit.t, static_cast<int>(index), inner ? -normal : normal,
                          s.paint ? s.paint(hit.unit) : s.colour, inner};
            }
        }
    }

    // Shade, then ink the far side of every edge where one part lies well in front of another.
    std::vector<Rgba> colour(buffer.size());
    // The ink reach in subsamples is inkWidth times n rounded, or two thirds of n for the
    // hairline, never below 1; with n = 3 the hairline reaches 2.
    const int reach =
        lighting.inkWidth > 0 ? std::max(1, int(std::lround(lighting.inkWidth * n))) : std::max(1, n * 2 / 3);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const Sample& s = buffer[static_cast<std::size_t>(j) * w + i];
            if (s.solid < 0) {
                continue;
            }
            Rgba c = shadeSample(s, solids[s.solid], lighting, toward);
            const int part = solids[s.solid].part;
            bool edge = false;
            // A sample is inked when a neighbour reach away in one of the four directions belongs
            // to another part and lies more than inkDepth nearer the viewer; an empty neighbour or
            // the buffer edge never inks.
            for (const auto& [di, dj] : {std::pair{reach, 0}, {-reach, 0}, {0, reach}, {0, -reach}}) {
                const int ni = i + di, nj = j + dj;
                if (ni < 0 || nj < 0 || ni >= w || nj >= h) {
                    continue;
                }
                const Sample& o = buffer[static_cast<std::size_t>(nj) * w + ni];
                edge = edge || (o.solid >= 0 && solids[o.solid].part != part && o.t > s.t + lighting.inkDepth);
            }
            if (edge) {
                // The ink mixes in by its own alpha, drawn opaque.
                c = lerp(c, withAlpha(lighting.ink, 1), lighting.ink.a);
            }
            colour[static_cast<std::size_t>(j) * w + i] = c;
        }
    }

    Canvas out(view.width, view.height);
    for (int y = 0; y < view.height; ++y) {
        for (int x = 0; x < view.width; ++x) {
            // Averages only covered subsamples, so an edge's colour is not dulled by empty ones,
            // and gives the covered share as alpha: 6 of 9 with n = 3 yields 0.667. Pixels with no
            // coverage stay as the new canvas left them.
            float r = 0, g = 0, b = 0;
            int count = 0;
            for (int j = y * n; j < (y + 1) * n; ++j) {
                for (int i = x * n; i < (x + 1) * n; ++i) {
                    const std::size_t k = static_cast<std::size_t>(j) * w + i;
                    if (buffer[k].solid >= 0) {
                        r += colour[k].r, g += colour[k].g, b += colour[k].b;
                        ++count;
                    }
                }
            }
            if (count > 0) {
                out.at(x, y) = {r / count, g / count, b / count, float(count) / (n * n)};
            }
        }
    }
    return out;
}
