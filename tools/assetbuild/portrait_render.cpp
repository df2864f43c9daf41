/*
 * Checks the portrait settings from a recipe and draws one portrait cell from a look and a face.
 * readPortraitStyle checks the ranges and then passes through withTop, so any style it returns has
 * passed both checks. drawPortrait poses and renders the figure with ink lines and a wide outline,
 * and refuses a figure that touches the top row. It then lays an optional glow under the figure,
 * draws the face's mark over the projected head, and mirrors the whole picture if the face asks
 * for it.
 */
#include "portrait_render.h"

#include "build_error.h"
#include "figure_parts.h"
#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

// A soft glow round the figure reaching `reach` pixels, worked out on a quarter-size copy: a wide glow
// measured pixel by pixel would cost seconds a picture.
Canvas softGlow(const Canvas& figure, Rgba colour, float reach) {
    constexpr int kStep = 4;
    // Rounds up, so a 320 x 480 figure gives an 80 x 120 grid, and a partial block at an edge
    // still gets its own cell.
    const int w = (figure.width() + kStep - 1) / kStep, h = (figure.height() + kStep - 1) / kStep;
    std::vector<float> small(static_cast<std::size_t>(w) * h, 0), glow(small.size(), 0);
    for (int y = 0; y < figure.height(); ++y) {
        for (int x = 0; x < figure.width(); ++x) {
            // Each coarse cell keeps the largest alpha of its 4 x 4 block, so thin lines still
            // start a glow.
            float& a = small[static_cast<std::size_t>(y / kStep) * w + x / kStep];
            a = std::max(a, figure.at(x, y).a);
        }
    }
    // The reach measured in coarse cells: drawPortrait passes 3 * scale, so scale 12 gives 36
    // pixels, r = 9 and ri = 9.
    const float r = reach / kStep;
    const int ri = static_cast<int>(std::ceil(r));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float a = 0;
            for (int dy = -ri; dy <= ri; ++dy) {
                for (int dx = -ri; dx <= ri; ++dx) {
                    if (x + dx >= 0 && y + dy >= 0 && x + dx < w && y + dy < h) {
                        // Linear falloff that is full at the cell itself and zero at r + 0.5: with
                        // r = 9, a cell 4.75 away gives half its alpha.
                        const float fall = clamp01(1 - std::hypot(float(dx), float(dy)) / (r + 0.5f));
                        // Taking the maximum rather than a sum keeps the glow no stronger than the
                        // strongest alpha in the figure.
                        a = std::max(a, small[static_cast<std::size_t>(y + dy) * w + x + dx] * fall);
                    }
                }
            }
            glow[static_cast<std::size_t>(y) * w + x] = a;
        }
    }
    Canvas out(figure.width(), figure.height());
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            // Bilinear between the quarter-size samples' middles.
            const float fx = std::clamp((x + 0.5f) / kStep - 0.5f, 0.0f, w - 1.0f);
            const float fy = std::clamp((y + 0.5f) / kStep - 0.5f, 0.0f, h - 1.0f);
            const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
            // Clamped so the last row and column read themselves instead of reading past the grid.
            const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
            const float tx = fx - x0, ty = fy - y0;
            auto g = [&](int gx, int gy) { return glow[static_cast<std::size_t>(gy) * w + gx]; };
            const float a =
                (g(x0, y0) * (1 - tx) + g(x1, y0) * tx) * (1 - ty) + (g(x0, y1) * (1 - tx) + g(x1, y1) * tx) * ty;
            out.at(x, y) = withAlpha(colour, colour.a * a);
        }
    }
    return out;
}

Canvas mirrored(const Canvas& c) {
    Canvas out(c.width(), c.height());
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            out.at(c.width() - 1 - x, y) = c.at(x, y);
        }
    }
    return out;
}

} // namespace

