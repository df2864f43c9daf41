#include "tools/vesk_config/text_field.h"

#include "shell/platform/text_codec.h"

#include <algorithm>
#include <cstring>

namespace vesk::cfgtool {

std::optional<std::string> storeText(char* field, std::size_t width, std::string_view utf8, TextCodec& codec) {
    // Control characters (a zero byte above all) cannot live in a zero-ended
    // field, and a line break would garble the listing.
    if (std::any_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return "the text contains control characters";
    std::string sjis = codec.toSjis(utf8);
    // The converter puts '?' for every byte it cannot carry over. 0x3F is never
    // the second byte of a CP932 character, so counting them is exact.
    if (std::count(sjis.begin(), sjis.end(), '?') != std::count(utf8.begin(), utf8.end(), '?'))
        return "the text is not valid UTF-8 or has characters that CP932 cannot hold";
    if (sjis.size() > width) return "the text is longer than " + std::to_string(width) + " bytes in CP932";
    std::memset(field, 0, width + 1);
    std::memcpy(field, sjis.data(), sjis.size());
    return std::nullopt;
}

std::string showText(const char* field, std::size_t width, TextCodec& codec) {
    return codec.toUtf8(std::string_view(field, strnlen(field, width)));
}

} // namespace vesk::cfgtool
