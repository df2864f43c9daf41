#pragma once
#include <cstdint>
#include <vector>

namespace vesk {

// How long a sound file plays, read from its own headers; 0 when unreadable.
long long wavMilliseconds(const std::vector<uint8_t>& bytes);
long long mp3Milliseconds(const std::vector<uint8_t>& bytes);

} // namespace vesk
