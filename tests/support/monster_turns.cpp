/*
 * Helpers for tests of monster turns: the expected hit and miss log lines formatted printf-style,
 * steering of the shared random source until a chance comes up or fails on its next draw, and
 * playing out queued actions.
 */
#include "support/monster_turns.h"

#include "actors/chara.h"
#include "support/field_game.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>

namespace vesk::test {

namespace {
constexpr int kPatience = 100000; // draws tried before a chance is given up on
}

std::string Text(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    // Output longer than 511 bytes is cut off.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

std::string HitLine(const CChara& by, const CChara& on, int damage) {
    return Text("%sは%sに\n%dポイントのダメージを与えた。", by.name, on.name, damage);
}

std::string MissLine(const CChara& by) { return Text("%sの攻撃は外れた。", by.name); }

void ChanceComesUp(GameContext& ctx, int n) {
    for (int i = 0; i < kPatience; ++i) {
        Random twin = ctx.rng;
        // A copy makes the draw the game would make next; if it is not the wanted result, one
        // value is spent from the real generator and the check repeats, up to kPatience times.
        if (twin.rand(n - 1) == 0) return;
        ctx.rng.rand(0);
    }
    ADD_FAILURE() << "the chance never came up";
}

void ChanceFails(GameContext& ctx, int n) {
    for (int i = 0; i < kPatience; ++i) {
        Random twin = ctx.rng;
        if (twin.rand(n - 1) != 0) return;
        ctx.rng.rand(0);
    }
    ADD_FAILURE() << "the chance always came up";
}

void PlayQueue(FieldGame& g) {
    for (int i = 0; i < 600 && !g.ctx().actionQueue.empty(); ++i) g.frame();
}

} // namespace vesk::test
