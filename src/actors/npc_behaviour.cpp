/*
 * Runs a monster's phase as a chain of four virtual steps: upkeep, attack, goal choice and move,
 * kept separately for allies and hostiles. The chain stops as soon as a step answers false or the
 * world watched around it was replaced. The hostile defaults are defined here. Upkeep refreshes
 * values that depend on the floor and may wake the monster. Attack strikes an adjacent player,
 * then an adjacent ally. Goal choice chases a visible player or wanders from exit to exit and
 * along corridors. Move steps toward goalX and goalY. speedAllows and strikeNeighbour share
 * actionsDone as a budget against actionsPerTurn.
 */
#include "actors/melee_attack.h"
#include "actors/npc.h"
#include "actors/npc_wander.h"
#include "actors/player.h"
#include "data/monster_table.h"
#include "items/abilities.h"
#include "shell/game_context.h"
#include "turn/action_queue.h"
#include "turn/turn.h"
#include "world/dungeon.h"
#include "world/map.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace vesk {

namespace {

// Conditions under which speedAllows refuses every phase.
bool heldStill(int condition) {
    return condition == COND_STOP || condition == COND_DORMANT || condition == COND_SLEEP || condition == COND_ICE ||
           condition == COND_LEAVING;
}

// Truncates a float position to its tile index: 3.9 gives tile 3.
int tileOf(float v) { return static_cast<int>(v); }

} // namespace

bool CCharaNpc::playerOrAnyInChaos(const CCharaNpc& self, const CChara& t, const GameContext& ctx) {
    return &t == ctx.player.get() || self.condition == COND_CHAOS;
}

bool CCharaNpc::allyOrAnyInChaos(const CCharaNpc& self, const CChara& t, const GameContext&) {
    return (t.isAlly && !t.skills[SK_IGNORETARGET]) || self.condition == COND_CHAOS;
}

void CCharaNpc::PhaseAction(GameContext& ctx) {
    // Each later step runs only while watch.replaced() is false, so nothing continues on a world
    // that an earlier step replaced.
    WorldWatch watch(ctx);
    if (isAlly) {
        if (AllyUpkeep(ctx) && !watch.replaced() && AllyAct(ctx) && !watch.replaced() && AllyChooseGoal(ctx) &&
            !watch.replaced())
            AllyMove(ctx);
        return;
    }
    if (HostileUpkeep(ctx) && !watch.replaced() && HostileAttack(ctx) && !watch.replaced() && HostileChooseGoal(ctx) &&
        !watch.replaced())
        HostileMove(ctx);
}

bool CCharaNpc::speedAllows(const GameContext& ctx) const {
    // Speed is doubled or halved by condition. A speed of 0, including speed 1 halved, acts only
    // on even turn counts and then counts as 1. The monster acts in every phase numbered no higher
    // than its speed.
    if (actionsDone >= actionsPerTurn) return false;
    int s = speed;
    if (condition == COND_SPEEDUP) s *= 2;
    if (condition == COND_SPEEDDOWN) s /= 2;
    if (s == 0) {
        if (ctx.turn->turnCount % 2 != 0) return false;
        s = 1;
    }
    return s >= ctx.turn->phase && !heldStill(condition);
}

