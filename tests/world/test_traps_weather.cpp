// Traps under the player's feet and the weather over the play area.
#include "actors/player.h"
#include "support/field_game.h"
#include "world/trap.h"
#include "world/weather.h"

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

// A single-row room with the player at (1,1), so traps placed at (2,1) and further right lie on
// the player's path.
const std::vector<std::string> kRoom = {
    "########",
    "#@.....#",
    "########",
};

constexpr int kAnyShield = 1;

// Seeds the game so that the trap's rand(1) comes out as wanted.
void seedTrapGoesOff(FieldGame& g, bool goesOff) {
    // Tries seeds upward from 1 and keeps the first whose fresh Random gives a nonzero rand(1)
    // exactly when `goesOff` is true. This works as long as the trap's first draw after seeding is
    // that rand(1).
    for (uint32_t seed = 1;; ++seed) {
        Random probe(seed);
        if ((probe.rand(1) != 0) != goesOff) continue;
        g.ctx().rng.seed(seed);
        return;
    }
}

} // namespace

// A failed roll still reveals the trap and logs its message but leaves no condition; a second,
// successful roll on the same trap seals the player for 100 turns.
TEST(Traps, HalfOfThemFailButShowThemselves) {
    FieldGame g(PL_TESSA, kRoom);
    g.ctx().traps->AddTrap(1, 2, 1);
    seedTrapGoesOff(g, false);
    g.ctx().traps->TriggerTrap(g.ctx(), 0);
    EXPECT_EQ(g.ctx().traps->slots[0].revealed, 1);
    EXPECT_TRUE(g.logged("罠を踏んだが発動しなかった。"));
    EXPECT_EQ(g.player().condition, 0);
    seedTrapGoesOff(g, true);
    g.ctx().traps->TriggerTrap(g.ctx(), 0);
    EXPECT_TRUE(g.logged("地面から御札が飛んで来た！\n封印状態になった。"));
    EXPECT_EQ(g.player().condition, COND_SEAL);
    EXPECT_EQ(g.player().conditionTurns, 100);
}

// Each kind from 2 to 7 is checked in a fresh game for the condition it sets and how many turns it
// lasts.
TEST(Traps, WhatEachKindDoes) {
    struct Case {
        int kind, condition, turns;
    } cases[] = {{2, COND_POWERDOWN, 50}, {3, COND_STOP, 4},     {4, COND_STUN, 5},
                 {5, COND_CHAOS, 20},     {6, COND_PHANTOM, 20}, {7, COND_POISON, 30}};
    for (const Case& k : cases) {
        FieldGame g(PL_TESSA, kRoom);
        g.ctx().traps->AddTrap(k.kind, 2, 1);
        seedTrapGoesOff(g, true);
        g.ctx().traps->TriggerTrap(g.ctx(), 0);
        EXPECT_EQ(g.player().condition, k.condition) << k.kind;
        EXPECT_EQ(g.player().conditionTurns, k.turns) << k.kind;
    }
}

// Kind 0: the DA_TRAPDAMAGE ability cuts the HP loss from 5 to 2, while spirit still drops by 5
// and the logged text is the same.
TEST(Traps, NeedlesWoundAndSapTheSpirit) {
    for (bool proofed : {false, true}) {
        FieldGame g(PL_TESSA, kRoom);
        if (proofed) g.equip(kAnyShield, false, {DA_TRAPDAMAGE});
        g.player().hp = g.player().maxHp;
        int hp = g.player().hp, spirit = g.player().spirit;
        g.ctx().traps->AddTrap(0, 2, 1);
        seedTrapGoesOff(g, true);
        g.ctx().traps->TriggerTrap(g.ctx(), 0);
        EXPECT_EQ(g.player().hp, hp - (proofed ? 2 : 5)) << "the message says five either way";
        EXPECT_EQ(g.player().spirit, spirit - 5);
        EXPECT_TRUE(g.logged("地面から針が飛んで来た！\n5ポイントのダメージを受けて、\n霊力も少し下がった。"));
    }
}

