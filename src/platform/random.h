#pragma once
#include <array>
#include <cstdint>

namespace vesk {

// The game's one random generator. Every rule draws from it in a fixed order,
// so a run is reproduced exactly by its seed and its input.
class Random {
public:
    static constexpr int kStateSize = 624;

    explicit Random(uint32_t initial = 4357) { seed(initial); }

    // Seeds the way the 1998 reference code does: each state word is made of
    // the high halves of two consecutive steps of x <- 69069 x + 1.
    void seed(uint32_t seed);

    uint32_t next();

    // A uniform integer 0..n inclusive. A negative bound still takes one draw
    // and answers 0, so a rule with an impossible range cannot run away and
    // the order of later draws is kept.
    int rand(int n);

    const std::array<uint32_t, kStateSize>& state() const { return mt_; }
    int index() const { return index_; }
    // Puts the generator back where a saved state and index left it.
    void restore(const std::array<uint32_t, kStateSize>& state, int index) {
        mt_ = state;
        index_ = index < 0 || index > kStateSize ? kStateSize : index;
    }

private:
    void twist();
    std::array<uint32_t, kStateSize> mt_{};
    int index_ = kStateSize;
};

} // namespace vesk
