/*
 * Byte scramblers with a position-dependent term, and the keys for them, read once from the
 * environment.
 */
#include "shell/scrambler.h"

#include <cstdlib>

namespace vesk {

namespace {

uint8_t mix(std::size_t i, uint8_t key) { return static_cast<uint8_t>((i + key) & 0xff); }

// strtol with base 0 also takes leading-zero octal ("010" is 8); trailing characters or values
// outside 0 to 255 give the fallback.
uint8_t keyFromEnvironment(const char* name, uint8_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    long value = std::strtol(text, &end, 0);
    if (*end != '\0' || value < 0 || value > 255) return fallback;
    return static_cast<uint8_t>(value);
}

} // namespace

// The range includes `to`. With key 1 at offset 0, byte 2 becomes (2^1)+1 = 4, and unscrambleA
// gives (4-1)^1 = 2 back.
void scrambleA(uint8_t* data, std::size_t from, std::size_t to, uint8_t key) {
    for (std::size_t i = from; i <= to; ++i) data[i] = static_cast<uint8_t>((data[i] ^ key) + mix(i, key));
}

void unscrambleA(uint8_t* data, std::size_t from, std::size_t to, uint8_t key) {
    for (std::size_t i = from; i <= to; ++i) data[i] = static_cast<uint8_t>((data[i] - mix(i, key)) ^ key);
}

void scrambleB(uint8_t* data, std::size_t from, std::size_t to, uint8_t key) {
    for (std::size_t i = from; i <= to; ++i) data[i] = static_cast<uint8_t>((data[i] + mix(i, key)) ^ key);
}

void unscrambleB(uint8_t* data, std::size_t from, std::size_t to, uint8_t key) {
    for (std::size_t i = from; i <= to; ++i) data[i] = static_cast<uint8_t>((data[i] ^ key) - mix(i, key));
}

const ScramblerKeys& scramblerKeys() {
    // Built on the first call only; later changes to the environment are not seen.
    static const ScramblerKeys keys = [] {
        ScramblerKeys k;
        k.config = keyFromEnvironment("VESK_CONFIG_KEY", k.config);
        k.save = keyFromEnvironment("VESK_SAVE_KEY", k.save);
        k.credentials = keyFromEnvironment("VESK_CREDENTIALS_KEY", k.credentials);
        return k;
    }();
    return keys;
}

} // namespace vesk
