#pragma once

#include "score.h"

#include <cstdint>
#include <vector>

// A stretch of the score: one section from one of its bars to its end.
struct Segment {
    int section = 0;
    int fromBar = 0;

    long long ticks(const Score& score) const;
    long long scaledMicros(const Score& score) const;
};

// A type-1 Standard MIDI File playing the segments one after another, then `tailTicks` of quiet
// before the end, so whatever still rings is rendered too.
std::vector<std::uint8_t> writeMidi(const Score& score, const std::vector<Segment>& segments, int tailTicks);