PortraitStyle readPortraitStyle(const RecipeSection& portrait, const RecipeSection& figure) {
    const Params p = portrait.params();
    p.allowOnly({"scale", "pitch", "turn", "top", "outline", "ink", "font"});
    PortraitStyle style;
    style.scale = float(p.number("scale"));
    // Degrees become radians here, so the range check below compares radians: 30 degrees is kPi /
    // 6.
    style.pitch = float(p.number("pitch")) * kPi / 180;
    style.turn = float(p.number("turn")) * kPi / 180;
    style.top = float(p.number("top"));
    style.outlineWidth = float(p.number("outline"));
    style.inkWidth = float(p.number("ink"));
    style.font = p.text("font");
    const Params f = figure.params();
    // The line colours come from the figure section, not from the portrait section.
    style.outline = f.color("outline");
    style.ink = f.color("ink");
    if (style.scale < 6 || style.scale > 16 || style.pitch < 0 || style.pitch > kPi / 6 ||
        std::abs(style.turn) > kPi / 4 || style.outlineWidth < 1 || style.outlineWidth > 6 || style.inkWidth < 0.5f ||
        style.inkWidth > 4) {
        throw BuildError(portrait.where.str() +
                         ": scale must lie in 6..16, pitch in 0..30 and turn in -45..45 degrees, outline in 1..6 and "
                         "ink in 0.5..4 pixels");
    }
    // Passing through withTop applies the same top-edge rule used for a group's override, with
    // errors pointing at the top key's line.
    return withTop(style, style.top, p.where("top"));
}

PortraitStyle withTop(PortraitStyle style, double top, const Location& where) {
    style.top = float(top);
    // The whole head and hair must show: the picture is cut at the bottom only.
    if (style.top < 44 || (style.top - 24) * style.scale > PortraitStyle::kHeight) {
        throw BuildError(where.str() + ": the picture must reach from above the hair (44) down to the chest (24)");
    }
    return style;
}

Canvas drawPortrait(const Look& look, const Face& face, const PortraitStyle& style) {
    // Standing still, turned a little toward the viewer's right; the head turns on toward the viewer.
    Rig rig = makeRig(1);
    const Axes body = yawAxes(kPi / 2 - style.turn);
    const Vec3 viewer = body.in({0, 0, 1});
    // The head turns by 0.85 times the sideways share of the viewer's direction, measured in body
    // axes.
    rig.headAxes = turnAxes(0.85f * std::sin(std::atan2(viewer.x, viewer.z)));
    Look dressed = look;
    // The face's expression replaces the look's, and either one can ask for blush. Hands are posed
    // on this copy, so the caller's look stays unchanged.
    dressed.expression = face.expression;
    dressed.blush = look.blush || face.blush;
    poseHands(rig, dressed);
    Solids solids;
    addFigure(solids, dressed, rig);
    for (Solid& s : solids) {
        s.place(body, {});
    }

    View view;
    view.width = PortraitStyle::kWidth;
    view.height = PortraitStyle::kHeight;
    view.originX = view.width / 2.0f;
    // Height `top` lands on row 0, and each body unit lower moves scale pixels down, as the mark's
    // placement below also uses.
    view.originY = style.top * style.scale;
    view.scale = style.scale;
    view.pitch = style.pitch;
    view.samples = 2;
    Lighting lighting;
    lighting.ink = style.ink;
    lighting.inkDepth = 1.0f;
    lighting.inkWidth = style.inkWidth;
    Canvas figure = renderSolids(solids, view, lighting);
    // The outline is added before the top-row test, so outline pixels touching the edge also fail
    // it.
    outlineWide(figure, style.outline, style.outlineWidth);
    for (int x = 0; x < figure.width(); ++x) {
        if (figure.at(x, 0).a > 0) {
            throw BuildError("the figure reaches the picture's top edge: draw this group with a higher `top`");
        }
    }

    Canvas picture(view.width, view.height);
    if (dressed.aura) {
        // The glow is drawn before the figure so the figure covers it, and it reaches three body
        // units.
        picture.draw(softGlow(figure, dressed.auraColour, 3 * style.scale), 0, 0);
    }
    picture.draw(figure, 0, 0);

    // Where the head's middle shows, as the renderer places every point.
    const Vec3 head = body.out(rig.head);
    // The screen's up direction for a view pitched down; projecting the head's middle onto it
    // gives the mark's row.
    const Vec3 up{0, std::cos(view.pitch), -std::sin(view.pitch)};
    drawMark(picture, face.mark, view.originX + head.x * view.scale, view.originY - dot(head, up) * view.scale,
             rig.headSize.x * view.scale, style.outline, style.font);
    // Mirroring comes last so the mark flips along with the figure.
    return face.mirror ? mirrored(picture) : picture;
}
