#include "actors/player.h"
#include "items/abilities.h"
#include "items/item_use.h"
#include "shell/developer_floors.h"
#include "shell/game_context.h"

#include <cstdio>

namespace vesk {

namespace {
constexpr int kReviveHerbRow = 412, kSpentHerbRow = 400;
constexpr int kDefeatFrames = 360, kSummaryFrom = 300, kSkippableBelow = 240;
constexpr int kButtonZ = 4;
constexpr int kHomeMusic = 12;
} // namespace

void CCharaPlayer::OnDeath(GameContext& ctx, ActorRef cause, int revivalAllowed) {
    killer = cause.isActor() || cause.causeCode() != 0 ? cause : lastAttacker;
    if (plCode != PL_SORREL && revivalAllowed) {
        int herbs = 0, last = -1;
        for (int i = 0; i < kInventorySlots; ++i)
            if (inventory[i] >= 0 && ctx.items->defOf(inventory[i]) == kReviveHerbRow) ++herbs, last = i;
        if (herbs == 1 || (herbs == 2 && count(DA_EVERLIFE2) > 0)) {
            ctx.items->freeInstance(inventory[last]);
            inventory[last] = ctx.items->createItem(kSpentHerbRow, -127, false, false);
            hp = maxHp;
            char line[164];
            std::snprintf(line, sizeof line, "%sは力尽きたが、\n永寿草で復活した！", name);
            ctx.message->push(line, MSG_PLAIN, 15);
            return;
        }
    }
    char line[164];
    std::snprintf(line, sizeof line, "%sは力尽きた。", name);
    ctx.message->push(line, MSG_PLAIN, 15);
    ++ctx.deaths;
    homeCountdown = kDefeatFrames;
}

void CCharaPlayer::defeatCountdown(GameContext& ctx) {
    --homeCountdown;
    // The log makes way for the summary as it fades in.
    if (homeCountdown == kSummaryFrom - 1) ctx.message->clear();
    const CInput& in = *ctx.input;
    if (homeCountdown < kSkippableBelow && in.down[0][kButtonZ] && !in.wasDown[0][kButtonZ]) homeCountdown = 0;
    if (homeCountdown > 0) return;
    for (int i = 0; i < 3; ++i) ctx.npcs[i].reset();
    dropEverything(ctx);
    // Replaces this object: nothing below may touch it.
    rebuildCharacter(ctx);
    makeDeveloperFloor(ctx, 0);
    ctx.bgm->play(kHomeMusic);
}

void CCharaPlayer::useRandomItem(GameContext& ctx) {
    int n = carriedCount();
    bool anyUsable = false;
    for (int i = 0; i < n; ++i)
        if (ctx.items->definition(ctx.items->defOf(inventory[i])).kind != ITEM_BOX) anyUsable = true;
    if (!anyUsable) {
        // Carrying nothing but boxes, the turn passes with nothing used.
        ++actionsDone;
        UpdateSight(ctx);
        AdvancePhase(ctx, *ctx.turn);
        return;
    }
    int slot;
    do slot = ctx.rng.rand(n - 1);
    while (ctx.items->definition(ctx.items->defOf(inventory[slot])).kind == ITEM_BOX);
    UseItem(ctx, slot, true);
}

} // namespace vesk
