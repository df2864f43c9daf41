/*
 * A Mersenne Twister over 624 words: seed fills the state, twist renews all of it once every word
 * has been used, and next tempers one word per draw. rand scales a draw to 0..n without a modulo.
 */
#include "platform/random.h"

namespace vesk {

namespace {
constexpr int kShift = 397;
constexpr uint32_t kMatrixA = 0x9908b0dfU;
constexpr uint32_t kUpperMask = 0x80000000U;
constexpr uint32_t kLowerMask = 0x7fffffffU;
} // namespace

void Random::seed(uint32_t seed) {
    for (int i = 0; i < kStateSize; ++i) {
        mt_[i] = seed & 0xffff0000U;
        seed = 69069U * seed + 1U;
        mt_[i] |= (seed & 0xffff0000U) >> 16;
        seed = 69069U * seed + 1U;
    }
    // Setting the index to the end makes the first next() call twist before it draws.
    index_ = kStateSize;
}

void Random::twist() {
    for (int k = 0; k < kStateSize; ++k) {
        // Takes the top bit of this word and the low 31 bits of the next one, going back to word 0
        // at the end.
        uint32_t y = (mt_[k] & kUpperMask) | (mt_[(k + 1) % kStateSize] & kLowerMask);
        mt_[k] = mt_[(k + kShift) % kStateSize] ^ (y >> 1) ^ ((y & 1U) ? kMatrixA : 0U);
    }
    index_ = 0;
}

uint32_t Random::next() {
    if (index_ >= kStateSize) twist();
    uint32_t y = mt_[index_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680U;
    y ^= (y << 15) & 0xefc60000U;
    y ^= y >> 18;
    return y;
}

int Random::rand(int n) {
    uint32_t draw = next();
    if (n < 0) return 0;
    // Multiplies the draw by n + 1 and keeps the top 32 bits: for n = 5, a draw of 0xFFFFFFFF
    // gives 5 and a draw of 0 gives 0.
    return static_cast<int>((static_cast<uint64_t>(draw) * (static_cast<uint64_t>(n) + 1U)) >> 32);
}

} // namespace vesk
