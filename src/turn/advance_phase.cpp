/*
 * Steps the turn engine from phase to phase and closes a turn once every actor is done.
 * AdvancePhase lets each NPC act, notes in phaseMovesOnly whether any did more than move, and
 * bumps the phase. When the player and all NPCs are done, endTurn runs upkeep, counts the turn,
 * resets the phase and action counts, may bring in a monster and applies the floor's time limit.
 */
#include "actors/chara.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "shell/game_context.h"
#include "story/message.h"
#include "turn/turn.h"
#include "world/dungeon.h"

namespace vesk {

namespace {

constexpr int kTimeLimitWarning = 1000;
constexpr int kTimeLimit = 1200;
constexpr int kCauseTimeLimit = 7;
constexpr int kArrivalTurns = 64;
constexpr int kFirstMonsterSlot = 3; // slots 0 to 2 are the companions'

bool everyoneDone(const GameContext& ctx) {
    if (!DoneForPhase(*ctx.player, ctx)) return false;
    for (const auto& npc : ctx.npcs)
        if (npc && !DoneForPhase(*npc, ctx)) return false;
    return true;
}

// Every so many turns a monster of the floor arrives out of the player's sight.
void arrival(GameContext& ctx, const CTurn& turn) {
    auto n = [&](int code) { return AbilityCount(ctx, code); };
    // One DA_NEWENEMY30 ability gives 64 × 1.3 = 83.2, truncated to 83, so arrivals come on turns
    // 83, 166 and so on.
    int period = static_cast<int>(kArrivalTurns * (1 + 0.3 * n(DA_NEWENEMY30) + 0.15 * n(DA_NEWENEMY15) -
                                                   0.3 * n(AA_NEWENEMY30) - 0.15 * n(AA_NEWENEMY15)));
    if (turn.turnCount == 0 || period == 0 || turn.turnCount % period != 0) return;
    int slot = kFirstMonsterSlot;
    while (slot < kNpcSlots && ctx.npcs[static_cast<std::size_t>(slot)]) ++slot;
    if (slot == kNpcSlots) return;
    std::unique_ptr<CChara> monster = ctx.dungeon->RandomFloorMonster(ctx);
    if (!monster) return;
    // The reference is taken before the move; the monster object stays put, so m still names it in
    // its slot.
    CChara& m = *monster;
    ctx.npcs[static_cast<std::size_t>(slot)] = std::move(monster);
    // A floor whose every place lies in the player's sight lets nobody arrive.
    if (!PlaceOutOfSight(ctx, m)) ctx.npcs[static_cast<std::size_t>(slot)].reset();
}

void endTurn(GameContext& ctx, CTurn& turn) {
    TurnUpkeep(ctx, *ctx.player);
    for (auto& npc : ctx.npcs)
        if (npc) TurnUpkeep(ctx, *npc);
    ++turn.turnCount;
    ++ctx.totalTurns;
    turn.phase = 1;
    ctx.player->actionsDone = 0;
    for (auto& npc : ctx.npcs)
        if (npc) npc->actionsDone = 0;
    ctx.player->prevFullness = ctx.player->fullness;
    arrival(ctx, turn);
    if (ctx.dungeon->MapKind() == kFixedMapKind) return; // the hub has no time limit
    // Both checks test equality, so each fires once, on the turn the count reaches exactly 1000 or
    // 1200.
    if (turn.turnCount == kTimeLimitWarning) ctx.message->push("何だか体がむずむずしてきた……。", MSG_WAITKEY, 0);
    if (turn.turnCount == kTimeLimit) {
        ctx.message->push("不思議な力が体中を包み込んだ！", MSG_WAITKEY, 0);
        ctx.player->OnDeath(ctx, ActorRef::cause(kCauseTimeLimit), 0);
    }
}

} // namespace

void AdvancePhase(GameContext& ctx, CTurn& turn) {
    ctx.phaseMovesOnly = 1;
    for (auto& slot : ctx.npcs) {
        if (!slot) continue;
        CChara& npc = *slot;
        if (npc.GetLevel() != 100) npc.PhaseAction(ctx);
        // The action may have emptied the slot.
        if (!slot) continue;
        // Any kind other than 0, 1 or 5 clears phaseMovesOnly, which makes the player's step play
        // alone in the queue.
        if (npc.animKind != 0 && npc.animKind != 1 && npc.animKind != 5) ctx.phaseMovesOnly = 0;
        if (npc.animKind != 1 && npc.animKind != 5) npc.animKind = 0;
    }
    ++turn.phase;
    if (!everyoneDone(ctx)) return;
    endTurn(ctx, turn);
}

} // namespace vesk
