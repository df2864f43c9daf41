/*
 * Starts a program with posix_spawnp, with stdin read from /dev/null and both stdout and stderr
 * written to a freshly truncated log file, then waits for it. Failing to start, losing the child,
 * death by a signal or a non-zero exit status each raise a BuildError.
 */
#include "process.h"

#include "../build_error.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

std::string logTail(const std::filesystem::path& log) {
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    // Only the last 600 characters go into the error message.
    return all.size() > 600 ? all.substr(all.size() - 600) : all;
}

} // namespace

void runProgram(const std::vector<std::string>& argv, const std::filesystem::path& log) {
    std::vector<char*> args;
    // The pointers borrow argv's strings, which stay unchanged until the spawn is done.
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // This runs after fd 1 is opened on the log, so stderr lands in the same file.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        throw BuildError("cannot run " + argv[0] + ": " + std::strerror(error) +
                         " (scripts/setup.sh installs the tools the builder needs)");
    }
    int status = 0;
    // A wait interrupted by a signal is retried.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            throw BuildError("lost " + argv[0] + ": " + std::strerror(errno));
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw BuildError(argv[0] + " failed:\n" + logTail(log));
    }
}