// The twin generator is copied before the trigger; matching next values afterwards prove that
// TriggerTrap drew no random number, yet the trap is still revealed.
TEST(Traps, ASpellProofPlayerDrawsNoChance) {
    FieldGame g(PL_TESSA, kRoom);
    g.equip(kAnyShield, false, {DA_IGNORETRAP});
    g.ctx().traps->AddTrap(5, 2, 1);
    Random twin = g.ctx().rng;
    g.ctx().traps->TriggerTrap(g.ctx(), 0);
    EXPECT_EQ(g.ctx().rng.next(), twin.next());
    EXPECT_TRUE(g.logged("罠を踏んだがスペルで無効化された。"));
    EXPECT_EQ(g.ctx().traps->slots[0].revealed, 1);
}

// Dashing right from x=1 stops on the trap at x=3. Filling the remaining slots with kind-0 traps
// then leaves no room, so the kind-7 trap is never stored.
TEST(Traps, SteppingOnOneStopsTheDashAndAFullFloorTakesNoMore) {
    FieldGame g(PL_TESSA, kRoom);
    g.ctx().traps->AddTrap(4, 3, 1);
    g.frame({X, Right});
    g.frames(3);
    EXPECT_EQ(g.px(), 3);
    EXPECT_EQ(g.ctx().traps->slots[0].revealed, 1);
    for (int i = 1; i < CTrap::kSlots; ++i) g.ctx().traps->AddTrap(0, 5, 1);
    g.ctx().traps->AddTrap(7, 6, 1);
    for (const TrapSlot& t : g.ctx().traps->slots) EXPECT_NE(t.kind, 7);
}

// After one update six particles are live, and the first one has moved speed·cos45° left and down.
// For example, rand(480)=240 and rand(300)=100 give speed 7, so x ≈ 235.05 and y ≈ 4.95. After
// Clear and one more Update, positions stay put and the frame count is back at 1.
TEST(Weather, TheShowerIsBornAtTheEdgesAndFallsAway) {
    FieldGame g(PL_TESSA, kRoom);
    CWeather& w = *g.ctx().weather;
    w.Set(CWeather::kShower, Image());
    Random twin = g.ctx().rng;
    w.Update(g.ctx().rng);
    int alive = 0;
    for (const Particle& p : w.particles) alive += p.inUse;
    EXPECT_EQ(alive, 6);
    // The first particle: p, speed, angle, alpha, scale in that order, on the top edge, already moved once.
    int p = twin.rand(480);
    float speed = static_cast<float>(twin.rand(300) + 600) / 100;
    EXPECT_NEAR(w.particles[0].x, p - speed * 0.70710678f, 1e-3);
    EXPECT_NEAR(w.particles[0].y, speed * 0.70710678f, 1e-3);
    EXPECT_EQ(w.weatherFrames, 1);
    // Every particle leaves through the left or the bottom edge.
    for (int i = 0; i < 400; ++i) w.Update(g.ctx().rng);
    for (const Particle& q : w.particles) EXPECT_TRUE(!q.inUse || (q.x >= 0 && q.y < 480));
    // Cleared, the particles stay where they were.
    w.Clear();
    Particle before = w.particles[0];
    w.Update(g.ctx().rng);
    EXPECT_EQ(w.particles[0].x, before.x);
    EXPECT_EQ(w.weatherFrames, 1) << "the frames count in every kind";
}

// A copy of the generator, advanced by 18 rand(127) calls, must match after Draw: three draws for
// each of the six live particles.
TEST(Weather, TheShowerDrawsATintForEveryParticle) {
    FieldGame g(PL_TESSA, kRoom);
    CWeather& w = *g.ctx().weather;
    w.Set(CWeather::kShower, Image());
    w.Update(g.ctx().rng);
    Random twin = g.ctx().rng;
    w.Draw(g.ctx());
    for (int i = 0; i < 6 * 3; ++i) twin.rand(127);
    EXPECT_EQ(g.ctx().rng.next(), twin.next()) << "three draws for each of the six particles";
}
