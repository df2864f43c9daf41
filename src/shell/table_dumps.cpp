/*
 * Produces text listings for tools. It can list one family of named constants, or the item
 * definitions read by a temporary item store built over a graphics object that draws nothing.
 */
#include "shell/table_dumps.h"

#include "data/constants.h"
#include "items/item_records.h"
#include "items/item_store.h"
#include "platform/null_graphics.h"
#include "platform/text_codec.h"
#include "shell/game_context.h"

namespace vesk {

std::optional<std::string> dumpConstants(std::string_view familyName) {
    auto family = constantFamilyNamed(familyName);
    if (!family) return std::nullopt;
    std::string out;
    for (const ConstantEntry& entry : constantTable(*family))
        out += std::string(entry.name) + " " + std::to_string(entry.value) + "\n";
    return out;
}

std::string dumpItems() {
    TextCodec codec;
    NullGraphics gfx(codec);
    GameContext ctx;
    ctx.gfx = &gfx;
    // The store is built from a local context whose only member set here is the graphics pointer.
    CItem store(ctx);
    std::string out;
    for (int def = 0; def < CItem::kDefinitions; ++def) {
        if (!store.isDefined(def)) continue;
        const ItemDefinition& d = store.definition(def);
        // Names go through the same codec that was given to the graphics object.
        out += std::to_string(def) + " " + std::to_string(d.kind) + " " + codec.toUtf8(d.name) + " " +
               std::to_string(d.price) + "\n";
    }
    return out;
}

} // namespace vesk
