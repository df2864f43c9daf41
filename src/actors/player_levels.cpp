/*
 * Handles experience, levels and the player's per-turn upkeep. AddExperience scales gained
 * experience by ability counts and pays part of it out as money. It then calls LevelUp for as long
 * as exp reaches the next threshold. LevelUp and LevelDown each move one level, adjust maximum HP
 * and refill hp. endOfTurn lowers fullness and drifts spirit on periodic turns, and reports hunger
 * crossings. While fullness is 0 it takes one hit point a turn, calling OnDeath with the
 * starvation cause once hp falls below 1.
 */
#include "actors/level_table.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "shell/game_context.h"
#include "story/message.h"
#include "turn/turn.h"
#include "world/dungeon.h"

#include <algorithm>

namespace vesk {

namespace {
constexpr int kCauseStarvation = 2;
}

void CCharaPlayer::AddExperience(int e) {
    // Example: one AA_EXP10 and one DA_EXPMONEY50 give k = 0.6, so e = 100 yields g = 60
    // experience plus 0.5 × 60 = 30 money.
    double k = 1 + 0.05 * count(AA_EXP5) + 0.1 * count(AA_EXP10) + 0.1 * count(DA_EXP10) - 0.1 * count(DA_EXPM10) -
               0.1 * count(DA_EXPMONEY10) - 0.5 * count(DA_EXPMONEY50);
    long long g = static_cast<long long>(k * e);
    addMoney(static_cast<int>(std::clamp((0.1 * count(DA_EXPMONEY10) + 0.5 * count(DA_EXPMONEY50)) * g, -1e9, 1e9)));
    // Abilities that take experience away can leave it below zero.
    exp = static_cast<int>(std::clamp(exp + g, -2'000'000'000LL, 2'000'000'000LL));
    // At the top level experience no longer raises anything.
    while (level < kMaxLevel && exp >= LevelThreshold(plCode, level)) LevelUp();
}

void CCharaPlayer::LevelUp() {
    pendingSound = levelUpSound;
    if (level < kMaxLevel) ++level;
    // exp is raised to at least the previous level's threshold, so a forced level-up never leaves
    // exp below the level it reached.
    if (level >= 2) exp = std::max(exp, LevelThreshold(plCode, level - 1));
    maxHp += MaxHpGain(plCode, level);
    hp = maxHp;
}

void CCharaPlayer::LevelDown() {
    if (level > 1) --level;
    // exp sits one below the current level's threshold, so the next gain of 1 raises the level
    // again.
    exp = LevelThreshold(plCode, level) - 1;
    // A level lost at level 1 still costs its hit points, but never the last one.
    maxHp = std::max(1, maxHp - MaxHpGain(plCode, level));
    hp = maxHp;
}

void CCharaPlayer::endOfTurn(GameContext& ctx) {
    int T = ctx.turn->turnCount;
    int r = 100 - 50 * count(AA_HUNGER50) - 50 * count(DA_STOMACH50) - 20 * count(DA_STOMACH20) +
            50 * count(DA_ETERNALTRANS);
    if (r > 0) {
        // N = 1000 / r: with r = 100, fullness drops on turns where T % 10 == 9; with r = 50,
        // every 20 turns. Maps of kFixedMapKind cost no fullness.
        int N = 1000 / r;
        if (T % N == N - 1 && fullness > 0 && ctx.dungeon->MapKind() != kFixedMapKind)
            fullness = std::min(fullness - 1, maxFullness);
    }
    if (fullness != prevFullness) {
        // Only one message is pushed per change, checked from the lowest threshold up, so a drop
        // from 25 to 0 reports only starvation.
        if (fullness == 0 && prevFullness > 0)
            ctx.message->push("飢え死にしてしまう！", MSG_PLAIN, 15);
        else if (prevFullness > 10 && fullness <= 10)
            ctx.message->push("くらくらしてきた……。", MSG_PLAIN, 15);
        else if (prevFullness > 20 && fullness <= 20)
            ctx.message->push("空腹になってきた。", MSG_PLAIN, 15);
    }
    double m = 1 - 0.3 * count(DA_POWERMOVE30) - 0.15 * count(DA_POWERMOVE15) + 0.3 * count(DA_POWERMOVEM30) +
               0.15 * count(DA_POWERMOVEM15);
    // M is 20 with no modifiers; one DA_POWERMOVE30 gives 0.7 × 20 = 14. An M of 0 or less stops
    // the drift.
    int M = static_cast<int>(m * 20);
    if (M > 0 && T % M == M - 1 && count(DA_POWERSTOP) == 0) {
        // Spirit moves one step a period toward 100 with AA_POWER100, otherwise toward 50.
        int target = count(AA_POWER100) > 0 ? 100 : 50;
        if (spirit < target)
            setSpirit(spirit + 1);
        else if (spirit > target)
            setSpirit(spirit - 1);
    }
    if (fullness == 0) {
        hp -= 1;
        if (hp < 1) OnDeath(ctx, ActorRef::cause(kCauseStarvation), 1);
    }
}

} // namespace vesk
