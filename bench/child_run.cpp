/*
 * Forks the game binary with the fixed root arguments ahead of the caller's and waits for it, then
 * fills a ChildRun with its exit status, wall time, CPU time and peak resident size. The monotonic
 * clock is read just before the fork and just after the wait, so the wall time takes in fork,
 * exec, the whole run and exit.
 */
#include "child_run.h"

#include <cstdlib>
#include <ctime>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vesk::bench {

ChildRun runGame(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env) {
    std::vector<std::string> all = {VESK_BINARY, "--root", VESK_GAME_DIR};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of all, so all must outlive the execv call; data() gives the
    // writable char* that execv takes.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    ChildRun run;
    // (<chrono> does not build with the game's Shift-JIS execution character set.)
    auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
    };
    double start = now();
    pid_t child = fork();
    // A failed fork answers the default ChildRun, with ok false.
    if (child < 0) return run;
    if (child == 0) {
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        // Reached only in the child. execv returns only on failure, and exit code 127 then marks a
        // binary that never started.
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 answers the child's resource use along with its status, so no separate query is
    // needed.
    if (wait4(child, &status, 0, &usage) != child) return run;
    double end = now();
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    run.ok = WIFEXITED(status);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.wallSeconds = end - start;
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    // ru_maxrss is in kilobytes on Linux, so 40960 becomes 40.0 MB.
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

} // namespace vesk::bench
