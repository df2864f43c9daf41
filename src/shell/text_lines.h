#pragma once
#include <string_view>

namespace vesk {

// The line-based text files of our own (the keyboard's keys, scripted input):
// blanks and a Windows line end around a line mean nothing.
inline std::string_view trimLine(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Takes the next line off the front of `text`, trimmed and without its '\n'.
inline std::string_view takeLine(std::string_view& text) {
    auto end = text.find('\n');
    std::string_view line = trimLine(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    return line;
}

} // namespace vesk
