#pragma once

// Shared by the monster body plans: what one variant's recipe says, the pose of one walking frame,
// and the solids a plan builds from them. Model space is the figures' own: the creature stands on
// y = 0 facing +z, +x is its left hand side; one unit is a little over a pixel.
#include "figure_parts.h"
#include "recipe.h"
#include "rng.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

// One variant's recipe: the sheet block's keys overlaid with the variant's own. Every key a plan
// reads is noted, so a key no plan reads is reported as a fault instead of being ignored.
class Traits {
public:
    Traits(std::string name, std::vector<RecipeLine> lines);

    const std::string& name() const { return name_; }
    bool has(const char* key) const;
    Rgba colour(const char* key) const;
    Rgba colour(const char* key, Rgba fallback) const;
    float number(const char* key, float fallback) const;
    int count(const char* key, int fallback) const { return static_cast<int>(number(key, float(fallback))); }
    // One word of `allowed`; the first is the default.
    std::string word(const char* key, std::initializer_list<const char*> allowed) const;
    bool flag(const char* key) const { return number(key, 0) != 0; }
    // A generator seeded by the variant's name and a purpose, the same in every frame.
    Rng random(const char* purpose) const { return Rng(hashName(name_ + "/" + purpose)); }

    // Marks keys read by someone else (the figure generator).
    void use(const std::string& key) const { used_.insert(key); }
    // The keys read so far.
    const std::set<std::string>& used() const { return used_; }
    const RecipeSection& section() const { return section_; }

    // The figure generator's look, for plans that dress a body from its parts.
    std::shared_ptr<const Look> look;

private:
    std::string name_;
    RecipeSection section_;
    Params params_;
    mutable std::set<std::string> used_;
};

// One walking frame seen from one side.
struct Pose {
    int column = 1;       // 0 and 2 stepping, 1 still
    float swing = 0;      // +1 in frame 0, -1 in frame 2
    float turn = 0;       // how far a head turns toward the viewer, radians about +y
    Vec3 viewer{0, 0, 1}; // toward the viewer, in model space
    float step() const { return swing < 0 ? -swing : swing; }
};

struct Model {
    Solids solids;
    float shadow = 9; // half-width of the shadow on the ground, in units
};

using Plan = void (*)(Model& model, const Traits& traits, const Pose& pose);

// The plan named in a recipe, or a fault naming the known ones.
Plan findPlan(const std::string& name, const Location& where);
// Whether a plan dresses its body with the figure generator's parts.
bool planUsesFigure(const std::string& name);
// How much larger than built a plan's models are drawn.
float planScale(const std::string& name);

// Helpers the plans share.
constexpr float kPi = 3.14159265f;

// A point on the surface of an ellipsoid solid, by longitude (0 straight ahead, toward +x positive)
// and latitude, pushed `out` units beyond it.
Vec3 surfacePoint(const Solid& s, float lon, float lat, float out = 0);
// A pair of eyes on a head: dark balls with a glint, `size` across; `white` adds a white rim.
void addEyes(Solids& out, const Solid& head, float lon, float lat, float size, Rgba iris, bool white, int part);
// A frame whose z axis points along `normal`, its y axis as near to up as it allows.
Axes facingAxes(Vec3 normal);
// Something lit from within: unlit, at full colour.
Solid glowing(Solid s);
Solid shiny(Solid s, float amount);
// A cone from `base` along `dir`, `length` long and `radius` wide at the base, ending in a point.
Solid cone(Vec3 base, Vec3 dir, float length, float radius, Rgba colour, int part);
// A flame: a glowing teardrop with a brighter core pushed toward the viewer, flickering by `seed`.
void addFlame(Solids& out, Vec3 base, float size, Rgba outer, Rgba inner, const Pose& pose, float flicker, int part);
// Height of a floating body in a frame (`hover`, or the plan's own): high in frame 0, low in frame 2.
float floatHeight(const Traits& traits, const Pose& pose, float fallback);
// Moves and scales every solid.
void transform(Solids& solids, const Axes& axes, Vec3 origin, float scale = 1);
// Colour of a recipe colour shifted in brightness; a short name for recipes' derived shades.
inline Rgba darker(Rgba c, float k = 0.75f) { return shade(c, k); }
