#pragma once
#include <optional>
#include <string>

namespace vesk {

// Why a file asked for on the command line (--save-replay, --dump-state,
// --screenshot) could not be written where it is asked for, checked before the
// run spends its frames; nothing when it can be.
std::optional<std::string> unwritableOutput(const std::string& gamePath);

// "vesk: cannot write FILE: why" on the standard error, the file by its host path.
void reportUnwritten(const std::string& gamePath, const std::string& why);

} // namespace vesk
