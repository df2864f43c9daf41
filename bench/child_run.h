#pragma once
#include <string>
#include <utility>
#include <vector>

namespace vesk::bench {

// What one run of the real game binary cost, from its exec to its exit.
struct ChildRun {
    bool ok = false;        // it ran and exited
    int exitCode = -1;      // its exit code
    double wallSeconds = 0; // from fork to exit
    double cpuSeconds = 0;  // user and system time
    double peakMb = 0;      // peak resident size
};

// Runs the game binary with these arguments in the built game folder, its
// output thrown away, with the given environment variables set for it alone.
ChildRun runGame(const std::vector<std::string>& args,
                 const std::vector<std::pair<std::string, std::string>>& env = {});

} // namespace vesk::bench
