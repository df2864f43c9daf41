/*
 * Shared helpers for the item rules: message formatting, the straight flight from the player,
 * placing items around a tile, and the steps that close the player's action. FlyFromPlayer gives
 * the target or end tile that bolts and throws use. PlaceNear finds floor room for a dropped or
 * landed item. FinishPlayerAction renews the player's sight before AdvancePhase runs the next
 * phase.
 */
#include "items/use_common.h"

#include "actors/player.h"
#include "items/item_store.h"
#include "shell/game_context.h"
#include "turn/turn.h"
#include "world/map.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace vesk {

namespace {
constexpr std::size_t kNameBreakBytes = 23;
} // namespace

std::string Format(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    // vsnprintf returns the full length even when it cuts the text. The min below keeps the string
    // to what the 512-byte buffer holds, so an n of 600 yields 511 bytes.
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return {};
    return std::string(buffer, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1));
}

std::string NameForMessage(const GameContext& ctx, int instance) {
    std::string name = ctx.items->displayName(instance);
    if (name.size() > kNameBreakBytes) name += "\n";
    return name;
}

FlightPath FlyFromPlayer(GameContext& ctx, int range) {
    const CCharaPlayer& p = *ctx.player;
    int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    int d = p.facing & 7;
    // The path starts on the player's tile, so a wall right in front leaves the end tile on the
    // player.
    FlightPath path{nullptr, x, y};
    for (int step = 1; step <= range; ++step) {
        int tx = x + step * kDirX[d], ty = y + step * kDirY[d];
        int kind = ctx.map->TileAt(tx, ty);
        if (kind == TILE_WALL || kind == TILE_OUTSIDE) break;
        path.endX = tx, path.endY = ty;
        CChara* actor = ActorAt(ctx, tx, ty);
        // The player never counts as its own target.
        if (actor && actor != &p) {
            path.target = actor;
            break;
        }
    }
    return path;
}

bool PlaceNear(GameContext& ctx, int item, int x, int y, int tries) {
    // The default number of tries covers eight tiles per ring, out to the larger map side.
    if (tries == kCoverTheFloor) tries = 8 * std::max(kMapWidth, kMapHeight);
    auto place = [&](int tx, int ty) {
        // A record index at or past kFloorRecords counts as no room.
        return ctx.items->canPlaceAt(tx, ty) && ctx.items->placeOnFloor(item, tx, ty) < CItem::kFloorRecords;
    };
    if (place(x, y)) return true;
    for (int k = 0; k < tries; ++k)
        if (place(x + (k / 8 + 1) * kDirX[k % 8], y + (k / 8 + 1) * kDirY[k % 8])) return true;
    return false;
}

void FinishPlayerAction(GameContext& ctx) {
    ctx.player->UpdateSight(ctx);
    AdvancePhase(ctx, *ctx.turn);
}

void LetGo(CCharaPlayer& p, int slot) {
    if (p.weaponSlot == slot) {
        p.weaponSlot = -1;
        p.attack = p.attackBonus = 0;
    }
    if (p.shieldSlot == slot) {
        p.shieldSlot = -1;
        p.defence = p.defenceBonus = 0;
    }
}

void HurtByPlayer(GameContext& ctx, CChara& target, int damage) {
    target.TakeDamage(damage);
    // Only a blow that fells the target marks the killer, and the player is never marked as its
    // own killer, which a reflected bolt could otherwise cause.
    if (target.GetHp() <= 0 && &target != ctx.player.get()) target.lastAttacker = ActorRef::to(ctx.player.get());
}

void DestroyUsedItem(GameContext& ctx, int slot, int instance) {
    TakeFromReach(ctx, slot, instance);
    ctx.items->freeInstance(instance);
}

void TakeFromReach(GameContext& ctx, int slot, int instance) {
    // kUnderfoot means the item lies on the floor rather than in a slot.
    if (slot == CCharaPlayer::kUnderfoot) {
        // Looked up by the item, as the player may have moved off it meanwhile.
        const auto& records = ctx.items->floorItems;
        for (std::size_t r = 0; r < records.size(); ++r)
            if (records[r].inUse && records[r].instance == instance) {
                ctx.items->liftFromFloor(static_cast<int>(r));
                break;
            }
    } else {
        ctx.player->removeSlot(ctx, slot);
    }
}

void HealActor(CChara& actor, int amount) {
    // Each pass adds amount to the current HP, so an amount of 30 becomes 60 over two calls to
    // SetHp.
    int times = AllyHasSkill(actor, SK_ITEMX2) ? 2 : 1;
    for (int i = 0; i < times; ++i) actor.SetHp(actor.GetHp() + amount);
}

bool AllyHasSkill(const CChara& actor, int skill) {
    // An out-of-range skill index answers false instead of reading past the skills.
    return actor.isAlly && skill >= 0 && skill < static_cast<int>(actor.skills.size()) && actor.skills[skill];
}

} // namespace vesk
