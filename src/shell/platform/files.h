#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// The game names its files the way its data formats do, with backslashes
// ("vesk\\_map.tga"), relative to the working folder. These helpers map such
// names onto the host's file system.
namespace files {

// "vesk\\_map.tga" -> "vesk/_map.tga". A backslash that is the second byte of a
// double-byte Shift-JIS character is part of that character, not a separator.
std::string hostPath(std::string_view gamePath);

std::optional<std::vector<uint8_t>> readAll(std::string_view gamePath);
bool writeAll(std::string_view gamePath, const void* data, size_t size);
bool exists(std::string_view gamePath);
bool remove(std::string_view gamePath);

// Names (without folder) of the files in the pattern's folder whose names
// match its last part; '?' matches one character and '*' any run.
std::vector<std::string> list(std::string_view gamePattern);

} // namespace files
} // namespace vesk
