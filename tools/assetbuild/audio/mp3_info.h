#pragma once

#include <cstdint>
#include <vector>

// The number of sample frames a gapless decoder gives for an MP3 written by LAME: its frame count
// less the encoder delay and padding stored in the LAME tag. -1 when the file carries no such tag,
// in which case decoders would add silence at both ends and loops would stutter.
long long mp3GaplessFrames(const std::vector<std::uint8_t>& mp3);
