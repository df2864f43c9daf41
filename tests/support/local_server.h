#pragma once
// Servers on this machine for the tests that need one: a free 127.0.0.1 port,
// a process started with exact arguments (no shell between), and a server
// process that is stopped when the test ends and ends on its own after two
// minutes should the test not stop it.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace vesk::test {

inline int FreeLocalPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(s);
    return ntohs(address.sin_port);
}

inline bool LocalPortAccepts(int port) {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool connected = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    return connected;
}

// Starts a program with these exact arguments (no shell between), its output
// going to `log` (or nowhere); -1 when it cannot start.
inline pid_t SpawnProgram(std::vector<std::string> args, const std::string& log = "/dev/null") {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Runs a program to its end (bounded by `timeout`, coreutils' own); its exit code.
inline int RunProgram(const std::vector<std::string>& args, int seconds = 60, const std::string& log = "/dev/null") {
    std::vector<std::string> bounded = {"/usr/bin/timeout", std::to_string(seconds)};
    bounded.insert(bounded.end(), args.begin(), args.end());
    pid_t pid = SpawnProgram(bounded, log);
    if (pid < 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A server process on a port, stopped when the test ends.
class LocalServer {
public:
    LocalServer(std::vector<std::string> args, int port, const std::string& log = "/dev/null") : port_(port) {
        std::vector<std::string> bounded = {"/usr/bin/timeout", "120"};
        bounded.insert(bounded.end(), args.begin(), args.end());
        pid_ = SpawnProgram(bounded, log);
        for (int tries = 0; pid_ > 0 && tries < 200 && !LocalPortAccepts(port); ++tries) ::usleep(50 * 1000);
    }
    ~LocalServer() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM); // timeout passes it on to the server
        ::waitpid(pid_, nullptr, 0);
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    bool ready() const { return pid_ > 0 && LocalPortAccepts(port_); }
    int port() const { return port_; }

private:
    pid_t pid_ = -1;
    int port_;
};

} // namespace vesk::test
