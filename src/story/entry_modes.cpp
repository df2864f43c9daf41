#include "story/entry_modes.h"

#include "actors/player.h"
#include "items/item_store.h"
#include "items/xmenu.h"
#include "shell/game_context.h"
#include "story/message.h"
#include "story/text_entry.h"
#include "story/text_painter.h"
#include "story/window.h"

#include <memory>

namespace vesk {

namespace {

constexpr int kWindowX = 90, kWindowY = 224, kWindowW = 300, kWindowH = 32;
constexpr int kTextX = 106, kTextY = 232;
// The text keeps clear of the window's right edge as it does of its left.
constexpr int kTextW = kWindowX + kWindowW - kTextX - (kTextX - kWindowX);
constexpr int kNoticeY = kWindowY + kWindowH + 2;

// A name fills the kind's name field, less its terminating zero; the other
// two entries hold their texts whole.
constexpr EntryLimits kItemName{32, static_cast<int>(sizeof(ItemDefinition::userName)) - 1, false, false};
constexpr EntryLimits kFreeText{16, 16, true, false};
constexpr EntryLimits kFortuneNumber{6, 6, true, true};

// The menu's cursor index 20 is the item underfoot.
constexpr int kUnderfootIndex = 20;

void open(GameContext& ctx, const EntryLimits& limits, int mode) {
    // The old entry goes first: closing it stops the typing the new one starts.
    ctx.textEntry.reset();
    ctx.textEntry = std::make_unique<CTextEntry>(ctx.platform, limits, kWindowX, kWindowY, kWindowW, kWindowH);
    ctx.mode = mode;
}

void close(GameContext& ctx, int mode) {
    ctx.textEntry.reset();
    ctx.mode = mode;
}

int itemAtMenuCursor(const GameContext& ctx) {
    int index = ctx.itemMenu->cursorIndex();
    if (index == kUnderfootIndex) return ctx.player->underfootItem(ctx);
    if (index < 0 || index >= CCharaPlayer::kInventorySlots) return -1;
    return ctx.player->inventory[static_cast<std::size_t>(index)];
}

int numberOf(const std::string& digits) {
    int n = 0;
    for (char c : digits) n = n * 10 + (c - '0');
    return n;
}

} // namespace

void openItemNameEntry(GameContext& ctx) { open(ctx, kItemName, MODE_ITEMNAME); }

void openFreeTextEntry(GameContext& ctx) {
    if (ctx.player->carriedCount() > 0) {
        ctx.message->push("アイテムを持っていると出来ない。", MSG_PLAIN, 15);
        return;
    }
    open(ctx, kFreeText, MODE_TEXTENTRY);
}

void openFortuneEntry(GameContext& ctx) { open(ctx, kFortuneNumber, MODE_FORTUNENUMBER); }

bool isEntryMode(int mode) { return mode == MODE_ITEMNAME || mode == MODE_TEXTENTRY || mode == MODE_FORTUNENUMBER; }

void updateEntryMode(GameContext& ctx) {
    // Without its entry the mode could never end: it ends as a cancel does.
    CTextEntry* entry = ctx.textEntry.get();
    if (entry) entry->update();
    // A recorded run keeps the buttons, not what was typed: played back, an
    // entry is cancelled at once rather than waiting for keys that never come.
    bool replaying = ctx.replay.playing;
    bool confirmed = !replaying && entry && entry->state() == CTextEntry::kConfirmed;
    bool ended = replaying || !entry || entry->state() != CTextEntry::kTyping;
    if (!ended) return;
    switch (ctx.mode) {
    case MODE_ITEMNAME:
        // Every item of the kind shows the name; with no item at the cursor nothing is named.
        if (confirmed) {
            int def = ctx.items->defOf(itemAtMenuCursor(ctx));
            if (def >= 0) ctx.items->nameKind(def, entry->text());
        }
        close(ctx, MODE_ITEMMENU);
        break;
    case MODE_FORTUNENUMBER:
        if (confirmed) {
            ctx.runSeed = numberOf(entry->text());
            close(ctx, MODE_FIELD);
            ctx.message->push("その番号のおみくじを引きました。\n結果はダンジョンへ出てみましょう。", MSG_PLAIN, 15);
        } else {
            close(ctx, MODE_FIELD);
        }
        break;
    default:
        // The free line is for the player alone: nothing reads it.
        close(ctx, MODE_FIELD);
        break;
    }
}

void drawEntryMode(GameContext& ctx) {
    const CTextEntry* entry = ctx.textEntry.get();
    if (!entry || !ctx.gfx) return;
    ctx.window->drawFrame(*ctx.gfx, kWindowX, kWindowY, kWindowW, kWindowH);
    entry->draw(ctx, kTextX, kTextY, kTextW);
    if (!entry->notice().empty()) {
        ctx.window->drawFrame(*ctx.gfx, kWindowX, kNoticeY, kWindowW, kWindowH);
        drawText(ctx, entry->notice(), kTextX, kNoticeY + kTextY - kWindowY, ctx.fontSmall, 0, rgb(255, 160, 160));
    }
}

void closeStrayEntry(GameContext& ctx) {
    if (ctx.textEntry && !isEntryMode(ctx.mode)) ctx.textEntry.reset();
}

} // namespace vesk
