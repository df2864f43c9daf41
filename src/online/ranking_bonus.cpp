/*
 * Works out the score a run gets when it comes home or falls, and what a revival costs, according
 * to the dungeon's ranking class. Each case works in long long and stores the result through
 * clampScore, so it always fits in an int. The Ir2 class replaces the score with a time score that
 * needs the run's starting server time and the current time asked from the ranking host.
 */
#include "online/ranking_bonus.h"

#include "actors/player.h"
#include "items/item_store.h"
#include "online/ranking_client.h"
#include "shell/game_context.h"
#include "story/message.h"
#include "world/ranking_areas.h"

#include <algorithm>
#include <climits>

namespace vesk {

namespace {

using Ranking = CDungeon::RankingClass;

constexpr long long kReturnBonus = 100'000, kScorePerFloor = 1000;
constexpr long long kIr1Bonus = 10'000, kIr1PerFloor = 3000, kIr3Bonus = 30'000;
constexpr long long kTimeAllowance = 4000, kTimeScorePerSecond = 50;
constexpr int kRevivalCost = 20'000, kIr1RevivalCost = 10'000;

// A score stays an int whatever a server or a long run adds to it.
int clampScore(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// Divides each item's price before summing, so with divisor 4 an item priced 3 adds nothing.
long long carriedValue(const GameContext& ctx, long long divisor = 1) {
    long long total = 0;
    for (int item : ctx.player->inventory)
        if (item >= 0) total += ctx.items->priceOf(item) / divisor;
    return total;
}

long long ordinaryBonus(const GameContext& ctx, long long perFloor) {
    return ctx.dungeon->floorIndex * perFloor + ctx.player->money + carriedValue(ctx);
}

// The host's time when the run began, if it was known then.
std::optional<long long> startTime(const GameContext& ctx) {
    // Only the Ir2 dungeon type records a starting server time; any other type gives none.
    const auto* ir2 = dynamic_cast<const CDungeonIr2*>(ctx.dungeon.get());
    return ir2 ? ir2->startServerTime : std::nullopt;
}

} // namespace

int TimeScore(long long startTime, long long homeTime) {
    // Hosts answer what they like: keep the sum inside what a long long holds.
    long long b = std::clamp<long long>(startTime, -(1LL << 40), 1LL << 40);
    long long t = std::clamp<long long>(homeTime, -(1LL << 40), 1LL << 40);
    // Each second under the 4000-second allowance is worth 50 points: starting at 1000 and
    // returning at 3000 gives (1000 - 3000 + 4000) * 50 = 100000. Taking 4000 seconds or more
    // scores 0.
    long long s = (b - t + kTimeAllowance) * kTimeScorePerSecond;
    return s < 0 ? 0 : clampScore(s);
}

void AddReturnHomeBonus(GameContext& ctx) {
    CDungeon& d = *ctx.dungeon;
    long long s = d.score;
    switch (d.Ranking()) {
    case Ranking::Ir1:
        s += kIr1Bonus + ordinaryBonus(ctx, kIr1PerFloor);
        break;
    case Ranking::Ir2: {
        // Without both times there is no time to score.
        std::optional<long long> b = startTime(ctx), t = AskServerTime(ctx);
        // Ir2 replaces the score rather than adding to it, and missing either time gives 0.
        s = b && t ? TimeScore(*b, *t) : 0;
        if (!t && ctx.message) ctx.message->push(ranking_text::kNoServerTime, MSG_PLAIN, 15);
        break;
    }
    case Ranking::Ir3:
        s += kIr3Bonus + ctx.player->money / 2 + carriedValue(ctx, 4);
        break;
    case Ranking::IrFinal:
        // The final round adds the return bonus, then doubles the whole score, including what was
        // scored before.
        s = (s + kReturnBonus + ordinaryBonus(ctx, kScorePerFloor)) * 2;
        break;
    case Ranking::Ordinary:
        s += kReturnBonus + ordinaryBonus(ctx, kScorePerFloor);
        break;
    }
    d.score = clampScore(s);
}

void AddFallScore(GameContext& ctx) {
    CDungeon& d = *ctx.dungeon;
    long long s = d.score;
    switch (d.Ranking()) {
    case Ranking::Ir1:
        s += ordinaryBonus(ctx, kIr1PerFloor);
        break;
    case Ranking::Ir2:
        // A fall in Ir2 leaves no score.
        s = 0;
        break;
    case Ranking::Ir3:
        // Ir3 counts half the money and a quarter of each carried item's price, with no floor
        // score.
        s += ctx.player->money / 2 + carriedValue(ctx, 4);
        break;
    case Ranking::IrFinal:
        s = (s + ordinaryBonus(ctx, kScorePerFloor)) * 2;
        break;
    case Ranking::Ordinary:
        s += ordinaryBonus(ctx, kScorePerFloor);
        break;
    }
    d.score = clampScore(s);
}

int RevivalCost(const GameContext& ctx) {
    // Revival costs half as much in Ir1 as anywhere else.
    return ctx.dungeon->Ranking() == Ranking::Ir1 ? kIr1RevivalCost : kRevivalCost;
}

} // namespace vesk
