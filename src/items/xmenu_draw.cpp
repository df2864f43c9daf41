/*
 * Paints the item menu each frame: a list of ten rows for the current page (or the single item
 * underfoot), a detail box for the item under the cursor, the cursor mark and a page label, a
 * box's contents floating beside its row and, when requested, a full-screen explanation. draw
 * calls these painters in that order, so each later one lies over the earlier ones. Each painter
 * finds its item through itemAt, and a negative index means an empty place that is framed but left
 * blank. Numbers are drawn from image strips of ten digits, picked by an offset into the strip.
 */
#include "actors/player.h"
#include "items/item_store.h"
#include "items/xmenu.h"
#include "shell/game_context.h"
#include "story/text_painter.h"
#include "story/window.h"

#include <algorithm>
#include <string>

namespace vesk {

namespace {

// Text colours: yellow marks unidentified items, green marks equipped ones, white is the default.
constexpr Color kWhite = rgb(255, 255, 255), kYellow = rgb(255, 255, 0), kGreen = rgb(0, 255, 0);
constexpr Color kNameBlue = rgb(128, 192, 255), kAbilityPink = rgb(255, 192, 192);
// Longest item name, in bytes, shown in a box's contents before it is cut and "..." is added.
constexpr std::size_t kBoxNameBytes = 26;

bool isEquipment(int kind) { return kind == ITEM_WEAPON || kind == ITEM_SHIELD; }

// The first `bytes` bytes of a Shift-JIS text, never splitting a character.
std::string cutAt(const std::string& text, std::size_t bytes) {
    // Steps whole characters until the next one would pass the limit. For example, "ab" followed
    // by one two-byte character with bytes = 3 stops at i = 2 and returns "ab".
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t len = isSjisLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
        if (i + len > bytes) break;
        i += len;
    }
    return text.substr(0, i);
}

// Counts the item's usable slots that hold something; -1 marks an empty slot. Slots past
// usableSlots are not looked at.
int filledSlots(const CItem& items, int item) {
    const ItemInstance* it = items.instance(item);
    int usable = items.usableSlots(item), n = 0;
    for (int j = 0; j < usable; ++j) n += it->slotValues[j] != -1;
    return n;
}

} // namespace

void CXMenu::drawNumber(GameContext& ctx, const std::vector<Image>& digits, int first, int value, int x, int y,
                        int spacing, int maxDigits) {
    // Each call checks only the ten images it will use; a negative value draws nothing.
    if (static_cast<int>(digits.size()) < first + 10 || value < 0) return;
    std::string text = std::to_string(value);
    // Keeps the lowest digits when the number is too wide: 123 with maxDigits 2 draws "23".
    if (static_cast<int>(text.size()) > maxDigits)
        text = text.substr(text.size() - static_cast<std::size_t>(maxDigits));
    // The image for each digit sits at first plus that digit, and the digits run left to right,
    // spacing pixels apart.
    for (std::size_t i = 0; i < text.size(); ++i)
        ctx.gfx->draw(digits[static_cast<std::size_t>(first + text[i] - '0')], x + static_cast<int>(i) * spacing, y,
                      true);
}

void CXMenu::draw(GameContext& ctx) {
    drawList(ctx);
    drawDetails(ctx);
    Graphics& gfx = *ctx.gfx;
    // The cursor sits two pixels below its list row, whose top is at 32 + 28 * row.
    gfx.draw(ctx.window->cursorMark(), 32, 28 * row + 34, true);
    std::string label = page == kUnderfootPage ? "足元" : std::to_string(page) + "/2";
    drawText(ctx, label, 420, 18, ctx.fontSmall, 0, kWhite);
    // Drawn after the list and details so the floating box covers them; the explanation comes last
    // and covers everything.
    drawBoxContents(ctx);
    if (explaining) drawExplanation(ctx);
}

