/*
 * Finds the Xing or Info header in the first frame of an MPEG-1 Layer III stream, steps past its
 * optional fields to the LAME tag, and subtracts the encoder delay and padding stored there from
 * the stream's total sample count.
 */
#include "mp3_info.h"

#include <cstring>

namespace {

std::uint32_t big32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

} // namespace

long long mp3GaplessFrames(const std::vector<std::uint8_t>& mp3) {
    // The tag sits in the first frame, after the side information (17 bytes mono, 32 stereo, MPEG-1).
    if (mp3.size() < 200 || mp3[0] != 0xFF || (mp3[1] & 0xFE) != 0xFA) {
        return -1;
    }
    // The top two bits of the fourth header byte are the channel mode, and 3 means single channel,
    // which has the shorter side information.
    const bool mono = (mp3[3] >> 6) == 3;
    std::size_t at = 4 + (mono ? 17 : 32);
    if (std::memcmp(&mp3[at], "Info", 4) != 0 && std::memcmp(&mp3[at], "Xing", 4) != 0) {
        return -1;
    }
    const std::uint32_t flags = big32(&mp3[at + 4]);
    if ((flags & 1) == 0) {
        return -1;
    }
    const long long frames = big32(&mp3[at + 8]);
    // Skips the tag name and flags, then each optional field whose flag bit is set, to land on the
    // LAME tag.
    at += 8;
    for (const auto& [flag, size] : {std::pair{1u, 4}, {2u, 4}, {4u, 100}, {8u, 4}}) {
        if ((flags & flag) != 0) {
            at += static_cast<std::size_t>(size);
        }
    }
    if (at + 24 > mp3.size() || std::memcmp(&mp3[at], "LAME", 4) != 0) {
        return -1;
    }
    const std::uint8_t* gap = &mp3[at + 21];
    // Two 12-bit values packed in three bytes: 24 03 E8 give delay 576 and padding 1000, so 100
    // frames of 1152 samples yield 113624.
    const int delay = (gap[0] << 4) | (gap[1] >> 4);
    const int padding = ((gap[1] & 0x0F) << 8) | gap[2];
    return frames * 1152 - delay - padding;
}
