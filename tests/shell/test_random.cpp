/*
 * Checks Random, a Mersenne Twister generator. Seeding fills its state; next must then draw the
 * same words as std::mt19937 loaded with that state; and rand(n) maps a draw to 0..n.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

using vesk::Random;

// The twist and tempering are MT19937's: loading our seeded state into the
// standard engine must give the same stream.
TEST(Random, StreamIsMt19937FromTheReferenceSeeding) {
    for (uint32_t seed : {0u, 1u, 4357u, 1234567u, 0xffffffffu}) {
        Random ours(seed);
        std::stringstream state;
        for (uint32_t word : ours.state()) state << word << ' ';
        state << Random::kStateSize;
        std::mt19937 reference;
        state >> reference;
        // 2000 draws run past three regenerations of the 624-word state, so the twist itself is
        // compared, not just the first block.
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours.next(), reference()) << "seed " << seed << " draw " << i;
    }
}

// Each state word uses two consecutive steps of x * 69069 + 1: the high half of the first and the
// top 16 bits of the second. For 4357, the next step is 300933634, and since 4357 has no high
// half, state[0] is 300933634 >> 16 = 4591.
TEST(Random, SeedingJoinsHighHalvesOfConsecutiveSteps) {
    Random r(4357);
    uint32_t x = 4357;
    uint32_t next = 69069u * x + 1u;
    EXPECT_EQ(r.state()[0], (x & 0xffff0000u) | (next >> 16));
    uint32_t third = 69069u * next + 1u;
    uint32_t fourth = 69069u * third + 1u;
    EXPECT_EQ(r.state()[1], (third & 0xffff0000u) | (fourth >> 16));
}

TEST(Random, RandIsTheTopOfDrawTimesRange) {
    Random a(99), b(99);
    for (int n : {0, 1, 2, 51, 52, 1000, 2147483646}) {
        uint32_t draw = b.next();
        // The product is taken in 64 bits so n + 1 up to 2^31 cannot overflow. For example, draw
        // 0x80000000 with n = 2 gives 3 * 2^31 >> 32 = 1.
        int expected = static_cast<int>((static_cast<uint64_t>(draw) * (static_cast<uint64_t>(n) + 1)) >> 32);
        int got = a.rand(n);
        EXPECT_EQ(got, expected) << "n " << n;
        EXPECT_GE(got, 0);
        EXPECT_LE(got, n);
    }
}

// Each negative bound still uses a draw, so after three calls a's next draw is b's fourth.
TEST(Random, NegativeBoundsAnswerZeroAndStillDraw) {
    Random a(7), b(7);
    EXPECT_EQ(a.rand(-1), 0);
    EXPECT_EQ(a.rand(-5), 0);
    EXPECT_EQ(a.rand(-2147483647), 0);
    b.next();
    b.next();
    b.next();
    EXPECT_EQ(a.next(), b.next());
}

TEST(Random, SmallRangesReachBothEnds) {
    Random r(5);
    bool seen[3] = {};
    // 300 draws of rand(2) must hit 0, 1 and 2, including the top end n itself.
    for (int i = 0; i < 300; ++i) seen[r.rand(2)] = true;
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}
