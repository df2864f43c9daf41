/*
 * Resolves an ActorRef's serial back to a live actor by searching the player and then each npc
 * slot; serial 0, from a null actor or a cause, finds nothing.
 */
#include "actors/actor_ref.h"

#include "actors/chara.h"
#include "actors/player.h"
#include "shell/game_context.h"

namespace vesk {

ActorRef ActorRef::to(const CChara* actor) {
    ActorRef r;
    if (actor) r.serial_ = actor->serial;
    return r;
}

const CChara* ActorRef::get(const GameContext& ctx) const {
    if (serial_ == 0) return nullptr;
    if (ctx.player && ctx.player->serial == serial_) return ctx.player.get();
    for (const auto& npc : ctx.npcs)
        if (npc && npc->serial == serial_) return npc.get();
    return nullptr;
}

CChara* ActorRef::get(GameContext& ctx) const { return const_cast<CChara*>(get(static_cast<const GameContext&>(ctx))); }

} // namespace vesk
