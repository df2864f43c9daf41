#pragma once

#include <stdexcept>
#include <string>

// The builder stops at the first fault: a half-built game folder is worse than none, so every
// failure unwinds to main, which prints it and exits non-zero.
class BuildError : public std::runtime_error {
public:
    explicit BuildError(const std::string& what) : std::runtime_error(what) {}
};
