/*
 * Turns float samples into a 16-bit PCM WAV image in memory: encodeWav writes the 44-byte RIFF
 * header field by field through put and tag, then appends the samples that toPcm16 has clamped and
 * rounded.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>

namespace {

// Writes the low `bytes` bytes of value, least significant first, which is the byte order RIFF
// uses.
void put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void tag(std::vector<std::uint8_t>& out, const char* fourcc) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(fourcc[i]));
    }
}

} // namespace

std::vector<std::int16_t> toPcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // Scaling by 32767 keeps the ends symmetric: 1.0 gives 32767 and -1.0 gives -32767, so
        // -32768 never appears.
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return pcm;
}

std::vector<std::uint8_t> encodeWav(const std::vector<float>& samples, int channels, int rate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    tag(out, "RIFF");
    // The RIFF size counts everything after this field: the 36 remaining header bytes plus the
    // data.
    put(out, 36 + dataBytes, 4);
    tag(out, "WAVE");
    tag(out, "fmt ");
    put(out, 16, 4);
    put(out, 1, 2); // PCM
    put(out, static_cast<std::uint32_t>(channels), 2);
    put(out, static_cast<std::uint32_t>(rate), 4);
    put(out, static_cast<std::uint32_t>(rate * channels * 2), 4);
    put(out, static_cast<std::uint32_t>(channels * 2), 2);
    put(out, 16, 2);
    tag(out, "data");
    put(out, dataBytes, 4);
    for (const std::int16_t s : toPcm16(samples)) {
        put(out, static_cast<std::uint16_t>(s), 2);
    }
    return out;
}
