/*
 * Carries out the effects of reading grimoire rows 300 to 321 and returns the message, or for row
 * 306 a floor move. GrimoireEffect dispatches on the definition row. The helpers act on
 * identification of carried items, on every occupied NPC slot, and on the map and the trap list.
 * Damage dealt through strike credits the player as last attacker only when the target's HP drops
 * below 0. Rows with nothing to report return an empty outcome.
 */
#include "actors/npc.h"
#include "actors/player.h"
#include "items/item_store.h"
#include "items/use_common.h"
#include "items/use_effects.h"
#include "shell/game_context.h"
#include "story/dispatcher.h"
#include "world/custom_dungeon.h"
#include "world/dungeon.h"
#include "world/map.h"
#include "world/trap.h"

namespace vesk {

namespace {

constexpr int kNewMonsters = 3;
constexpr int kNewTraps = 8;
constexpr int kTrapTries = 1000;
constexpr int kQuakeDamage = 50;
constexpr int kBackUpAFloor = 2;
// Cause codes stored in lastAttacker when the player falls by judgement or by their own blow.
constexpr int kFallByJudgement = 6, kFallByOwnBlow = 10;

// Eight lines to groan at when the room freezes over.
constexpr const char* kPuns[8] = {
    "氷の術で、こおりゃまいった！", "寒さに耐えかね、さむらいも震える。", "凍った敵は、とうとう動かない。",
    "冷えた部屋で、ひえーと叫ぶ。", "つららが下がって、つらいらしい。",   "雪の日は、ゆっきり休もう。",
    "氷に滑って、すべては終わり。", "霜が降りて、しもうたと嘆く。",
};

// Known is set on the shared definition, so every instance of that definition counts as
// identified, carried or not. Empty inventory slots (negative) are skipped.
void knowAllCarried(GameContext& ctx, std::initializer_list<int> kinds) {
    for (int item : ctx.player->inventory) {
        if (item < 0) continue;
        ItemDefinition& d = ctx.items->definition(ctx.items->defOf(item));
        for (int k : kinds)
            if (d.kind == k) d.known = 1;
    }
}

// Calls f on each occupied NPC slot and skips empty ones.
template <typename F> void forEachNpc(GameContext& ctx, F f) {
    for (auto& slot : ctx.npcs)
        if (slot) f(*slot);
}

// A blow from the book: the monster falls at the end of the action when it drops below 0.
void strike(GameContext& ctx, CChara& target, int damage) {
    target.TakeDamage(damage);
    if (target.GetHp() < 0) target.lastAttacker = ActorRef::to(ctx.player.get());
}

// Only held item 0 of each monster is freed before its slot is reset.
void removeAllMonsters(GameContext& ctx) {
    for (auto& slot : ctx.npcs) {
        if (!slot) continue;
        // What a monster held goes with it.
        if (int held = slot->GetHeldItem(0); held >= 0) ctx.items->freeInstance(held);
        slot.reset();
    }
}

UseOutcome miracle(GameContext& ctx, CCharaPlayer& p, const char* line) {
    switch (ctx.rng.rand(10)) {
    case 0: {
        // The money is 800 plus the draw.
        int yen = ctx.rng.rand(400) + 800;
        p.addMoney(yen);
        return {Format("%s\n奇跡が起きた！\n%d円を手に入れた。", line, yen)};
    }
    case 1:
        p.maxHp += 10;
        p.hp = p.maxHp;
        return {Format("%s\n奇跡が起きた！\n最大HPが10上がって、HPが全回復した。", line)};
    case 2:
        p.setFullness(p.maxFullness);
        p.SetCondition(COND_NONE, 0);
        return {Format("%s\n奇跡が起きた！\n満腹度が全回復した、状態異常も回復した。", line)};
    case 3:
        p.adjustAttackBonus(ctx, 3);
        p.adjustDefenceBonus(ctx, 3);
        return {Format("%s\n奇跡が起きた！\n武器と盾の補正が3上がった。", line)};
    case 4:
        p.setSpirit(100);
        return {Format("%s\n奇跡が起きた！\n霊力が最大になった。", line)};
    case 5:
        forEachNpc(ctx, [](CChara& a) { a.SetCondition(COND_STOP, 10); });
        return {Format("%s\n奇跡が起きた！\nフロアの全ての敵の時間を止めた。", line)};
    default:
        return {Format("%s\n奇跡は起きないから奇跡って言うんですよ。", line)};
    }
}

// Monsters from the floor's list on up to three free tiles around the player.
void callMonsters(GameContext& ctx, CCharaPlayer& p) {
    int made = 0;
    // Tries the eight directions in order and stops after three placements. A tile is used only
    // when no actor stands on it and the player could step that way.
    for (int d = 0; d < 8 && made < kNewMonsters; ++d) {
        int tx = static_cast<int>(p.x) + kDirX[d], ty = static_cast<int>(p.y) + kDirY[d];
        if (ActorAt(ctx, tx, ty) || !p.CanStep(ctx, d)) continue;
        int slot = -1;
        for (int i = 0; i < kNpcSlots && slot < 0; ++i)
            if (!ctx.npcs[static_cast<std::size_t>(i)]) slot = i;
        // With no empty NPC slot there is nowhere to keep a new monster, so the remaining
        // directions are not tried.
        if (slot < 0) return; // every place on the floor is taken
        std::unique_ptr<CChara> monster = ctx.dungeon->RandomFloorMonster(ctx);
        // A direction whose draw gives no monster is used up without a placement.
        if (!monster) continue;
        CChara& m = *monster;
        // The slot takes ownership before PlaceOnFloor runs. The monster is then moved onto the
        // chosen tile, with its previous position set to the same tile, and its sight is
        // recomputed there.
        ctx.npcs[static_cast<std::size_t>(slot)] = std::move(monster);
        m.PlaceOnFloor(ctx);
        m.x = m.prevX = static_cast<float>(tx);
        m.y = m.prevY = static_cast<float>(ty);
        m.UpdateSight(ctx);
        ++made;
    }
}

void addTraps(GameContext& ctx) {
    // Eight traps, each given up to 1000 tries at a random room tile that has no trap yet. A trap
    // whose tries all fail is not placed.
    for (int n = 0; n < kNewTraps; ++n)
        for (int i = 0; i < kTrapTries; ++i) {
            int x = ctx.rng.rand(kMapWidth - 1), y = ctx.rng.rand(kMapHeight - 1);
            if (ctx.map->TileAt(x, y) != TILE_ROOM || ctx.traps->TrapAt(x, y)) continue;
            ctx.traps->AddTrap(ctx.rng.rand(4), x, y);
            break;
        }
}

} // namespace

UseOutcome GrimoireEffect(GameContext& ctx, int def, const std::string& useLine) {
    CCharaPlayer& p = *ctx.player;
    const char* line = useLine.c_str();
    switch (def) {
    case 300:
        // Only a custom dungeon restores what was carried in before the dispatch; any other
        // dungeon goes straight to dispatch.
        if (auto* custom = dynamic_cast<CDungeonCustum*>(ctx.dungeon.get())) custom->RestoreCarriedIn(ctx);
        dispatch(ctx, DISPOSE_IN_TSUGA);
        return {};
    case 301:
        knowAllCarried(ctx, {ITEM_SCROLL});
        return {Format("%s\n持っている魔導書が読めるようになった。", line)};
    case 302:
        ctx.map->SetAllExplored(true);
        return {Format("%s\nマップが分かるようになった。", line)};
    case 303:
        knowAllCarried(ctx, {ITEM_HERB, ITEM_ROD});
        return {Format("%s\n持っている草と杖が識別された。", line)};
    case 304:
        p.SetCondition(COND_NONE, 0);
        return {Format("%s\n気分がすっきりした。", line)};
    case 305:
        p.adjustAttackBonus(ctx, 1);
        p.adjustDefenceBonus(ctx, 1);
        return {Format("%s\n武器スペルの補正が%d、\n盾スペルの補正が%d上がった。", line, 1, 1)};
    case 306:
        // On floor number 1 or below nothing happens. Otherwise the outcome carries no text and
        // kBackUpAFloor as its second value.
        if (ctx.dungeon->floorNumber <= 1) return {Format("%s\nしかし、何も起こらなかった。", line)};
        return {{}, kBackUpAFloor};
    case 307:
    case 308:
        return miracle(ctx, p, line);
    case 309: {
        CDungeon& d = *ctx.dungeon;
        // Each floor attribute advances by one and wraps around: element over 5 values, season
        // over 4 and light over 3. So season 3 becomes 0 and light 2 becomes 0.
        d.element = (d.element + 1) % 5;
        d.season = (d.season + 1) % 4;
        d.light = (d.light + 1) % 3;
        return {Format("%s\nフロアの属性が一つずつ進んだ。", line)};
    }
    case 310:
        ctx.map->SetAllExplored(false);
        return {Format("%s\nマップが分からなくなった。", line)};
    case 311:
        // Rereads the looks of herbs, scrolls and rods. The outcome carries no message.
        ctx.items->shuffleAppearances(ITEM_HERB);
        ctx.items->shuffleAppearances(ITEM_SCROLL);
        ctx.items->shuffleAppearances(ITEM_ROD);
        return {};
    case 312:
        if (ctx.rng.rand(1) == 1) {
            // Judged guilty: the player falls, and may yet be revived.
            p.lastAttacker = ActorRef::cause(kFallByJudgement);
            // HP is set to 0 after the cause is recorded, and the effect returns no message.
            p.hp = 0;
            return {};
        }
        removeAllMonsters(ctx);
        return {Format("%s\n判決は白！\nフロアの全ての敵を消去した。", line)};
    case 313:
        forEachNpc(ctx, [&](CChara& a) {
            if (p.CanSee(static_cast<int>(a.x), static_cast<int>(a.y))) a.SetCondition(COND_STUN, 4);
        });
        return {Format("%s\n視界内の敵はスタンした。", line)};
    case 314:
        forEachNpc(ctx, [](CChara& a) { a.SetCondition(COND_SEAL, 100); });
        // The reader is sealed for 100 as well as every monster.
        p.SetCondition(COND_SEAL, 100);
        return {Format("%s\nフロアの全ての生物を封印状態にした。", line)};
    case 315:
        return {Format("%s\nしかし、読めなかった。", line)};
    case 316:
        forEachNpc(ctx, [&](CChara& a) {
            if (!p.CanSee(static_cast<int>(a.x), static_cast<int>(a.y))) return;
            auto* npc = dynamic_cast<CCharaNpc*>(&a);
            // Each monster the player can see takes its own attack value as damage. An actor that
            // is not a CCharaNpc takes 0.
            strike(ctx, a, npc ? npc->attack : 0);
        });
        // The reader then takes their own attack. Cause 10 is recorded only when HP ends below 1.
        p.TakeDamage(p.attack);
        if (p.hp < 1) p.lastAttacker = ActorRef::cause(kFallByOwnBlow);
        return {Format("%s\n視界内の全ての生物に攻撃力分のダメージ。", line)};
    case 317:
        return {Format("%s\nこれは読んでも意味が無い。", line)};
    case 318:
        callMonsters(ctx, p);
        return {Format("%s\n敵が出現した。", line)};
    case 319:
        addTraps(ctx);
        return {Format("%s\nフロアに罠が増えた。", line)};
    case 320:
        forEachNpc(ctx, [&](CChara& a) {
            // Only monsters standing in the same room as the player take the 50 damage.
            if (ctx.map->SameRoom(a, p)) strike(ctx, a, kQuakeDamage);
        });
        return {Format("%s\n地震が起きた！\n部屋内の敵に50のダメージ。", line)};
    case 321: {
        forEachNpc(ctx, [&](CChara& a) {
            if (ctx.map->SameRoom(a, p) && ctx.rng.rand(1) == 0) a.SetCondition(COND_ICE, 9999);
        });
        return {Format("%s\n%s\n部屋の敵が凍りついた！", line, kPuns[ctx.rng.rand(7)])};
    }
    default:
        return {};
    }
}

} // namespace vesk
