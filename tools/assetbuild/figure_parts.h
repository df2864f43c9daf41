#pragma once

// Shared by the figure's part builders: the character's look as read from its recipe, the pose of one
// frame, and the builders that turn them into solids. Model space: the figure stands on y = 0 facing
// +z; +x is its left hand side (the viewer's right when it faces the viewer).
#include "recipe.h"
#include "solids.h"

#include <string>
#include <vector>

struct Palette {
    Rgba skin, hair, eyes, main, trim, under, legwear, shoes, hat, hatTrim, metal, wood, accent, glow, cloak, glasses,
        crest;
};

// A portrait's face (portrait_faces.cpp). The walking figures keep the plain one: at their size only the
// eyes and a dot of a mouth show.
struct Expression {
    enum class Eyes { Plain, Open, Wide, Happy, Shut, Half, Glare, Wink, Aside };
    enum class Brows { None, Calm, Raised, Angry, Worried, Knit };
    enum class Mouth { Plain, Small, Talk, Smile, Grin, Open, Shout, Flat, Smirk, Wavy, Pout };
    Eyes eyes = Eyes::Plain;
    Brows brows = Brows::None;
    Mouth mouth = Mouth::Plain;
    bool shadow = false; // a dark mood: the upper face in shade

    bool plain() const { return eyes == Eyes::Plain && brows == Brows::None && mouth == Mouth::Plain && !shadow; }
};

struct Look {
    std::string name;
    Palette colours;
    std::string hair, bangs, hat, crest, outfit, sleeves, legs, back, neck, face, item, offhand, floating;
    float boots = 0.3f; // how far up the shins the footwear reaches, 0..1
    bool blush = false;
    bool aura = false; // a glow round the figure, in auraColour
    Rgba auraColour;
    Expression expression;
};

// Body parts that get ink lines between them.
enum Part {
    kHead = 1,
    kHairCap,
    kHairTail,
    kHairTail2,
    kTorso,
    kSkirt,
    kArmRight,
    kArmLeft,
    kLegRight,
    kLegLeft,
    kHat,
    kHatBrim,
    kItem,
    kOffhand,
    kBack,
    kNeck,
    kFloater,
};

// Where the joints are in one frame of the walk. Index 0 is the right side (-x), 1 the left.
struct Rig {
    float swing = 0; // +1 left foot forward, -1 right foot forward
    float lift = 0;  // the upper body's rise and fall
    Vec3 hip[2], ankle[2], shoulder[2], hand[2];
    Vec3 chest;    // centre of the torso
    Vec3 head;     // centre of the head
    Axes headAxes; // the head turns a little toward the viewer, so a face in profile still reads
    Vec3 headSize{10.6f, 9.6f, 9.8f};
    float legTilt[2] = {0, 0};
};

using Solids = std::vector<Solid>;

// The eyes sit this far either side of the middle of the face, a little below the head's equator.
constexpr float kEyeLongitude = 0.37f, kEyeLatitude = -0.12f;

// Joint positions for walking frame `column` (0 and 2 stepping, 1 standing).
Rig makeRig(int column);

Solid ball(Vec3 centre, Vec3 size, Rgba colour, int part, const Axes& axes = {});
Solid box(Vec3 centre, Vec3 size, Rgba colour, int part, const Axes& axes = {});
Solid tube(Vec3 centre, Vec3 size, float taper, Rgba colour, int part, const Axes& axes = {});
// An elongated ball from a to b, `radius` thick: arms, legs, tails.
Solid limb(Vec3 a, Vec3 b, float radius, Rgba colour, int part);
Rgba lighten(Rgba c, float amount);
// Longitude (0 straight ahead, positive toward +x) and latitude of a point of a unit ball.
float longitude(Vec3 unit);
float latitude(Vec3 unit);

void addHead(Solids& out, const Look& look, const Rig& rig);
// A portrait's face on the head, and its brows, which show over a fringe as well (portrait_faces.cpp).
// `unit` is a point of the head's unit ball; `under` is what shows where they paint nothing.
Rgba paintExpressiveFace(const Look& look, Vec3 unit, Rgba under);
Rgba paintBrows(const Look& look, Vec3 unit, Rgba under);
void addHat(Solids& out, const Look& look, const Rig& rig);
void addBody(Solids& out, const Look& look, const Rig& rig);
void addBackAndNeck(Solids& out, const Look& look, const Rig& rig);
// Items move the hands that hold them, so they are posed before the arms are built.
void poseHands(Rig& rig, const Look& look);
void addItems(Solids& out, const Look& look, const Rig& rig);
// The whole figure, in the order its parts overlap: body, head, hat, back and neck, held items.
void addFigure(Solids& out, const Look& look, const Rig& rig);

// Recipe words each builder knows, for checking recipes before anything is drawn.
extern const char* const kHairStyles[];
extern const char* const kBangs[];
extern const char* const kHats[];
extern const char* const kCrests[];
extern const char* const kOutfits[];
extern const char* const kSleeves[];
extern const char* const kLegs[];
extern const char* const kBacks[];
extern const char* const kNecks[];
extern const char* const kFaces[];
extern const char* const kItems[];
extern const char* const kOffhands[];
extern const char* const kFloating[];
