#pragma once
#include <string_view>

namespace vesk::cfgtool {

// Exit codes of the tool.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1; // a file could not be read or written
constexpr int kExitUsage = 2;  // bad arguments, key or value; nothing was changed

// Both work on the files in the settings folder; show names it first.
int showSettings();
int setSetting(std::string_view keyName, std::string_view value);

} // namespace vesk::cfgtool
