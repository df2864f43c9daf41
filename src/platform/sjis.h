#pragma once
#include <cstddef>
#include <string_view>

namespace vesk {

// The first byte of a double-byte Shift-JIS (CP932) character.
inline bool isSjisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc); }

// Copies a text into a fixed field of size bytes (its terminating zero
// included, the rest zero-filled), cutting a longer text before the
// character that would not fit whole.
void copyBounded(char* dst, std::size_t size, std::string_view text);

} // namespace vesk
