#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Converts UTF-8 text to Shift-JIS (code page 932), the encoding of every text the game reads.
struct Cp932Text {
    std::vector<std::uint8_t> bytes;
    // Empty when the whole text converted; otherwise why it stopped, naming the character.
    std::string fault;
};

Cp932Text toCp932(std::string_view utf8);
