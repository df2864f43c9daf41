// "vesk\item.csv", read as the item store reads it, then every row it defined
// made into an item and named and priced as the menus and the shop do. Its
// numbers must lie in the ranges the rules can sum without overflow.
#include "bare_game.h"
#include "data/table_limits.h"
#include "data/table_text.h"
#include "fuzz_target.h"
#include "items/item_store.h"

#include <cstring>

namespace vesk::fuzz {

void FuzzItemTable(std::span<const uint8_t> input) {
    // One store a process (it holds every item that can exist): each row the
    // input defines is written whole, so what is checked depends on this input alone.
    static BareGame game;
    static CItem items(game.ctx);
    std::string text = readTableText(ScratchFile("item.csv", input), CItem::kTableFileLimit);
    items.loadItems(text);
    forEachTableRow(text, CItem::kDefinitions, CarriageReturns::Keep, [&](int def, const auto&) {
        const ItemDefinition& d = items.definition(def);
        Require(std::memchr(d.name, 0, sizeof d.name), "an item name ends in its field");
        Require(std::memchr(d.description, 0, sizeof d.description), "an item text ends in its field");
        Require(d.base >= kItemBaseRange.low && d.base <= kItemBaseRange.high && d.slots >= kItemSlotsRange.low &&
                    d.slots <= kItemSlotsRange.high && d.price >= kItemPriceRange.low &&
                    d.price <= kItemPriceRange.high,
                "an item's numbers lie in their ranges");
        int item = items.createItem(def, 0, false, false);
        if (item < 0) return;
        items.displayName(item);
        items.listName(item);
        items.priceOf(item);
        items.strengthOf(item);
        items.usableSlots(item);
        items.freeInstance(item);
    });
}

} // namespace vesk::fuzz
