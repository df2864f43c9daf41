#include "actors/player.h"
#include "items/abilities.h"
#include "shell/game_context.h"
#include "world/dungeon.h"

#include <array>

namespace vesk {

namespace {

// A share of the damage factor per copy of an ability. Rows shorter than
// their table leave empty entries, which weigh nothing.
struct PerCopy {
    int code = 0;
    double weight = 0;
};
using Row = std::array<PerCopy, 4>;

constexpr int kRaces = 8; // 0 human, 1 apparition, 2 ghost, 3 god, 4 item, 5 beast, 6 lifeless, 7 nature

// Extra damage against a monster of each race.
constexpr Row kAttackByRace[kRaces] = {
    {{{AA_HUMAN20, 0.2}, {AA_HUMAN30, 0.3}, {AA_HUMAN50, 0.5}}},
    {{{AA_APPARITION20, 0.2}, {AA_APPARITION50, 0.5}, {AA_APPARITION100, 1.0}}},
    {{{AA_GHOST20, 0.2}, {AA_GHOST30, 0.3}, {AA_GHOST50, 0.5}, {AA_GHOST100, 1.0}}},
    {{{AA_GOD20, 0.2}, {AA_GOD30, 0.3}, {AA_GOD50, 0.5}}},
    {{{AA_ITEM20, 0.2}, {AA_ITEM50, 0.5}}},
    {{{AA_APPANIMAL20, 0.2}, {AA_APPANIMAL50, 0.5}}},
    {{{AA_NOLIFE20, 0.2}, {AA_NOLIFE50, 0.5}}},
    {{{AA_NATURE20, 0.2}, {AA_NATURE50, 0.5}}},
};

// Extra damage against a monster of spring, summer or autumn. The two winter
// pairs help against every season but their own.
constexpr Row kAttackBySeason[3] = {
    {{{AA_SPRING20, 0.2}, {AA_SPRING50, 0.5}, {AA_WINTER5050, 0.3}, {AA_WINTER2020, 0.2}}},
    {{{AA_SUMMER20, 0.2}, {AA_SUMMER50, 0.5}, {AA_WINTER5050, 0.3}, {AA_WINTER2020, 0.2}}},
    {{{AA_AUTUMN20, 0.2}, {AA_AUTUMN50, 0.5}, {AA_WINTER5050, 0.3}, {AA_WINTER2020, 0.2}}},
};
constexpr Row kAttackAgainstWinter = {{{AA_WINTER20, 0.2}, {AA_WINTER50, 0.5}, {AA_WINTER2020, -0.1}}};

constexpr Row kAttackInSun = {{{AA_FLOORSUN20, 0.2}, {AA_FLOORSUN50, 0.5}}};

// Extra damage by the season of the floor, whatever the monster.
constexpr Row kAttackByFloorSeason[4] = {
    {{{AA_ANIMAL20, 0.2}, {AA_ANIMAL50, 0.5}}},
    {{{AA_WOMAN20, 0.2}, {AA_WOMAN50, 0.5}}},
    {{{AA_BIRD20, 0.2}, {AA_BIRD50, 0.5}}},
    {{{AA_SHAPELESS20, 0.2}, {AA_SHAPELESS50, 0.5}}},
};

constexpr Row kAttackOdd = {{{AA_ODD50, 0.5}, {AA_ODD100, 1.0}}};
constexpr Row kAttackNotHeadOn = {{{AA_NSHOUMEN20, 0.2}, {AA_NSHOUMEN100, 1.0}}};

// Less damage from a monster of each race.
constexpr Row kDefenceByRace[kRaces] = {
    {{{AA_HUMANM30, 0.3}, {DA_HUMAN50, 0.5}, {DA_HUMAN30, 0.3}, {DA_HUMAN10, 0.1}}},
    {{{AA_APPARITIONM20, 0.2}, {DA_APPARITION30, 0.3}, {DA_APPARITION10, 0.1}}},
    {{{AA_GHOSTM30, 0.3}, {DA_GHOST30, 0.3}, {DA_GHOST10, 0.1}}},
    {{{AA_GODM30, 0.3}, {DA_GOD30, 0.3}, {DA_GOD10, 0.1}}},
    {{{DA_ITEM30, 0.3}, {DA_ITEM10, 0.1}}},
    {{{DA_APPANIMAL30, 0.3}, {DA_APPANIMAL10, 0.1}}},
    {{{DA_NOLIFE30, 0.3}, {DA_NOLIFE10, 0.1}}},
    {{{DA_NATURE30, 0.3}, {DA_NATURE10, 0.1}}},
};
constexpr Row kDefenceFlat = {{{AA_M30, 0.3}, {DA_30, 0.3}, {AA_M15, 0.15}, {AA_M10, 0.1}}};
// The 50-suffixed code is worth 0.3 a copy, as the game has always had it.
constexpr Row kDefenceAutumnFloor = {{{DA_FLOORAUTUMN10, 0.1}, {DA_FLOORAUTUMN50, 0.3}}};
constexpr Row kDefenceOdd = {{{AA_ODDM50, 0.5}}};
// The 25-suffixed code takes away the whole blow per copy.
constexpr Row kDefenceHeadOn = {{{DA_SHOUMEN5, 0.05}, {DA_SHOUMEN25, 1.0}}};

constexpr int kSpring = 0, kAutumn = 2, kWinter = 3;
constexpr int kSun = 0;
constexpr double kSureKill = 999'999;
constexpr double kPinch = 10;

// The share a row adds for the equipment in hand, summed in row order.
double Share(const GameContext& ctx, const Row& row) {
    double sum = 0;
    for (const PerCopy& p : row)
        if (p.weight != 0) sum += p.weight * AbilityCount(ctx, p.code);
    return sum;
}

bool Active(const GameContext& ctx, int code) { return AbilityCount(ctx, code) > 0; }

// What the rules read of the floor; without a dungeon, a spring floor 0.
struct FloorFacts {
    int season = kSpring;
    int floorIndex = 0;
};
FloorFacts FloorOf(const GameContext& ctx) {
    if (!ctx.dungeon) return {};
    return {ctx.dungeon->season, ctx.dungeon->floorIndex};
}

// The share of maximum health the player has lost. A maximum of 0 or below
// has nothing to lose (and must not be divided by).
double MissingHealth(const CCharaPlayer& player) {
    if (player.maxHp <= 0) return 0;
    return static_cast<double>(player.maxHp - player.hp) / player.maxHp;
}

// Head-on: the two face opposite ways; where they stand is not looked at.
bool HeadOn(const CChara& monster, const CCharaPlayer& player) { return (monster.facing + 4) % 8 == player.facing; }

bool IsSquareFloor(int index) {
    for (int root = 1; root <= 9; ++root)
        if (index == root * root) return true;
    return false;
}

// Power up and speed up are the conditions that do not count as ailing.
bool IsAiling(int condition) {
    return condition != COND_NONE && condition != COND_POWERUP && condition != COND_SPEEDUP;
}

} // namespace

float AttackMultiplier(const CChara& target, GameContext& ctx) {
    const ActorAttributes monster = target.Attributes();
    const FloorFacts floor = FloorOf(ctx);
    const CCharaPlayer* player = ctx.player.get();

    float b = 1;
    if (monster.race >= 0 && monster.race < kRaces) b += Share(ctx, kAttackByRace[monster.race]);

    if (monster.season >= kSpring && monster.season < kWinter) {
        b += Share(ctx, kAttackBySeason[monster.season]);
    } else if (monster.season == kWinter) {
        b += Share(ctx, kAttackAgainstWinter);
        // A winter monster shrugs off this weapon entirely; no chance is drawn.
        if (Active(ctx, AA_WINTER5050)) return 0;
    }

    if (EffectiveLight(ctx) == kSun) b += Share(ctx, kAttackInSun);
    if (floor.season >= kSpring && floor.season <= kWinter) b += Share(ctx, kAttackByFloorSeason[floor.season]);

    if (ctx.rng.rand(7) == 0) b += Share(ctx, kAttackOdd);

    if (Active(ctx, AA_255) && player) {
        int bound = static_cast<int>(player->spirit / 5.0 + 1);
        if (ctx.rng.rand(bound) == 0) b += kSureKill;
    }

    if (player && !HeadOn(target, *player)) b += Share(ctx, kAttackNotHeadOn);

    double w = player ? MissingHealth(*player) : 0;
    float f = b + w * (AbilityCount(ctx, AA_LESSHPPLUS) + 0.5 * AbilityCount(ctx, AA_LESSHPPLUS2)) +
              0.15 * AbilityCount(ctx, AA_15) + 0.5 * AbilityCount(ctx, AA_50) + 0.1 * AbilityCount(ctx, AA_10);

    if (player && 8 * player->hp < player->maxHp && Active(ctx, AA_PINCHICHANSE)) f += kPinch;
    return f;
}

float DefenceMultiplier(const CChara& attacker, GameContext& ctx) {
    const ActorAttributes monster = attacker.Attributes();
    const FloorFacts floor = FloorOf(ctx);
    const CCharaPlayer* player = ctx.player.get();

    float a = 1;
    if (monster.race >= 0 && monster.race < kRaces) a -= Share(ctx, kDefenceByRace[monster.race]);
    a -= Share(ctx, kDefenceFlat);
    if (floor.season == kAutumn) a -= Share(ctx, kDefenceAutumnFloor);

    if (ctx.rng.rand(7) == 0) a -= Share(ctx, kDefenceOdd);

    if (player && HeadOn(attacker, *player)) a -= Share(ctx, kDefenceHeadOn);

    if (floor.floorIndex % 2 == 0) a -= 0.1 * AbilityCount(ctx, DA_EVEN10);
    if (IsSquareFloor(floor.floorIndex)) a -= 0.75 * AbilityCount(ctx, DA_SQUARE75);

    if (player && IsAiling(player->condition)) a -= 0.8 * AbilityCount(ctx, DA_SICK80);

    if (player) a -= 0.5 * AbilityCount(ctx, DA_LESSHPDEF) * MissingHealth(*player);

    return a >= 0 ? a : 0;
}

} // namespace vesk
