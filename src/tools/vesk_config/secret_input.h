#pragma once
#include <optional>
#include <string>

namespace vesk::cfgtool {

// Reads one line from standard input, without its line end. On a terminal the
// prompt goes to standard error and the typing is not echoed, so secrets stay
// off the screen, the command line and the shell history. nullopt at end of
// input with nothing read.
std::optional<std::string> readSecretLine(const char* prompt);

} // namespace vesk::cfgtool
