/*
 * Builds the text shown for item instances and draws floor item icons. spellName cuts the
 * bracketed short name out of a Shift-JIS definition name. displayName gives an identified item's
 * name with its bonus, charges, money, free box room or photo subject; an unidentified item gets a
 * user name or a name built from its appearance. listName joins ability short names with their
 * copy counts to spellName and the bonus. drawFloorItems paints icons on explored tiles in a
 * 12-by-12 window around the player, offset by the walk scroll.
 */
#include "items/item_store.h"
#include "platform/sjis.h"

#include "actors/player.h"
#include "data/codes.h"
#include "shell/game_context.h"
#include "world/map.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace vesk {

namespace {

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Formats into a 256-byte buffer. Longer output is cut to 255 bytes, and a negative result from
// vsnprintf gives an empty string.
std::string format(const char* fmt, ...) {
    char buffer[256];
    va_list args;
    va_start(args, fmt);
    int n = std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    return std::string(buffer, static_cast<size_t>(std::clamp(n, 0, static_cast<int>(sizeof buffer) - 1)));
}

// "+3" or "-2": the sign of a negative bonus comes with the number.
std::string withBonus(const std::string& text, int bonus) {
    if (bonus > 0) return format("%s+%d", text.c_str(), bonus);
    // %d prints the minus sign itself, so no sign is added.
    if (bonus < 0) return format("%s%d", text.c_str(), bonus);
    return text;
}

} // namespace

std::string CItem::spellName(int index) const {
    const ItemInstance* item = instance(index);
    if (!item) return {};
    std::string_view name = definition(item->def).name;
    // The short name stands between the last 「 and the last 」, found
    // character by character so that a trail byte never starts a match.
    size_t open = std::string_view::npos, close = std::string_view::npos;
    for (size_t i = 0; i < name.size();) {
        auto c = static_cast<unsigned char>(name[i]);
        // A lead byte followed by another byte is read as one two-byte character. A lead byte in
        // the last position is stepped over alone.
        if (isSjisLeadByte(c) && i + 1 < name.size()) {
            if (c == 0x81 && static_cast<unsigned char>(name[i + 1]) == 0x75) open = i;
            if (c == 0x81 && static_cast<unsigned char>(name[i + 1]) == 0x76) close = i;
            i += 2;
        } else {
            ++i;
        }
    }
    // The full name is returned when either bracket is missing, or when the closing bracket comes
    // before the opening one.
    if (name.size() <= 1 || open == std::string_view::npos || close == std::string_view::npos || close < open)
        return std::string(name);
    // Each bracket takes two bytes, so the short name starts two bytes past open and is close -
    // open - 2 bytes long.
    return std::string(name.substr(open + 2, close - open - 2));
}

std::string CItem::displayName(int index) const {
    const ItemInstance* item = instance(index);
    if (!item) return {};
    const ItemDefinition& d = definition(item->def);
    std::string name = d.name;
    int b = item->bonus;
    if (d.known) {
        switch (d.kind) {
        case ITEM_WEAPON:
        case ITEM_SHIELD:
            return withBonus(name, b);
        case ITEM_ROD:
            return format("%s[%d]", d.name, b);
        case ITEM_MONEY:
            // The amount is stored in bonus less 1000, so a bonus of 200 shows 1200.
            return format("%d円", b + 1000);
        case ITEM_BOX: {
            // Capacity is the definition's base clamped to the slot count. The number shown is
            // base minus the filled slots within that capacity: base 5 with 2 filled shows 3.
            int capacity = std::clamp(d.base, 0, kItemSlots);
            int used = 0;
            for (int j = 0; j < capacity; ++j) used += item->slotValues[j] != -1;
            return format("%s[%d]", d.name, d.base - used);
        }
        case ITEM_FILM: {
            int species = item->slotValues[0];
            // Slot 0 holds the species, and -1 means no photo has been taken.
            if (species == -1) return "白紙のフィルム";
            return format("%sの写真", ctx_.monsters.record(species).name);
        }
        default:
            return name;
        }
    }
    const char* pattern = nullptr;
    // A name given by the user takes the place of the appearance, with a kind prefix for rods,
    // scrolls and herbs.
    if (d.userName[0] != '\0') {
        pattern = d.kind == ITEM_ROD      ? "杖：%s"
                  : d.kind == ITEM_SCROLL ? "魔導書：%s"
                  : d.kind == ITEM_HERB   ? "草：%s"
                                          : "%s";
        return format(pattern, d.userName);
    }
    // Kinds that have no appearance table fall back to the real name.
    const std::vector<std::string>* looks = appearanceTableOf(d.kind);
    if (!looks) return name;
    // A table with more unidentified rows than looks repeats its looks.
    const std::string& look = (*looks)[static_cast<size_t>(d.aliasIndex) % looks->size()];
    // Any kind with a table that is neither rod nor scroll uses the herb pattern.
    pattern = d.kind == ITEM_ROD ? "%sの杖" : d.kind == ITEM_SCROLL ? "%sの魔導書" : "%sの草";
    return format(pattern, look.c_str());
}

