#include "actors/monsters/unusual_classes.h"
#include "shell/game_context.h"
#include "world/dungeon.h"

namespace vesk {

namespace {
constexpr int kNoSeason = -1;
} // namespace

bool CCharaNpcOroti::HostileUpkeep(GameContext& ctx) {
    // Its own healing replaces the season's: the common upkeep runs as if no season matched.
    int ownSeason = season;
    season = kNoSeason;
    bool mayAct = CCharaNpc::HostileUpkeep(ctx);
    season = ownSeason;
    if (season == ctx.dungeon->season) SetHp(hp + variant + 3);
    SetHp(hp + variant);
    pendingHp = hp;
    return mayAct;
}

} // namespace vesk
