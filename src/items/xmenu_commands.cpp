/*
 * Builds the item menu's command list and carries out box and slot insertions. offerCommands asks
 * commandsFor for the label and dispose-code pairs that fit the item under the cursor, then opens
 * a choice with them. putIntoBox and insertIntoSlot handle the decide button in the two insert
 * modes and push their message. Both end through finishInsertion, which passes the turn and
 * returns to the field.
 */
#include "actors/player.h"
#include "items/item_store.h"
#include "items/use_common.h"
#include "items/xmenu.h"
#include "shell/game_context.h"
#include "story/choice.h"
#include "story/dispatcher.h"
#include "story/message.h"

#include <algorithm>
#include <vector>

namespace vesk {

namespace {

using Command = std::pair<const char*, int>;

constexpr int kClosedBox = 0x40;

const char* firstLabel(int kind, const ItemInstance& it) {
    switch (kind) {
    case ITEM_FOOD:
        return "食べる";
    case ITEM_ROD:
        return "振る";
    case ITEM_SCROLL:
        return "読む";
    case ITEM_HERB:
        return "飲む";
    case ITEM_MONEY:
        return "財布へ";
    case ITEM_FILM:
        // A film with its first slot set offers the release label; one holding -1 there offers the
        // photograph label.
        return it.slotValues[0] != -1 ? "具現化" : "撮影";
    default:
        return "装備";
    }
}

std::vector<Command> commandsFor(const GameContext& ctx, int item, bool underfoot) {
    const ItemInstance& it = *ctx.items->instance(item);
    const ItemDefinition& d = ctx.items->definition(it.def);
    const int k = d.kind;
    // Every item starts with its use label, throw and put.
    std::vector<Command> list{{firstLabel(k, it), DISPOSE_USEITEM}, {"投げる", DISPOSE_THROW}, {"置く", DISPOSE_PUT}};
    if (k == ITEM_BOX) {
        // A closed box (bit 0x40 of bonus) offers open in place of use. An open box swaps the
        // whole list for in, out, close, throw and put.
        if (it.bonus & kClosedBox)
            list[0] = {"開ける", DISPOSE_OPEN};
        else
            list = {{"入れる", DISPOSE_IN},
                    {"出す", DISPOSE_OUT},
                    {"閉める", DISPOSE_CLOSE},
                    {"投げる", DISPOSE_THROW},
                    {"置く", DISPOSE_PUT}};
    }
    if (underfoot) {
        // Underfoot, the use entry moves to the end and pick up takes the front, so use, throw,
        // put becomes pick up, throw, use.
        list.back() = list.front();
        list.front() = {"拾う", DISPOSE_PICK};
        // For a weapon underfoot, that last entry becomes shoot, or is dropped for PL_OMBRA.
        if (k == ITEM_WEAPON) {
            if (ctx.player->plCode == PL_OMBRA)
                list.pop_back();
            else
                list.back() = {"撃つ", DISPOSE_SHOOT};
        }
        // A box underfoot offers only pick up and throw, whatever the list above became.
        if (k == ITEM_BOX) list = {{"拾う", DISPOSE_PICK}, {"投げる", DISPOSE_THROW}};
        return list;
    }
    // Exchange needs an item underfoot to trade with.
    if (ctx.player->underfootItem(ctx) >= 0) list.emplace_back("交換", DISPOSE_CHANGE);
    if (k == ITEM_WEAPON) list.emplace_back("撃つ", DISPOSE_SHOOT);
    if (k == ITEM_WEAPON || k == ITEM_SHIELD) {
        list.emplace_back("能力", DISPOSE_EXPLAIN);
        // The way into the ability slots of a weapon or shield.
        list.emplace_back("挿す", DISPOSE_INSERT);
    }
    // Only unknown herbs, scrolls and rods can be named.
    if (!d.known && (k == ITEM_HERB || k == ITEM_SCROLL || k == ITEM_ROD)) list.emplace_back("名前", DISPOSE_NAME);
    return list;
}

} // namespace

void CXMenu::offerCommands(GameContext& ctx) {
    int item = itemAt(ctx, cursorIndex());
    if (item < 0) return;
    std::vector<Command> list = commandsFor(ctx, item, page == kUnderfootPage);
    std::vector<const char*> texts;
    std::vector<int> codes;
    // The pairs are split into parallel arrays in the same order, so a chosen index gives its
    // code.
    for (auto [text, code] : list) texts.push_back(text), codes.push_back(code);
    ctx.choice->open(-1, codes.data(), texts.data(), static_cast<int>(list.size()));
}

void CXMenu::putIntoBox(GameContext& ctx) {
    const int s = cursorIndex();
    const int box = itemAt(ctx, container), item = itemAt(ctx, s);
    ItemInstance* b = ctx.items->instance(box);
    if (!b || ctx.items->definition(b->def).kind != ITEM_BOX || item < 0) {
        // The box or the chosen item is gone: nothing to do, and nothing spent.
        reset(-1, kBrowsing);
        ctx.mode = MODE_FIELD;
        return;
    }
    // The box definition's base is its capacity, clamped to 0 to kItemSlots.
    const int capacity = std::clamp(ctx.items->definition(b->def).base, 0, kItemSlots);
    // Slots fill from the front, so the box is full when its last usable slot is taken. With
    // capacity 3 and slots 5, -1, -1, the item goes in at index 1 below.
    if (capacity == 0 || b->slotValues[capacity - 1] != -1) {
        ctx.message->push("匣がもういっぱいだ。", MSG_PLAIN, 15);
        reset(-1, kBrowsing);
        ctx.mode = MODE_FIELD;
        return;
    }
    const ItemInstance& it = *ctx.items->instance(item);
    const char* message = "アイテムを匣の中に入れた。";
    // These refusals still end in finishInsertion and so pass the turn, unlike the gone and full
    // cases above.
    if (ctx.items->definition(it.def).kind == ITEM_BOX) {
        message = "匣に匣は入れられない。";
    } else if (it.shopStock) {
        message = "店の物は入れられない。";
    } else {
        *std::find(b->slotValues, b->slotValues + capacity, -1) = item;
        TakeFromReach(ctx, s, item);
    }
    ctx.message->push(message, MSG_PLAIN, 15);
    finishInsertion(ctx);
}

void CXMenu::insertIntoSlot(GameContext& ctx) {
    const int s = cursorIndex();
    const int target = itemAt(ctx, container), item = itemAt(ctx, s);
    if (target < 0 || item < 0) {
        reset(-1, kBrowsing);
        ctx.mode = MODE_FIELD;
        return;
    }
    const char* message;
    if (ctx.items->instance(item)->shopStock) {
        message = "店の物は挿せない。";
    } else if (s == container) {
        message = "差し込めなかった。";
    } else {
        bool ok = ctx.items->insertFrom(item, target);
        // The source is used up whether or not its ability found a place.
        TakeFromReach(ctx, s, item);
        ctx.items->freeInstance(item);
        message = ok ? "スロットに差し込んだ。" : "差し込めなかった。";
    }
    ctx.message->push(message, MSG_PLAIN, 15);
    finishInsertion(ctx);
}

void CXMenu::finishInsertion(GameContext& ctx) {
    // The turn passes before the menu resets and returns to the field.
    dispatch(ctx, DISPOSE_NEXTTURN);
    reset(-1, kBrowsing);
    ctx.mode = MODE_FIELD;
}

} // namespace vesk
