/*
 * A monster that takes another species' sprite sheet when placed and shows its own sheet at the
 * first damage. The disguised_ flag ties the two: placement sets it, and the first TakeDamage
 * clears it and swaps the sheet back.
 */
#include "actors/monsters/unusual_classes.h"
#include "shell/game_context.h"

#include <array>

namespace vesk {

namespace {

// The species whose looks it borrows.
constexpr std::array<const char*, 35> kDisguises = {
    "vesk\\amano.tga",    "vesk\\amehuri.tga",  "vesk\\ami.tga",      "vesk\\azuki.tga",   "vesk\\basabasa.tga",
    "vesk\\hitoe.tga",    "vesk\\domeki.tga",   "vesk\\hebi.tga",     "vesk\\hoihoi.tga",  "vesk\\itumade.tga",
    "vesk\\kanehori.tga", "vesk\\jikitori.tga", "vesk\\kasima.tga",   "vesk\\kasya.tga",   "vesk\\keseran.tga",
    "vesk\\kinoko.tga",   "vesk\\kintyo.tga",   "vesk\\korobasi.tga", "vesk\\kotyobo.tga", "vesk\\momen.tga",
    "vesk\\muti.tga",     "vesk\\nue.tga",      "vesk\\nure.tga",     "vesk\\onibi.tga",   "vesk\\suna.tga",
    "vesk\\tanuki.tga",   "vesk\\tengu.tga",    "vesk\\toorima.tga",  "vesk\\tumuji.tga",  "vesk\\tutinoko.tga",
    "vesk\\tyotin.tga",   "vesk\\yousei.tga",   "vesk\\yurei.tga",    "vesk\\zasiki.tga",  "vesk\\yorve.tga",
};
constexpr const char* kOwnSheet = "vesk\\kenmun.tga";

} // namespace

void CCharaNpcKenmun::PlaceOnFloor(GameContext& ctx) {
    // Placed as any monster, but it sets no goal yet.
    placeWithoutGoal(ctx);
    // The index runs from 0 to 34, so any of the 35 sheets can be chosen.
    int pick = ctx.rng.rand(static_cast<int>(kDisguises.size()) - 1);
    wearSheet(ctx, kDisguises[static_cast<std::size_t>(pick)]);
    disguised_ = true;
}

void CCharaNpcKenmun::TakeDamage(int v) {
    if (disguised_) {
        wearSheet(game_, kOwnSheet);
        disguised_ = false;
    }
    // Its blows are taken like any monster's, but no sash keeps it standing.
    uint8_t sash = skills[SK_TASUKI];
    skills[SK_TASUKI] = 0;
    CCharaNpc::TakeDamage(v);
    skills[SK_TASUKI] = sash;
}

void CCharaNpcKenmun::wearSheet(GameContext& ctx, const char* path) {
    frames.clear();
    // Without a graphics context, the frame list stays empty.
    if (ctx.gfx) frames = ctx.gfx->loadSheet(path, 36, 9, 48, 64);
}

} // namespace vesk
