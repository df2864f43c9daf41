#include "tools/vesk_config/text_field.h"

#include "platform/sjis.h"
#include "platform/text_codec.h"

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

namespace {

// C0 controls, DEL and the C1 controls (U+0080..U+009F): what a terminal may act on.
bool holdsControl(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x20 || b == 0x7f) return true;
        if (b == 0xc2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) <= 0x9f) return true;
    }
    return false;
}

void appendEscaped(std::string& out, std::string_view bytes) {
    static const char kHex[] = "0123456789abcdef";
    for (char c : bytes) {
        auto u = static_cast<unsigned char>(c);
        out += "\\x";
        out += kHex[u >> 4];
        out += kHex[u & 15];
    }
}

} // namespace

std::string showText(const char* field, std::size_t width, TextCodec& codec) {
    // The file may have been written by anything: every character that would
    // reach the terminal as a control, or is not CP932 at all, shows as \xNN,
    // and a backslash as \\, so that what is shown is what is stored.
    std::string_view text(field, strnlen(field, width));
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        bool pair = isSjisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size();
        std::string_view character = text.substr(i, pair ? 2 : 1);
        i += character.size();
        if (character == "\\") {
            out += "\\\\";
            continue;
        }
        const std::string& utf8 = codec.toUtf8(character);
        bool notCp932 = utf8.empty() || utf8.find("\xef\xbf\xbd") != std::string::npos;
        if (notCp932 || holdsControl(utf8))
            appendEscaped(out, character);
        else
            out += utf8;
    }
    return out;
}

} // namespace vesk::cfgtool
