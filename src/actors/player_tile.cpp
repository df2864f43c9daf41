/*
 * Handles the player's arrival on a tile. onNewTile picks up the item underfoot, fires traps,
 * checks for death by trap, offers the stairs, then tracks the shop, theft and monster house
 * before handing the step to the dungeon. The flags inShop, thief and houseAnnounced on the player
 * keep each message and music change from repeating while they stay set. A WorldWatch makes
 * onNewTile return as soon as a trap or death reports a replaced world.
 */
#include "actors/chara.h"
#include "actors/player.h"
#include "actors/shop_guards.h"
#include "items/abilities.h"
#include "items/item_store.h"
#include "shell/bgm.h"
#include "shell/game_context.h"
#include "shell/sound.h"
#include "story/choice.h"
#include "story/dispatcher.h"
#include "story/event.h"
#include "story/message.h"
#include "world/dungeon.h"
#include "world/map.h"
#include "world/trap.h"

#include <cstdio>

namespace vesk {

namespace {

constexpr int kMenuSound = 1, kPickUpSound = 42;
constexpr int kShopMusic = 16, kThiefMusic = 17, kHouseMusic = 18;
constexpr int kCauseTrap = 1;
// The definition row of the item whose presence in the inventory adds the suspend option to the
// stairs choice.
constexpr int kSuspendItemRow = 317;
// Counted in bytes, so a name of eight characters in a multi-byte encoding can already pass it and
// get a line break.
constexpr std::size_t kNameWrapBytes = 23;
// The npc slots woken by a monster house, from 16 to 30 inclusive.
constexpr int kHouseFirstSlot = 16, kHouseLastSlot = 30;

// Indexed by houseTheme, which onNewTile first checks to be within 0 to 8.
constexpr const char* kHouseNames[] = {"百鬼夜行",       "機械ハウス",     "ケミカルハウス",
                                       "スピードハウス", "炎雷ハウス",     "しぶといハウス",
                                       "ドレインハウス", "嫌がらせハウス", "マジカルハウス"};

struct Tutorial {
    int kind;
    const char* script;
    int flag;
};
// Each script plays once, on the first pick-up of its item kind, and its story flag then keeps it
// from playing again.
constexpr Tutorial kTutorials[] = {{ITEM_WEAPON, "tuto_weapon.csv", 4},
                                   {ITEM_SHIELD, "tuto_shield.csv", 5},
                                   {ITEM_HERB, "tuto_herb.csv", 6},
                                   {ITEM_ROD, "tuto_rod.csv", 7},
                                   {ITEM_SCROLL, "tuto_scroll.csv", 8}};

} // namespace

int CCharaPlayer::underfootItem(const GameContext& ctx) const {
    int record = ctx.items->floorItemAt(static_cast<int>(x), static_cast<int>(y));
    return record >= 0 ? ctx.items->floorItems[record].instance : -1;
}

void CCharaPlayer::onNewTile(GameContext& ctx) {
    WorldWatch watch(ctx);
    int px = static_cast<int>(x), py = static_cast<int>(y);
    // While running, the item stays on the floor.
    if (underfootItem(ctx) >= 0 && !running) pickUpUnderfoot(ctx);

    // Every trap in use on this tile fires, not only the first, and each one stops the run.
    for (int slot = 0; slot < CTrap::kSlots; ++slot) {
        const TrapSlot& trap = ctx.traps->slots[slot];
        if (!trap.inUse || trap.x != px || trap.y != py) continue;
        ctx.traps->TriggerTrap(ctx, slot);
        if (watch.replaced()) return;
        running = 0;
    }
    // Death by trap is checked once, after all the traps have fired.
    if (hp <= 0) {
        OnDeath(ctx, ActorRef::cause(kCauseTrap), 1);
        if (watch.replaced()) return;
    }

    if (ctx.map->TileAt(px, py) == TILE_STAIRS) {
        ctx.sound->play(kMenuSound);
        stairsChoice(ctx);
    }

    CDungeon& dungeon = *ctx.dungeon;
    // A thief gets no welcome and no shop music even inside the shop. On leaving, the floor music
    // returns only if the player was in the shop and the floor has music of 0 or more.
    bool inside = dungeon.shopBox.holds(px, py);
    if (!thief && inside) {
        if (!inShop) {
            ctx.message->push("いらっしゃい。", MSG_PLAIN, 15);
            ctx.bgm->play(kShopMusic);
            inShop = 1;
        }
    } else {
        if (inShop && dungeon.FloorMusic() >= 0) ctx.bgm->play(dungeon.FloorMusic());
        inShop = 0;
    }
    // This runs after inShop has been cleared, and since thief is set here, the guards are called
    // only once.
    if (!thief && unpaidTotalNow(ctx) > 0 && !inside) {
        ctx.message->push("泥棒！", MSG_PLAIN, 15);
        CallShopGuards(ctx);
        thief = 1;
        ctx.bgm->play(kThiefMusic);
    }

    if (dungeon.houseBox.holds(px, py) && !houseAnnounced && dungeon.houseTheme >= 0 && dungeon.houseTheme <= 8) {
        houseAnnounced = 1;
        ctx.message->pushf(MSG_PLAIN, 15, "%sだ！", kHouseNames[dungeon.houseTheme]);
        // Unless the player holds AA_MHSLEEP, each present npc in the house slots is given
        // COND_NONE for 9999 turns.
        if (count(AA_MHSLEEP) == 0)
            for (int i = kHouseFirstSlot; i <= kHouseLastSlot; ++i)
                if (ctx.npcs[i]) ctx.npcs[i]->SetCondition(COND_NONE, 9999);
        ctx.bgm->play(kHouseMusic);
    }
    // Reached on every arrival that did not end early.
    dungeon.OnStep(ctx);
}

void CCharaPlayer::pickUpUnderfoot(GameContext& ctx) {
    int record = ctx.items->floorItemAt(static_cast<int>(x), static_cast<int>(y));
    if (record < 0) return;
    int item = ctx.items->floorItems[record].instance;
    std::string shown = ctx.items->displayName(item);
    if (shown.size() > kNameWrapBytes) shown += "\n";
    const ItemDefinition& def = ctx.items->definition(ctx.items->defOf(item));
    bool isMoney = def.kind == ITEM_MONEY;
    int slot = firstFreeSlot();
    // A full inventory blocks everything except money, which needs no slot.
    if (slot < 0 && !isMoney) {
        ctx.message->pushf(MSG_PLAIN, 15, "持ち物がいっぱいで持てない。\n%sの上に乗った。", shown.c_str());
        return;
    }
    // Having run onto the item only reports standing on it, without picking it up.
    if (wasRunning) {
        ctx.message->pushf(MSG_PLAIN, 15, "%sの上に乗った。", shown.c_str());
        return;
    }
    ctx.sound->play(kPickUpSound);
    ctx.items->liftFromFloor(record);
    if (isMoney) {
        // Money goes straight into the purse, past its usual limit.
        double amount = (ctx.items->instance(item)->bonus + 1000) * (1 + 0.5 * count(DA_MONEY50));
        money += static_cast<int>(amount);
        // The money instance is freed, since only its value is kept.
        ctx.items->freeInstance(item);
    } else {
        inventory[slot] = item;
        for (const Tutorial& t : kTutorials) {
            if (def.kind != t.kind || ctx.storyFlags[t.flag]) continue;
            ctx.event->load(ctx, t.script);
            ctx.storyFlags[t.flag] = 1;
        }
    }
    ctx.message->pushf(MSG_PLAIN, 15, "%sを拾った。", shown.c_str());
}

void CCharaPlayer::stairsChoice(GameContext& ctx) {
    // There is room for 4 entries: the two fixed ones, then going home and suspending, each added
    // at most once.
    int codes[4] = {DISPOSE_NEXTFLOOR, DISPOSE_NON};
    const char* texts[4] = {"下りる", "そのまま"};
    int n = 2;
    if (ctx.dungeon->MayReturnHome(ctx)) {
        codes[n] = kGoHome;
        texts[n++] = "帰る";
    }
    for (int item : inventory) {
        if (item >= 0 && ctx.items->defOf(item) == kSuspendItemRow) {
            codes[n] = DISPOSE_BREAK;
            texts[n++] = "中断";
            // Stops at the first matching item, so several of them still add one entry.
            break;
        }
    }
    ctx.choice->open(1, codes, texts, n);
}

} // namespace vesk
