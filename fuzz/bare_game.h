#pragma once
#include "platform/null_graphics.h"
#include "platform/text_codec.h"
#include "shell/game_context.h"

namespace vesk::fuzz {

// A game context without a window, for the loaders that need one: pictures
// are looked up but never drawn. Made once a process and reused by every input.
struct BareGame {
    TextCodec codec;
    NullGraphics gfx{codec};
    GameContext ctx;

    BareGame() {
        ctx.gfx = &gfx;
        ctx.rng.seed(1);
    }
};

} // namespace vesk::fuzz
