#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace vesk::test {

// Runs the game's binary with the arguments (a shell line) and answers its exit code.
inline int runVesk(const std::string& arguments) {
    std::string command = std::string(VESK_BINARY) + " " + arguments + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? static_cast<signed char>(WEXITSTATUS(status)) : -100;
}

} // namespace vesk::test