std::string CItem::listName(int index) const {
    const ItemInstance* item = instance(index);
    if (!item) return {};
    int usable = usableSlots(index);
    // counts holds copies per ability as filled by countAbilities. written keeps each ability to
    // one entry, at the first slot where it appears.
    int counts[kAbilities] = {};
    countAbilities(index, counts);
    bool written[kAbilities] = {};
    std::string text;
    for (int j = 0; j < usable; ++j) {
        int code = item->slotValues[j];
        // Codes outside the ability table, and abilities already written, are skipped.
        if (code < 0 || code >= kAbilities || written[code]) continue;
        written[code] = true;
        const char* shortName = abilities_[code].shortName;
        switch (counts[code]) {
        case 1:
            text += format("%s ", shortName);
            break;
        case 2:
            text += format("ダブル %s ", shortName);
            break;
        case 3:
            text += format("トリプル %s ", shortName);
            break;
        default:
            break; // four or more copies write nothing
        }
    }
    text += spellName(index);
    // Kinds without a plus keep the draw's marker -127 as their bonus; it is no plus to show.
    int kind = definition(item->def).kind;
    bool plusless =
        kind == ITEM_FOOD || kind == ITEM_SCROLL || kind == ITEM_HERB || kind == ITEM_BOX || kind == ITEM_OTHER;
    if (plusless && item->bonus == kRandomBonus) return text;
    return withBonus(text, item->bonus);
}

void CItem::drawFloorItems(GameContext& ctx) {
    // Nothing is drawn without a player, a map, loaded icons and a surface that paints.
    if (!ctx.player || !ctx.map || icons_.empty() || !ctx.gfx->paints()) return;
    const CChara& player = *ctx.player;
    int px = static_cast<int>(player.x), py = static_cast<int>(player.y);
    const ScreenShift shift = WalkScroll(player);
    for (int x = px - 6; x <= px + 5; ++x) {
        for (int y = py - 6; y <= py + 5; ++y) {
            int record = floorItemAt(x, y);
            if (record < 0 || !ctx.map->Explored(x, y)) continue;
            int kind = definition(defOf(floorItems[record].instance)).kind;
            // Kinds are used directly as icon indexes, so any kind outside the icon range is
            // skipped.
            if (kind < 0 || kind >= kIconCount) continue; // other kinds have no icon
            // Tile x maps to (x - px + 5) * 48 and tile y to (y - py) * 48 + 252, both plus the
            // walk shift. The player's own tile lands at 240, 252 before the shift.
            ctx.gfx->drawRotated(icons_[kind], static_cast<float>((x - px + 5) * 48) + shift.x,
                                 static_cast<float>((y - py) * 48 + 252) + shift.y, 1.0, 0.0, true);
        }
    }
}

} // namespace vesk