void CXMenu::drawList(GameContext& ctx) {
    const CItem& items = *ctx.items;
    const CCharaPlayer& p = *ctx.player;
    auto strength = [&](int item, int kind, int y) {
        if (!isEquipment(kind)) return;
        int value = items.strengthOf(item);
        // The weapon and shield digit sets are the first and second groups of ten in statDigits;
        // the filled-slot count uses the third.
        int first = kind == ITEM_WEAPON ? 0 : 10;
        // One digit below 10, otherwise two, so a strength of 123 shows as "23".
        drawNumber(ctx, statDigits, first, value, 48, y, 6, value < 10 ? 1 : 2);
        if (int filled = filledSlots(items, item); filled > 0) drawNumber(ctx, statDigits, 20, filled, 48, y + 8, 6, 1);
    };
    auto price = [&](int item, int y) {
        // Only items with shopStock set show a price, up to five digits.
        if (items.instance(item)->shopStock) drawNumber(ctx, priceDigits, 0, items.priceOf(item), 400, y, 8, 5);
    };
    // The underfoot page has a short frame with one entry and no colour rules.
    if (page == kUnderfootPage) {
        ctx.window->drawFrame(*ctx.gfx, 16, 16, 448, 64);
        int item = p.underfootItem(ctx);
        if (item < 0) return;
        drawText(ctx, items.displayName(item), 60, 32, ctx.fontMain, 0, kWhite);
        price(item, 32);
        strength(item, items.definition(items.defOf(item)).kind, 32);
        return;
    }
    ctx.window->drawFrame(*ctx.gfx, 16, 16, 448, 312);
    for (int r = 0; r < 10; ++r) {
        // Each page holds ten consecutive slots, so page 1, row 3 is slot 13.
        int slot = page * 10 + r;
        int item = itemAt(ctx, slot);
        if (item < 0) continue;
        const ItemDefinition& d = items.definition(items.defOf(item));
        int y = 32 + 28 * r;
        // Being unidentified outranks being equipped, so an unknown equipped item shows yellow.
        Color c = !d.known ? kYellow : (slot == p.weaponSlot || slot == p.shieldSlot) ? kGreen : kWhite;
        drawText(ctx, items.displayName(item), 60, y, ctx.fontMain, 0, c);
        price(item, y);
        strength(item, d.kind, y);
    }
}

void CXMenu::drawDetails(GameContext& ctx) {
    const CItem& items = *ctx.items;
    Graphics& gfx = *ctx.gfx;
    // The detail box follows the cursor, not the row being drawn.
    int item = itemAt(ctx, cursorIndex());
    gfx.draw(ctx.window->windowEmblem(), 368, 360, true);
    ctx.window->drawFrame(gfx, 16, 328, 448, 128);
    if (item < 0) return;
    const ItemInstance& it = *items.instance(item);
    const ItemDefinition& d = items.definition(it.def);
    if (Image icon = items.icon(d.kind)) gfx.drawRotated(icon, 36, 356, 1.0, 0.0, true);
    drawText(ctx, items.displayName(item), 60, 344, ctx.fontMain, 0, kNameBlue);
    // Unidentified items hide their description behind a fixed line.
    std::string text = d.known ? d.description : "識別されていないので分からない。";
    if (isEquipment(d.kind)) {
        int value = items.strengthOf(item);
        drawNumber(ctx, statDigits, d.kind == ITEM_WEAPON ? 0 : 10, value, 48, 344, 6, value < 10 ? 1 : 2);
        if (int filled = filledSlots(items, item); filled > 0) drawNumber(ctx, statDigits, 20, filled, 48, 352, 6, 1);
        int m = items.usableSlots(item);
        // Icons are only drawn when all three icon images are loaded.
        for (int j = 0; j < m && slotIcons.size() == 3; ++j) {
            // Cell 0 marks an empty slot; cells 1 and 2 mark a filled weapon slot and a filled
            // shield slot.
            int cell = it.slotValues[j] == -1 ? 0 : d.kind == ITEM_WEAPON ? 1 : 2;
            // The icons are aligned to the right: with m = 3 they land at x = 376, 400 and 424.
            gfx.draw(slotIcons[static_cast<std::size_t>(cell)], 448 - 24 * m + 24 * j, 345, true);
        }
        // Ability codes outside the table are skipped, not looked up.
        if (d.ownAbility >= 0 && d.ownAbility < CItem::kAbilities)
            drawText(ctx, items.ability(d.ownAbility).label, 32, 370, ctx.fontMain, 0, kAbilityPink);
        drawText(ctx, text, 32, 396, ctx.fontMain, 0, kWhite);
    } else if (d.kind == ITEM_SCROLL && d.known) {
        drawText(ctx, "要求レベル " + std::to_string(items.strengthOf(item)), 32, 370, ctx.fontMain, 0, kAbilityPink);
        drawText(ctx, text, 32, 396, ctx.fontMain, 0, kWhite);
    } else {
        drawText(ctx, text, 32, 370, ctx.fontMain, 0, kWhite);
    }
}

