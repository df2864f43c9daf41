#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// Shift-JIS (CP932) text is what the game keeps; the host's fonts and file
// system want UTF-8. Conversions are cached because the same texts are drawn
// every frame.
class TextCodec {
public:
    TextCodec();
    ~TextCodec();
    TextCodec(const TextCodec&) = delete;
    TextCodec& operator=(const TextCodec&) = delete;

    // Bytes that are not valid CP932 become U+FFFD.
    const std::string& toUtf8(std::string_view sjis);
    std::string toSjis(std::string_view utf8);
    // Nothing when the text is not UTF-8 or holds a character CP932 has no form for.
    std::optional<std::string> toSjisExact(std::string_view utf8);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace vesk
