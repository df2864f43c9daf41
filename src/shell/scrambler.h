#pragma once
#include <cstddef>
#include <cstdint>

namespace vesk {

// The one-byte-key scramblers of the settings, save and credentials files.
// The mixing term of the byte at offset i is (i + key) mod 256; offsets count
// from the start of the whole buffer, so a range keeps its place.

// Variant A (settings files): encode ((b ^ key) + m) , decode (b - m) ^ key.
void scrambleA(uint8_t* data, std::size_t from, std::size_t to, uint8_t key);
void unscrambleA(uint8_t* data, std::size_t from, std::size_t to, uint8_t key);
// Variant B (save, continue and credentials files): encode ((b + m) ^ key), decode (b ^ key) - m.
void scrambleB(uint8_t* data, std::size_t from, std::size_t to, uint8_t key);
void unscrambleB(uint8_t* data, std::size_t from, std::size_t to, uint8_t key);

// The keys are settings with these defaults (a file written with other keys
// reads only with the same keys).
struct ScramblerKeys {
    uint8_t config = 0x5a;
    uint8_t save = 0xa7;
    uint8_t credentials = 0x3c;
    const char* archive = "vsk7key"; // seven characters; plain folders need none
};

// The keys in force: the defaults, or VESK_CONFIG_KEY, VESK_SAVE_KEY and
// VESK_CREDENTIALS_KEY (decimal or 0x hex) from the environment.
const ScramblerKeys& scramblerKeys();

} // namespace vesk