void CCharaNpc::commonUpkeep(GameContext& ctx, bool silenceKeepsItDormant) {
    const CCharaPlayer& player = *ctx.player;
    auto n = [&](int code) { return AbilityCount(ctx, code); };
    // Saves the position that stepTowardGoal falls back to when the new cell turns out to be
    // taken.
    prevX = x;
    prevY = y;

    const MonsterRecord& rec = Table().record(Record());
    bool winterHilde = player.plCode == PL_HILDE && ctx.dungeon->season == 3;
    // The values are rebuilt from the row, not the current ones. With attackBase 40 and
    // defenceBase 40 on a matching element, attack becomes 48 (60 in winterHilde) and defence
    // becomes 100 - 60/1.2 = 50.
    if (element == ctx.dungeon->element) {
        attack = static_cast<int>(rec.attackBase * (winterHilde ? 1.5 : 1.2));
        defence = static_cast<int>(100 - (100 - rec.defenceBase) / 1.2);
    } else if (winterHilde) {
        attack = static_cast<int>(rec.attackBase * 0.5);
    }
    // Same season heals maxHp/20, capped at 3: maxHp 40 heals 2, and maxHp 100 heals 3. SetHp
    // clamps the result to maxHp.
    if (season == ctx.dungeon->season) SetHp(static_cast<int>(hp + std::min(maxHp / 20.0, 3.0)));

    int px = tileOf(player.x), py = tileOf(player.y);
    bool seesPlayer = CanSee(px, py);
    bool silenced = silenceKeepsItDormant && n(DA_SILENTROOM) > 0;
    // A dormant monster may wake, one draw in two, only in an upkeep where its view of the player
    // changed since the last one. A silenced room blocks this when the caller asks.
    if (condition == COND_DORMANT && !silenced && seesPlayer != (sawPlayer != 0) && ctx.rng.rand(1) == 0)
        SetCondition(COND_NONE, 0);
    // Race 2 monsters are confused for 9999 turns while the ability is held; an immunity can still
    // refuse this inside SetCondition.
    if (n(DA_GHOSTCHAOS) > 0 && race == 2) SetCondition(COND_CHAOS, 9999);
    // pendingHp is brought back in line with hp at every upkeep.
    pendingHp = hp;
    sawPlayer = seesPlayer ? 1 : 0;
}

bool CCharaNpc::HostileUpkeep(GameContext& ctx) {
    commonUpkeep(ctx, true);
    const CCharaPlayer& player = *ctx.player;
    int px = static_cast<int>(player.x), py = static_cast<int>(player.y);
    // Within one tile on both axes, so diagonals count as beside the player.
    bool besidePlayer = std::abs(px - tileOf(x)) <= 1 && std::abs(py - tileOf(y)) <= 1;
    if (besidePlayer && condition == COND_DORMANT && ctx.rng.rand(1) == 0) {
        SetCondition(COND_NONE, 0);
        return false; // waking costs the phase
    }
    return speedAllows(ctx);
}

bool CCharaNpc::strikeNeighbour(GameContext& ctx, Target qualifies, bool once) {
    int ax = tileOf(x), ay = tileOf(y);
    // Directions are scanned 0 to 7, and only the first qualifying actor that CanStepFrom allows
    // toward is taken. Any hit means false, even when no strike remains in the turn.
    for (int d = 0; d < 8; ++d) {
        CChara* t = ActorAt(ctx, ax + kDirX[d], ay + kDirY[d]);
        if (!t || t == this || !ctx.map->CanStepFrom(d, ax, ay) || !qualifies(*this, *t, ctx)) continue;
        facing = d;
        WorldWatch watch(ctx);
        // Unless once is set, all remaining actions are spent here: actionsPerTurn 3 with 1
        // already done gives 2 strikes.
        int strikes = once ? 1 : actionsPerTurn - actionsDone;
        for (int i = 0; i < strikes; ++i) {
            MeleeAttack(*this, ctx, false);
            // Return at once if a strike replaced the world, leaving actionsDone untouched.
            if (watch.replaced()) return false;
            ++actionsDone;
        }
        return false;
    }
    return true;
}

bool CCharaNpc::HostileAttack(GameContext& ctx) {
    // The second scan, for allies, runs only when the first found no player.
    return strikeNeighbour(ctx, playerOrAnyInChaos) && strikeNeighbour(ctx, allyOrAnyInChaos);
}

bool CCharaNpc::HostileChooseGoal(GameContext& ctx) {
    // A goal of (0, 0) is treated as unset and replaced by the monster's own position.
    if (goalX == 0 && goalY == 0) {
        goalX = x;
        goalY = y;
    }
    const CCharaPlayer& player = *ctx.player;
    if (CanSee(tileOf(player.x), tileOf(player.y))) {
        goalX = player.x;
        goalY = player.y;
        return true;
    }
    WanderGoal(*this, ctx);
    return true;
}

