#include "actors/melee_attack.h"
#include "actors/player.h"
#include "actors/player_spells.h"
#include "items/abilities.h"
#include "items/item_store.h"
#include "shell/game_context.h"
#include "story/animation.h"
#include "story/message.h"
#include "turn/action_queue.h"
#include "turn/turn.h"
#include "world/map.h"

namespace vesk {

namespace {
constexpr int kShotRange = 52;
constexpr int kShotFrames = 30;
constexpr int kLindeUnshootable = 99;
constexpr int kRayOvershoot = 6;
} // namespace

void CCharaPlayer::shootCommand(GameContext& ctx) {
    if (attack == 0 || (plCode == PL_LINDE && attack == kLindeUnshootable)) {
        ctx.message->push("撃てる武器を装備していない。", MSG_PLAIN, 15);
        return;
    }
    if (attackBonus <= -attack) {
        ctx.message->push("その武器はもう撃てない。", MSG_PLAIN, 15);
        return;
    }
    turnUsed = 1;
    if (count(AA_ETERNALSHOOT) == 0) {
        int r = ctx.rng.rand(1);
        if (r == 1 || count(AA_ODDSHOOT) == 0) adjustAttackBonus(ctx, -1);
    }
    int weapon = ItemInHand(ctx, *this, weaponSlot);
    if (const ItemInstance* it = ctx.items->instance(weapon); it && it->shopStock)
        unpaidTotal += ctx.items->priceOf(weapon) / 10;
    // In the caster's hands a spell grimoire casts its spell in place of the bolt.
    if (plCode == PL_OMBRA && IsSpellGrimoire(ctx.items->defOf(weapon))) {
        CastSpell(ctx, *this, weapon);
        ++ctx.totalAttacks;
        return;
    }

    std::vector<HitRecord> hits;
    bool ray = count(AA_SHOOTRAY) > 0;
    int px = static_cast<int>(x), py = static_cast<int>(y);
    int endX = px, endY = py; // the last tile the shot crossed
    for (int step = 1; step <= kShotRange; ++step) {
        int tx = px + step * kDirX[facing & 7], ty = py + step * kDirY[facing & 7];
        int kind = ctx.map->TileAt(tx, ty);
        if (kind == TILE_OUTSIDE || (!ray && kind == TILE_WALL)) break;
        endX = tx;
        endY = ty;
        CChara* t = ActorAt(ctx, tx, ty);
        if (!t || t == this) continue;
        // The shot is reckoned as the off hand's blow.
        int d = ComputeDamage(ctx, *t, false);
        long long bonus = (100LL * count(DA_SHOOT100) + 1000LL * count(AA_SHOOT1000) + 50LL * count(AA_SHOOT50) +
                           100LL * (ctx.characterIndex == PL_VORRA)) *
                          d;
        if (RollMiss(ctx, *t, true)) {
            hits.emplace_back(t, missMessage(*this), 0);
        } else {
            int damage = static_cast<int>(std::min<long long>(bonus / 100 + d, 2'000'000'000LL));
            t->ReserveDamage(damage);
            hits.emplace_back(t, hitMessage(*this, *t, damage), damage);
        }
        if (!ray) break;
    }
    // A bolt that meets nobody is not an attack.
    if (hits.empty() && !ray) return;
    ++ctx.totalAttacks;
    // The bolt flies to where it stopped; a ray's light runs on past its end.
    if (ray) {
        endX += kRayOvershoot * kDirX[facing & 7];
        endY += kRayOvershoot * kDirY[facing & 7];
    }
    ActionParams shot = actionOf(0, std::move(hits));
    shot.animation = std::make_unique<CAnimation>(ctx, this, static_cast<float>(endX), static_cast<float>(endY),
                                                  CAnimation::kRodBolt);
    QueueAction(ctx, kShotFrames, *this, std::move(shot));
}

void CCharaPlayer::shootWith(GameContext& ctx, int slot) {
    int item = ItemInHand(ctx, *this, slot);
    if (item < 0) return;
    const int ownSlot = weaponSlot, ownAttack = attack;
    weaponSlot = slot;
    attack = ctx.items->strengthOf(item);
    attackBonus = ctx.items->instance(item)->bonus;
    RebuildAbilityCounts(ctx);
    turnUsed = 0;
    shootCommand(ctx);
    const bool shot = turnUsed != 0;
    turnUsed = 0;
    // The hand holds its own weapon again, with the bonus it has now (the shot
    // may have worn that very weapon).
    weaponSlot = ownSlot;
    attack = ownAttack;
    int own = ItemInHand(ctx, *this, weaponSlot);
    attackBonus = own >= 0 ? ctx.items->instance(own)->bonus : 0;
    RebuildAbilityCounts(ctx);
    if (!shot) return;
    ++actionsDone;
    UpdateSight(ctx);
    AdvancePhase(ctx, *ctx.turn);
}

} // namespace vesk
