#pragma once
#include "platform/null_graphics.h"
#include "platform/text_codec.h"
#include "shell/game_context.h"
#include "world/map.h"
#include "world/tiles.h"

#include <memory>

namespace vesk::test {

// A game context with no window: pictures are never loaded, nothing is drawn.
struct BareContext {
    TextCodec codec;
    NullGraphics gfx{codec};
    std::unique_ptr<GameContext> ctx = std::make_unique<GameContext>();

    explicit BareContext(uint32_t seed = 1) {
        ctx->gfx = &gfx;
        ctx->rng.seed(seed);
    }
    GameContext& operator*() { return *ctx; }
    GameContext* operator->() { return ctx.get(); }
};

// Every tile of the map as one string, column by column.
inline std::string tilesOf(const CMap& map) {
    std::string s;
    for (int x = 0; x < kMapWidth; ++x)
        for (int y = 0; y < kMapHeight; ++y) s += static_cast<char>('0' + map.TileAt(x, y));
    return s;
}

} // namespace vesk::test