void WanderGoal(CCharaNpc& m, GameContext& ctx, bool fromStairs) {
    if (m.goalX == 0 && m.goalY == 0) {
        m.goalX = m.x;
        m.goalY = m.y;
    }
    int mx = tileOf(m.x), my = tileOf(m.y);
    // A new goal is chosen only once the monster stands on its goal tile; until then the old goal
    // holds.
    if (tileOf(m.goalX) != mx || tileOf(m.goalY) != my) return;

    int kind = ctx.map->TileAt(mx, my);
    if (kind == TILE_ROOM || (fromStairs && kind == TILE_STAIRS)) {
        std::vector<std::pair<float, float>> exits;
        int count = ctx.map->RoomExits(mx, my, exits);
        if (count <= 0 || exits.empty()) return; // a room without exits: stay put
        // count is clipped to the exits actually returned, and rand(count - 1) picks an index from
        // 0 to count - 1.
        count = std::min(count, static_cast<int>(exits.size()));
        int k = ctx.rng.rand(count - 1);
        // Not back out through the exit it has just come in by.
        auto [ex, ey] = exits[static_cast<std::size_t>(k)];
        // Facing with kDirX/kDirY (1, 0) at tile (10, 5) rejects exit (9, 5), and the next exit,
        // wrapping round, is taken instead.
        if (tileOf(ex) + kDirX[m.facing & 7] == mx && tileOf(ey) + kDirY[m.facing & 7] == my) {
            k = (k + 1) % count;
            std::tie(ex, ey) = exits[static_cast<std::size_t>(k)];
        }
        m.goalX = ex;
        m.goalY = ey;
    } else if (kind == TILE_CORRIDOR) {
        bool open[8];
        int count = OpenDirections(m, ctx, open);
        int d = -1;
        // One opening is taken whatever it is. Two openings keep the facing when it is open;
        // otherwise the first of directions 0, 2, 4, 6 that is open and not opposite the facing is
        // taken. With more than two, the loop ends because some direction is open. With no choice,
        // the goal stays put.
        if (count == 1) {
            d = static_cast<int>(std::find(open, open + 8, true) - open);
        } else if (count == 2) {
            if (open[m.facing & 7]) {
                d = m.facing & 7;
            } else {
                for (int c : {0, 2, 4, 6})
                    if (open[c] && c != ((m.facing + 4) & 7)) {
                        d = c;
                        break;
                    }
            }
        } else if (count > 2) {
            do d = ctx.rng.rand(7);
            while (!open[d]);
        }
        if (d >= 0) {
            // Here the goal equals the current tile, so the goal becomes the neighbouring tile in
            // direction d.
            m.goalX = m.goalX + static_cast<float>(kDirX[d]);
            m.goalY = m.goalY + static_cast<float>(kDirY[d]);
        }
    }
}

bool CCharaNpc::stepTowardGoal(GameContext& ctx) {
    if (condition == COND_CHAOS || condition == COND_PHANTOM) {
        facing = ctx.rng.rand(7);
        if (!CanStep(ctx, facing)) {
            // Every try turns from the facing the last success left.
            bool stepped = false;
            for (int i = 0; i < 8; ++i) {
                if (CanStep(ctx, (facing + i) & 7)) {
                    facing = (facing + i) & 7;
                    stepped = true;
                }
            }
            if (!stepped) return false;
        }
    } else {
        int d = DirectionTo(*this, goalX, goalY);
        facing = d;
        bool found = false;
        // Tries straight ahead, then one turn either way, then two: a goal direction of 3 tries 3,
        // 4, 2, 5 and 1.
        for (int turn : {0, 1, 7, 2, 6}) {
            if (CanStep(ctx, (d + turn) & 7)) {
                facing = (d + turn) & 7;
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    x += static_cast<float>(kDirX[facing]);
    y += static_cast<float>(kDirY[facing]);
    if (!ctx.player->running) QueueAction(ctx, kStepFrames, *this, actionOf(1));
    UpdateSight(ctx);
    // When another actor holds the cell, the monster returns to the position commonUpkeep saved,
    // yet the step still answers true.
    if (!IsCellFree(ctx, this, tileOf(x), tileOf(y))) {
        animCounter = 0;
        x = prevX;
        y = prevY;
    }
    return true;
}

bool CCharaNpc::HostileMove(GameContext& ctx) {
    // Stun and darkness keep it from moving this phase.
    if (condition == COND_STUN || condition == COND_DARK) return false;
    if (tileOf(goalX) == tileOf(x) && tileOf(goalY) == tileOf(y)) return true;
    return stepTowardGoal(ctx);
}

} // namespace vesk
