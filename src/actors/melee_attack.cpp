/*
 * Resolves one melee strike. For each of the eight directions it decides whether the attacker
 * strikes there, then looks along the reach for a target. A target may be talked to, may have its
 * ally menu opened, or is struck. Each blow is rolled for a miss, reserved as damage and recorded
 * with its log line. Hits are gathered and queued as a single lunge for playback, so hit points
 * change only through the reservation until the action plays out.
 */
#include "actors/melee_attack.h"

#include "actors/chara.h"
#include "actors/player.h"
#include "actors/strike_effects.h"
#include "items/abilities.h"
#include "shell/game_context.h"
#include "world/map.h"
#include "world/trap.h"

#include <cstdio>

namespace vesk {

// snprintf cuts the line off at kMessageBytes, so a long name cannot overrun the buffer.
std::string missMessage(const CChara& attacker) {
    char text[HitRecord::kMessageBytes];
    std::snprintf(text, sizeof text, "%sの攻撃は外れた。", attacker.name);
    return text;
}

std::string hitMessage(const CChara& attacker, const CChara& target, int damage) {
    char text[HitRecord::kMessageBytes];
    std::snprintf(text, sizeof text, "%sは%sに\n%dポイントのダメージを与えた。", attacker.name, target.name, damage);
    return text;
}

namespace {

// off is the clockwise turn from the facing and side is the shorter turn either way. For example,
// facing 1 and d 7 give off 6 and side 2, which needs two copies of AA_DIRECTION2. The back (off
// 4) needs AA_DIRECTIONBACK.
bool playerStrikes(const GameContext& ctx, const CCharaPlayer& p, int d, bool& allEight) {
    auto n = [&](int code) { return AbilityCount(ctx, code); };
    // The pinch case applies while hit points are below an eighth of the maximum.
    allEight = n(AA_DIRECTION8) > 0 || n(AA_ROOMATTACK) > 0 || (8 * p.hp < p.maxHp && n(AA_PINCHICHANSE) > 0);
    if (allEight) return true;
    int f = p.facing & 7;
    int off = (d - f + 8) % 8;
    int side = off <= 4 ? off : 8 - off; // how far d turns from the facing, either way
    if (side == 0) return true;
    if (off == 4 && n(AA_DIRECTIONBACK) > 0) return true;
    int two = n(AA_DIRECTION2);
    if (side == 1) return n(AA_DIRECTION3) > 0 || n(AA_3WAY2MASU) > 0 || two >= 1;
    if (side == 2) return two >= 2;
    if (side == 3) return two >= 3;
    return false;
}

} // namespace

bool MeleeAttack(CChara& attacker, GameContext& ctx, bool secondary) {
    WorldWatch watch(ctx);
    auto n = [&](int code) { return AbilityCount(ctx, code); };
    CCharaPlayer* player = &attacker == ctx.player.get() ? ctx.player.get() : nullptr;
    std::vector<HitRecord> hits;
    for (int d = 0; d < 8; ++d) {
        bool allEight = false;
        bool strikes = player ? playerStrikes(ctx, *player, d, allEight)
                              : (attacker.isAlly && attacker.skills[SK_8ATTACK]) || d == (attacker.facing & 7);
        if (!strikes) continue;
        int ax = static_cast<int>(attacker.x), ay = static_cast<int>(attacker.y);
        // Revealing traps and digging with AA_TURUHASI happen only on the facing tile, and not
        // when the player strikes all eight ways.
        if (player && !allEight && d == (player->facing & 7)) {
            int fx = ax + kDirX[d], fy = ay + kDirY[d];
            for (TrapSlot& t : ctx.traps->slots)
                if (t.inUse && t.x == fx && t.y == fy) t.revealed = 1;
            if (n(AA_TURUHASI) > 0 && ctx.map->TileAt(fx, fy) == TILE_WALL) ctx.map->SetTile(fx, fy, TILE_CORRIDOR);
        }
        int reach = player && (n(AA_2MASU) > 0 || n(AA_3WAY2MASU) > 0) ? 2 : 1;
        // Empty tiles and the attacker itself are skipped rather than ending the loop, so a reach
        // of 2 can hit actors on both tiles.
        for (int r = 1; r <= reach; ++r) {
            CChara* t = ActorAt(ctx, ax + r * kDirX[d], ay + r * kDirY[d]);
            if (!t || t == &attacker) continue;
            // PL_SORREL strikes across walls and corners that would stop a step.
            if (attacker.plCode != PL_SORREL && !ctx.map->CanStepFrom(d, ax, ay)) continue;
            bool head = d == (attacker.facing & 7) && r == 1;
            // Levels 100 and 200 mark the hub characters and the shopkeeper. They respond only to
            // a head-on bump and only on the primary strike, and the lunge is replaced by a
            // zero-frame action carrying the hits gathered so far.
            if (t->GetLevel() == 100 || t->GetLevel() == 200) {
                if (!head) continue;
                if (secondary) return false;
                t->Talk(ctx);
                if (watch.replaced()) return false; // the talk replaced the world: nothing more to queue
                QueueAction(ctx, 0, attacker, actionOf(0, std::move(hits)));
                return false;
            }
            // The player never damages an ally: a head-on bump opens its menu and the turn is not
            // spent.
            if (player && t->isAlly) {
                if (!head) continue;
                if (!secondary) t->OpenAllyMenu(ctx);
                return true;
            }
            // An ally attacking stops in this direction at the player or another ally, so it never
            // hits its own side.
            if (attacker.isAlly && (t->isAlly || t == ctx.player.get())) break;
            int damage = attacker.ComputeDamage(ctx, *t, !secondary);
            if (player && player->plCode == PL_OMBRA) damage = 0;
            bool miss = attacker.RollMiss(ctx, *t, false);
            // This reads the player's code, not the attacker's, so while the player is PL_WREN no
            // melee blow from anyone misses.
            if (ctx.player->plCode == PL_WREN) miss = false;
            // One time in 15 the blow is raised to leave the target exactly 1 hit point. It is set
            // before the miss check, so a miss still cancels it.
            if (player && n(AA_MINEUTI) > 0 && damage < t->GetHp() && ctx.rng.rand(15) == 0) damage = t->GetHp() - 1;
            if (miss) {
                hits.emplace_back(t, missMessage(attacker), 0);
                continue;
            }
            // The damage is reserved before the counter and the log line are worked out.
            // ShadowCounter may add to the message.
            t->ReserveDamage(damage);
            std::string message = hitMessage(attacker, *t, damage);
            ShadowCounter(ctx, attacker, *t, damage, message);
            int recorded = damage;
            // A monster's blow records whatever AfterMonsterBlow returns, while a player's blow
            // records the damage dealt.
            if (!player) recorded = AfterMonsterBlow(ctx, attacker, *t, damage, message);
            hits.emplace_back(t, message, recorded);
            if (player) AfterPlayerBlow(ctx, *player, *t, damage);
        }
    }
    QueueAction(ctx, kMeleeFrames, attacker, actionOf(2, std::move(hits), attacker.pendingCounter != 0 ? 25 : 0));
    return false;
}

} // namespace vesk
