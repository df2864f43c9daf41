#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {
class TextCodec;
}

namespace vesk::cfgtool {

// The game's text fields are CP932 bytes, zero-padded, `width` bytes at most
// plus a terminating zero (the array holds width + 1). Users type UTF-8.

// Stores the UTF-8 text in the field. On refusal the field is unchanged and the
// answer says why, without quoting the text (it may be a password).
std::optional<std::string> storeText(char* field, std::size_t width, std::string_view utf8, TextCodec& codec);

// The field as UTF-8 for the terminal: control characters and bytes that are
// no CP932 character as \xNN, a backslash as \\.
std::string showText(const char* field, std::size_t width, TextCodec& codec);

} // namespace vesk::cfgtool
