#include "cp932.h"

#include "build_error.h"

#include <cstdio>
#include <iconv.h>

namespace {

// One converter for the whole run; glibc's table is the one the game's text is checked against.
class Converter {
public:
    Converter() : cd_(iconv_open("CP932", "UTF-8")) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw BuildError("iconv cannot convert UTF-8 to CP932 on this system");
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

// Describes the UTF-8 character starting at `at`, e.g. "'é' (U+00E9)", or the stray byte.
std::string describe(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80         ? 1
                               : lead >> 5 == 0x6  ? 2
                               : lead >> 4 == 0xE  ? 3
                               : lead >> 3 == 0x1E ? 4
                                                   : 0;
    char hex[16];
    if (length == 0 || at + length > text.size()) {
        std::snprintf(hex, sizeof hex, "0x%02X", lead);
        return std::string("byte ") + hex + ", which is not UTF-8";
    }
    unsigned code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if (next >> 6 != 0x2) {
            std::snprintf(hex, sizeof hex, "0x%02X", lead);
            return std::string("byte ") + hex + ", which is not UTF-8";
        }
        code = (code << 6) | (next & 0x3F);
    }
    std::snprintf(hex, sizeof hex, "U+%04X", code);
    // Built piece by piece: GCC 12 mistakes the one-expression form for an overlapping copy.
    std::string out = "'";
    out.append(text.substr(at, length));
    out += "' (";
    out += hex;
    out += ')';
    return out;
}

} // namespace

Cp932Text toCp932(std::string_view utf8) {
    static const Converter converter;
    iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);
    Cp932Text out;
    // Shift-JIS never takes more bytes than UTF-8 for the same text; the room to spare is for safety.
    out.bytes.resize(utf8.size() * 2 + 4);
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* dst = reinterpret_cast<char*>(out.bytes.data());
    std::size_t dstLeft = out.bytes.size();
    if (iconv(converter.get(), &in, &inLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) {
        // A well-formed character that iconv refuses is one that CP932 lacks.
        const std::string what = describe(utf8, utf8.size() - inLeft);
        out.fault = what.front() == '\'' ? what + " has no Shift-JIS (CP932) code" : what;
    }
    out.bytes.resize(out.bytes.size() - dstLeft);
    return out;
}
