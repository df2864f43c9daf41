// "vesk\ability.csv", read as the item store reads it.
#include "bare_game.h"
#include "data/table_text.h"
#include "fuzz_target.h"
#include "items/item_store.h"

#include <cstring>

namespace vesk::fuzz {

void FuzzAbilityTable(std::span<const uint8_t> input) {
    // One store a process; each row the input defines is written whole.
    static BareGame game;
    static CItem items(game.ctx);
    std::string text = readTableText(ScratchFile("ability.csv", input), CItem::kTableFileLimit);
    items.loadAbilities(text);
    forEachTableRow(text, CItem::kAbilities, CarriageReturns::Keep, [&](int code, const auto&) {
        const AbilityDefinition& a = items.ability(code);
        Require(std::memchr(a.label, 0, sizeof a.label), "an ability label ends in its field");
        Require(std::memchr(a.shortName, 0, sizeof a.shortName), "an ability's short name ends in its field");
        int index = items.collectionIndexOf(code);
        Require(index >= -1 && index < CItem::kAbilities, "a collection index is a row or none");
    });
}

} // namespace vesk::fuzz
