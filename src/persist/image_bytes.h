/*
 * Reads and writes unsigned big-endian numbers of one to four bytes at a given offset of a byte
 * span, and the narrow helpers only fix the width and the cast. Writing keeps just the value's low
 * bytes, so a larger value is cut to its field.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace vesk::image {

// The stored files keep their numbers big-endian, in fields of one to four bytes.

inline void put(std::span<uint8_t> image, std::size_t at, uint32_t value, int width) {
    // Fills the field from its last byte backward, taking the lowest byte each time: put(…,
    // 0x1234, 2) stores 0x12 then 0x34, and any bits beyond width × 8 are dropped.
    for (int k = width - 1; k >= 0; --k) {
        image[at + static_cast<std::size_t>(k)] = static_cast<uint8_t>(value & 0xff);
        value >>= 8;
    }
}
inline void put8(std::span<uint8_t> image, std::size_t at, int value) {
    put(image, at, static_cast<uint32_t>(value), 1);
}
inline void put16(std::span<uint8_t> image, std::size_t at, int value) {
    put(image, at, static_cast<uint32_t>(value), 2);
}
inline void put32(std::span<uint8_t> image, std::size_t at, int value) {
    put(image, at, static_cast<uint32_t>(value), 4);
}

inline uint32_t get(std::span<const uint8_t> image, std::size_t at, int width) {
    uint32_t value = 0;
    // Each byte shifts the earlier ones up eight bits, so the bytes 0x12, 0x34 read back as
    // 0x1234.
    for (int k = 0; k < width; ++k) value = (value << 8) | image[at + static_cast<std::size_t>(k)];
    return value;
}
inline int get8(std::span<const uint8_t> image, std::size_t at) { return static_cast<int>(get(image, at, 1)); }
inline int get16(std::span<const uint8_t> image, std::size_t at) { return static_cast<int>(get(image, at, 2)); }
// The cast to int32_t turns 0xFFFFFFFF back into -1.
inline int32_t get32(std::span<const uint8_t> image, std::size_t at) { return static_cast<int32_t>(get(image, at, 4)); }
// The one byte read as two's complement: 0xFF gives -1.
inline int getSigned8(std::span<const uint8_t> image, std::size_t at) { return static_cast<int8_t>(image[at]); }

} // namespace vesk::image
