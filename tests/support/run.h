#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace vesk::test {

// Runs the game's binary with the arguments (a shell line) and answers its exit code.
inline int runVesk(const std::string& arguments) {
    std::string command = std::string(VESK_BINARY) + " " + arguments + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? static_cast<signed char>(WEXITSTATUS(status)) : -100;
}

struct VeskRun {
    int code;        // the exit code, -100 when it did not exit by itself
    std::string err; // what it wrote to the standard error
};

// The same, keeping what the game says on its standard error. The shell line
// `before` runs first in the same shell (e.g. "ulimit -f 4;" or an environment
// setting such as "SDL_VIDEODRIVER=none").
inline VeskRun runVeskSaying(const std::string& arguments, const std::string& before = "") {
    char errFile[] = "/tmp/vesk-test-stderr-XXXXXX";
    int fd = ::mkstemp(errFile);
    if (fd >= 0) ::close(fd);
    std::string command = before + " " + VESK_BINARY + " " + arguments + " >/dev/null 2>" + errFile;
    int status = std::system(command.c_str());
    std::ifstream in(errFile, std::ios::binary);
    VeskRun run{WIFEXITED(status) ? static_cast<signed char>(WEXITSTATUS(status)) : -100,
                std::string(std::istreambuf_iterator<char>(in), {})};
    std::remove(errFile);
    return run;
}

} // namespace vesk::test
