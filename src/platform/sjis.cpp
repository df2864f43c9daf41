/*
 * Fills a fixed zero-padded field without splitting a double-byte Shift-JIS character.
 */
#include "platform/sjis.h"

#include <cstring>

namespace vesk {

void copyBounded(char* dst, std::size_t size, std::string_view text) {
    if (size == 0) return;
    std::size_t n = 0;
    while (n < text.size()) {
        std::size_t width = isSjisLeadByte(static_cast<unsigned char>(text[n])) && n + 1 < text.size() ? 2 : 1;
        // Keeps one byte for the terminator; with size 3, two double-byte characters copy only the
        // first.
        if (n + width > size - 1) break;
        n += width;
    }
    if (n > 0) std::memcpy(dst, text.data(), n);
    std::memset(dst + n, 0, size - n);
}

} // namespace vesk
