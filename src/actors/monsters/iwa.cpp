#include "actors/kill_award.h"
#include "actors/monsters/unusual_classes.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "items/item_store.h"
#include "shell/game_context.h"
#include "world/dungeon.h"

namespace vesk {

namespace {

// The rock's drawings stop after as many picks as an ordinary drop takes.
constexpr int kPicks = 7;

// What each variant of the rock holds: food and herbs, rods and grimoires, equipment.
bool fitsVariant(int variant, int def) {
    switch (variant) {
    case 0:
        return (def >= 100 && def <= 108) || (def >= 400 && def <= 419);
    case 1:
        return def >= 200 && def <= 315;
    default:
        return def < 100;
    }
}

int rockItem(GameContext& ctx, int variant) {
    if (AbilityCount(ctx, DA_ALLITEMMONEY) > 0) return CItem::kMoneyDef;
    const std::vector<int>& list = ctx.dungeon->CurrentFloor().itemList;
    if (list.empty()) return -1;
    for (int pick = 0; pick < kPicks; ++pick) {
        int def = list[static_cast<std::size_t>(ctx.rng.rand(static_cast<int>(list.size()) - 1))];
        if (def < 0) return -1;
        if (fitsVariant(variant, def)) return def;
    }
    return -1;
}

} // namespace

void CCharaNpcIwa::OnDeath(GameContext& ctx, ActorRef killer, int) {
    CChara* who = killer.get(ctx);
    if (who == ctx.player.get())
        AwardPlayerKill(ctx, *this);
    else if (who)
        AwardLevelUpKill(ctx, *this, *who); // an ally that breaks it only climbs if its experience allows
    int def = rockItem(ctx, variant);
    if (def >= 0) LayDropNear(ctx, *this, def);
    leaveFloor(ctx);
}

} // namespace vesk
