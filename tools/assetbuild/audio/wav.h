#pragma once

#include <cstdint>
#include <vector>

// 16-bit PCM WAV from samples in -1..1 (interleaved when channels is 2); values beyond are clamped.
std::vector<std::uint8_t> encodeWav(const std::vector<float>& samples, int channels, int rate);

// The same samples as 16-bit integers, rounded to the nearest step.
std::vector<std::int16_t> toPcm16(const std::vector<float>& samples);
