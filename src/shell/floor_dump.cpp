/*
 * Builds floors with no screen, using a NullGraphics, a fresh context and one seeding of its
 * generator. The same seed and count therefore give the same text, and each floor depends on those
 * built before it.
 */
#include "shell/floor_dump.h"

#include "platform/null_graphics.h"
#include "platform/text_codec.h"
#include "shell/game_context.h"
#include "world/map.h"
#include "world/tiles.h"

namespace vesk {

namespace {

char tileChar(int kind) {
    switch (kind) {
    case TILE_WALL:
        return '#';
    case TILE_ROOM:
        return '.';
    case TILE_CORRIDOR:
        return ',';
    case TILE_STAIRS:
        return '>';
    default:
        // Any other tile kind shows as a space.
        return ' ';
    }
}

} // namespace

std::string dumpFloors(int seed, int count) {
    TextCodec codec;
    NullGraphics gfx(codec);
    GameContext ctx;
    ctx.gfx = &gfx;
    ctx.rng.seed(static_cast<uint32_t>(seed));
    std::string out;
    for (int i = 0; i < count; ++i) {
        // Every floor is in tile set 0.
        CMap map(ctx, 0);
        for (int y = 0; y < kMapHeight; ++y) {
            for (int x = 0; x < kMapWidth; ++x) out += tileChar(map.TileAt(x, y));
            out += '\n';
        }
        auto [sx, sy] = map.FindStairs();
        out += "rooms " + std::to_string(map.Rooms().size()) + " stairs " + std::to_string(sx) + " " +
               std::to_string(sy) + "\n\n";
    }
    return out;
}

} // namespace vesk
