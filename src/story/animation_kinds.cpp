/*
 * Gives each effect kind its picture file, how the sheet is cut into cells, and how many frames it
 * lasts. The rows sit in a constant table for the life of the program, and FindAnimationKind looks
 * them up by kind number. Kinds not in the table, such as 1, 3 to 5, 12, 15, 39, 40, 45 and 47 to
 * 49, get null. Rows with a null file load no pictures but still have a length. Kind 0 is a pause
 * of 30 frames, and kind 27 lasts 0 frames.
 */
#include "story/animation_kinds.h"

namespace vesk {

namespace {

// Projectiles (2, 7, 11, 13) and the flames of kind 8 end on arrival long
// before their 1000 frames; a thrown item's icon (13) comes from the item sheet.
constexpr AnimationKind kKinds[] = {
    {0, nullptr, 0, 0, 0, 0, 30}, // a pause
    {2, "vesk\\eff_azuki.tga", 1, 1, 0, 0, 1000},
    {6, "vesk\\eff_eye.tga", 1, 1, 0, 0, 32},
    {7, "vesk\\eff_fire.tga", 10, 5, 96, 96, 1000},
    {8, "vesk\\eff_fire.tga", 10, 5, 96, 96, 1000},
    {9, "vesk\\eff_housi.tga", 1, 1, 0, 0, 30},
    {10, "vesk\\eff_nure.tga", 25, 5, 96, 96, 19},
    {11, "vesk\\eff_rod.tga", 1, 1, 0, 0, 1000},
    {13, nullptr, 0, 0, 0, 0, 1000},
    {14, "vesk\\eff_thunder.tga", 25, 5, 96, 96, 39},
    {16, "vesk\\eff_fire3.tga", 10, 5, 96, 96, 60},
    {17, "vesk\\eff_fire3.tga", 10, 5, 96, 96, 60},
    {18, "vesk\\eff_water2.tga", 1, 1, 0, 0, 128},
    {19, "vesk\\eff_awa.tga", 1, 1, 0, 0, 60},
    {20, "vesk\\eff_wind.tga", 10, 5, 96, 96, 60},
    {21, "vesk\\eff_green.tga", 1, 1, 0, 0, 128},
    {22, "vesk\\eff_ground.tga", 12, 5, 96, 96, 60},
    {23, "vesk\\eff_ground.tga", 12, 5, 96, 96, 120},
    {24, "vesk\\eff_ombra.tga", 8, 5, 96, 96, 60},
    {25, "vesk\\eff_teppan.tga", 1, 1, 0, 0, 60},
    {26, "vesk\\eff_gfire.tga", 12, 5, 96, 96, 90},
    {27, nullptr, 0, 0, 0, 0, 0},
    {28, "vesk\\eff_aqua.tga", 1, 1, 0, 0, 96},
    {29, "vesk\\eff_log.tga", 1, 1, 0, 0, 60},
    {30, "vesk\\eff_abs.tga", 1, 1, 0, 0, 30},
    {31, "vesk\\eff_serene.tga", 5, 5, 96, 96, 120},
    {32, "vesk\\eff_himawari.tga", 2, 2, 48, 48, 128},
    {33, "vesk\\eff_rf.tga", 20, 5, 96, 96, 192},
    {34, "vesk\\eff_sword.tga", 1, 1, 0, 0, 128},
    {35, nullptr, 0, 0, 0, 0, 64},
    {36, "vesk\\eff_kenja.tga", 5, 5, 48, 48, 120},
    {37, "vesk\\eff_bomb2.tga", 1, 1, 0, 0, 128},
    {38, nullptr, 0, 0, 0, 0, 2},
    {41, "vesk\\eff_bomb2.tga", 1, 1, 0, 0, 128},
    {42, nullptr, 0, 0, 0, 0, 1},
    {43, "vesk\\eff_kira.tga", 7, 5, 96, 96, 27},
    {44, "vesk\\eff_dead.tga", 12, 5, 96, 96, 47},
    {46, "vesk\\eff_snow.tga", 3, 3, 96, 96, 59},
    {50, "vesk\\eff_denji.tga", 5, 5, 96, 96, 24},
};

} // namespace

// A linear scan in table order. Each kind appears once, so the first match is the only one. The
// pointer refers to static storage and never needs freeing.
const AnimationKind* FindAnimationKind(int kind) {
    for (const AnimationKind& k : kKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

} // namespace vesk