void CXMenu::drawBoxContents(GameContext& ctx) {
    const CItem& items = *ctx.items;
    int box = itemAt(ctx, cursorIndex());
    if (box < 0) return;
    const ItemInstance& b = *items.instance(box);
    const ItemDefinition& d = items.definition(b.def);
    // Capacity comes from the definition's base and is clamped to the slot array, so a bad base
    // never reads past slotValues.
    int capacity = std::clamp(d.base, 0, kItemSlots);
    if (d.kind != ITEM_BOX || capacity == 0) return;
    Graphics& gfx = *ctx.gfx;
    // Fades in at 16 alpha per frame since the cursor moved, reaching the 255 cap on frame 16.
    gfx.setBlend(BlendMode::Alpha, std::min(16 * framesSinceMove, 255));
    int h = 28 * capacity + 32;
    // Centres the frame on the cursor row. Capacity 3 on row 2 gives h = 116 and y0 = 44.
    int y0 = 28 * row + 32 - h / 2 + 14;
    ctx.window->drawFrame(gfx, 160, y0, 320, h);
    for (int j = 0; j < capacity; ++j) {
        int inside = b.slotValues[j];
        // An entry pointing back at the box itself is shown as empty.
        const ItemInstance* in = inside == box ? nullptr : items.instance(inside);
        int y = y0 + 16 + 28 * j;
        if (!in || !in->inUse) {
            drawText(ctx, "空き", 176, y, ctx.fontMain, 0, kWhite);
            continue;
        }
        std::string name = items.displayName(inside);
        if (name.size() > kBoxNameBytes) name = cutAt(name, kBoxNameBytes) + "...";
        drawText(ctx, name, 176, y, ctx.fontMain, 0, items.definition(in->def).known ? kWhite : kYellow);
    }
    // Blending is reset so later drawing is not faded.
    gfx.setBlend(BlendMode::None, 0);
}

void CXMenu::drawExplanation(GameContext& ctx) {
    const CItem& items = *ctx.items;
    Graphics& gfx = *ctx.gfx;
    int item = itemAt(ctx, cursorIndex());
    ctx.window->drawFrame(gfx, 16, 16, 448, 448);
    ctx.window->drawFrame(gfx, 16, 16, 448, 448);
    if (item < 0) return;
    const ItemInstance& it = *items.instance(item);
    const ItemDefinition& d = items.definition(it.def);
    auto heading = [&](std::size_t cell, int y) {
        if (cell < explainIcons.size()) gfx.draw(explainIcons[cell], 24, y, true);
    };
    heading(0, 32);
    // The list name is wrapped by wrapText20 before drawing.
    drawText(ctx, wrapText20(items.listName(item)), 32, 48, ctx.fontMain, 0, kNameBlue);
    heading(1, 160);
    if (d.ownAbility >= 0 && d.ownAbility < CItem::kAbilities)
        drawText(ctx, items.ability(d.ownAbility).label, 32, 176, ctx.fontMain, 0, kWhite);
    heading(2, 210);
    // Only the usable slots are listed, one line every 26 pixels; codes outside the ability table
    // leave their line blank.
    int m = items.usableSlots(item);
    for (int j = 0; j < m; ++j) {
        int code = it.slotValues[j];
        if (code >= 0 && code < CItem::kAbilities)
            drawText(ctx, items.ability(code).label, 32, 226 + 26 * j, ctx.fontMain, 0, kWhite);
    }
}

} // namespace vesk
