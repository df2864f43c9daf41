#pragma once

#include <cstdint>
#include <string_view>

// SplitMix64: small, fast and fully determined by its seed, so every build draws the same pictures.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

    // Uniform integer in [0, n).
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

// Mixes one more value into a seed; used to derive independent streams from names and indices.
inline std::uint64_t mixSeed(std::uint64_t seed, std::uint64_t value) {
    Rng r(seed ^ (value * 0xD6E8FEB86659FD93ull));
    return r.next();
}

// FNV-1a, so a recipe's name picks its own stream and renaming one texture leaves the others alone.
inline std::uint64_t hashName(std::string_view name) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : name) {
        h = (h ^ c) * 0x100000001B3ull;
    }
    return h;
}
