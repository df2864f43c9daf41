/*
 * Runs the item menu's cursor and buttons each frame. The menu has pages of ten carried items plus
 * a page for the item underfoot. It has three modes: browsing offers commands, while beginInsert
 * opens it to choose an item for a box or an ability slot. update moves the cursor and wraps pages
 * and rows. It then sends the decide button to the mode's handler and the cancel button back to
 * the field.
 */
#include "items/xmenu.h"

#include "actors/player.h"
#include "items/item_store.h"
#include "shell/game_context.h"
#include "shell/input.h"
#include "shell/sound.h"
#include "story/message.h"

#include <algorithm>

namespace vesk {

namespace {
constexpr int kDown = 0, kLeft = 1, kRight = 2, kUp = 3, kDecide = 4, kCancel = 5, kSort = 6;
constexpr int kSortSound = 4;
constexpr int kRowsPerPage = 10;

// This is true only on the frame the button goes down, so holding the button acts once.
bool firstFrame(const CInput& in, int button) { return in.down[0][button] && !in.wasDown[0][button]; }
} // namespace

CXMenu::CXMenu(Graphics* gfx) {
    // Without graphics, no sheets are loaded.
    if (!gfx) return;
    priceDigits = gfx->loadSheet("vesk\\price.tga", 10, 10, 8, 16);
    statDigits = gfx->loadSheet("vesk\\eqnum.tga", 30, 10, 8, 14);
    slotIcons = gfx->loadSheet("vesk\\abicon.tga", 3, 3, 24, 24);
    explainIcons = gfx->loadSheet("vesk\\abiexp.tga", 3, 1, 64, 16);
}

void CXMenu::reset(int containerIndex, int mode) {
    page = row = 0;
    container = containerIndex;
    insertMode = mode;
    framesSinceMove = 0;
    explaining = false;
}

int CXMenu::itemAt(const GameContext& ctx, int index) {
    const CCharaPlayer& p = *ctx.player;
    // The underfoot index reads the floor item rather than a slot.
    if (index == CCharaPlayer::kUnderfoot) return p.underfootItem(ctx);
    if (index < 0 || index >= CCharaPlayer::kInventorySlots) return -1;
    int item = p.inventory[static_cast<std::size_t>(index)];
    const ItemInstance* it = ctx.items->instance(item);
    // Empty or freed slots answer -1.
    return it && it->inUse ? item : -1;
}

void CXMenu::beginInsert(GameContext& ctx, int index) {
    ctx.message->clear();
    int item = itemAt(ctx, index);
    // The item at index becomes the container: a box takes items, and anything else takes ability
    // inserts.
    bool box = item >= 0 && ctx.items->definition(ctx.items->defOf(item)).kind == ITEM_BOX;
    reset(index, box ? kIntoBox : kIntoSlot);
    ctx.mode = MODE_ITEMMENU;
}

void CXMenu::update(GameContext& ctx) {
    const CInput& in = *ctx.input;
    CCharaPlayer& p = *ctx.player;
    const int n = p.carriedCount();
    const bool underfoot = p.underfootItem(ctx) >= 0;
    // While an explanation shows, only cancel is read, and it closes the explanation.
    if (explaining) {
        if (firstFrame(in, kCancel)) {
            ctx.sound->play(SE_CANCEL);
            explaining = false;
        }
        return;
    }
    auto moved = [&]() {
        ctx.sound->play(SE_CURSOR);
        framesSinceMove = 0;
    };
    if (in.menuPressed(kUp)) moved(), --row;
    if (in.menuPressed(kDown)) moved(), ++row;
    if (n > 0) {
        // With more than ten items, left and right step one page. With ten or fewer and an item
        // underfoot, they jump two pages, from page 0 to 2 and back. Otherwise they do nothing.
        int stride = n > kRowsPerPage ? 1 : underfoot ? 2 : 0;
        if (stride > 0 && in.menuPressed(kLeft)) moved(), page -= stride;
        if (stride > 0 && in.menuPressed(kRight)) moved(), page += stride;
    }
    // Pages wrap: there are three pages when something lies underfoot, otherwise two.
    if (page < 0) page = underfoot ? 2 : 1;
    if (page >= (underfoot ? 3 : 2)) page = 0;
    if (page == kUnderfootPage) {
        row = 0;
    } else {
        // On page 0 the last row is min(n, 10) - 1, so 4 items give rows 0 to 3. Rows wrap at both
        // ends.
        int last = page == 0 ? std::min(n, kRowsPerPage) - 1 : (n + 9) % kRowsPerPage;
        if (row < 0) row = last;
        if (row > last) row = 0;
    }
    // With nothing carried, the cursor sits on the underfoot page.
    if (n == 0) page = kUnderfootPage, row = 0;

    if (firstFrame(in, kDecide)) {
        ctx.sound->play(SE_OK);
        if (insertMode == kIntoBox)
            putIntoBox(ctx);
        else if (insertMode == kIntoSlot)
            insertIntoSlot(ctx);
        else
            offerCommands(ctx);
        // A handler that left the menu ends the frame, so cancel and sort are not read on that
        // frame.
        if (ctx.mode != MODE_ITEMMENU) return;
    }
    if (firstFrame(in, kCancel)) {
        ctx.sound->play(SE_CANCEL);
        // The cursor is cleared only when cancelling on the underfoot page; otherwise it is kept
        // for next time.
        if (page == kUnderfootPage) reset(-1, kBrowsing);
        ctx.mode = MODE_FIELD;
    }
    if (firstFrame(in, kSort)) {
        ctx.sound->play(kSortSound);
        p.sortInventory(ctx);
    }
    ++framesSinceMove;
}

} // namespace vesk
