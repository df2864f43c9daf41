/*
 * Estimates a sound file's playing time in milliseconds from its raw bytes. WAV files are measured
 * by walking their RIFF chunks; MP3 files by scanning Layer III frame headers. A layout neither
 * walk can follow yields 0.
 */
#include "platform/sound_length.h"

#include <algorithm>
#include <cstring>

namespace vesk {

namespace {

// Little-endian 32-bit read; the top byte is widened first so shifting into bit 31 stays unsigned.
uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

} // namespace

long long wavMilliseconds(const std::vector<uint8_t>& b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return 0;
    uint32_t byteRate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        uint32_t size = le32(&b[at + 4]);
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && at + 20 <= b.size()) byteRate = le32(&b[at + 16]);
        if (std::memcmp(&b[at], "data", 4) == 0) {
            // Clamped to the bytes present, so a truncated file is timed by what it holds.
            uint64_t data = std::min<uint64_t>(size, b.size() - at - 8);
            // For example, 44.1 kHz 16-bit stereo has a byte rate of 176400, so 176400 data bytes
            // give 1000 ms; a data chunk seen before any fmt chunk gives 0.
            return byteRate ? static_cast<long long>(data * 1000 / byteRate) : 0;
        }
        // RIFF chunks are padded to an even length.
        at += 8 + size + (size & 1);
    }
    return 0;
}

long long mp3Milliseconds(const std::vector<uint8_t>& b) {
    static const int kBitrates[2][16] = {{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
                                         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}};
    static const int kRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
    size_t at = 0;
    // An ID3v2 tag comes first; its size is kept in seven bits per byte.
    if (b.size() >= 10 && std::memcmp(b.data(), "ID3", 3) == 0)
        at = 10 + ((b[6] & 0x7f) << 21 | (b[7] & 0x7f) << 14 | (b[8] & 0x7f) << 7 | (b[9] & 0x7f));
    long long samples = 0;
    int rate = 0;
    while (at + 4 <= b.size()) {
        // Scans byte by byte for the 11-bit frame sync.
        if (b[at] != 0xff || (b[at + 1] & 0xe0) != 0xe0) {
            ++at;
            continue;
        }
        int version = (b[at + 1] >> 3) & 3; // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
        int layer = (b[at + 1] >> 1) & 3;   // 1 layer III
        int bitrateIndex = b[at + 2] >> 4, rateIndex = (b[at + 2] >> 2) & 3, padding = (b[at + 2] >> 1) & 1;
        // Rejects the reserved version, layers other than III, free or invalid bitrates and the
        // reserved sample rate.
        if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
            ++at;
            continue;
        }
        bool mpeg1 = version == 3;
        int sampleRate = kRates[mpeg1 ? 0 : version == 2 ? 1 : 2][rateIndex];
        int bitrate = kBitrates[mpeg1 ? 0 : 1][bitrateIndex] * 1000;
        int perFrame = mpeg1 ? 1152 : 576;
        // For MPEG-1 at 128 kbps and 44100 Hz: 144 * 128000 / 44100 = 417 bytes, plus one when
        // padded.
        size_t length = static_cast<size_t>(perFrame / 8 * bitrate / sampleRate + padding);
        if (length < 4) break;
        samples += perFrame;
        rate = sampleRate;
        at += length;
    }
    // Uses the last frame's rate; for example, 38 MPEG-1 frames are 43776 samples, which at 44100
    // Hz give 992 ms.
    return rate ? samples * 1000 / rate : 0;
}

} // namespace vesk
