#include "resimulation.h"

#include <openssl/evp.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

extern char** environ;

namespace vesk::server {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxReport = 1 << 20;       // the state dump and the report lines fit well within
constexpr std::size_t kMaxReplayBytes = 8u << 20; // the largest file a record can make
constexpr int kExitRefused = 2;                   // the game's answer to a file it will not play

// A fresh folder removed with everything in it when done.
class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "vesk-server-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec); // removes the links, never what they point at
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

double seconds() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Runs the game, returns its exit status (-1 when it could not run or was killed) and its standard output.
int runGame(const std::vector<std::string>& args, int timeoutSeconds, std::string& out, std::string& why) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        why = "no pipe";
        return -1;
    }
    std::vector<char*> argv;
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Its own process group, so that a kill reaches anything it started.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        why = std::string("the game could not be started: ") + std::strerror(spawned);
        return -1;
    }

    bool killed = false;
    double deadline = seconds() + timeoutSeconds;
    char chunk[4096];
    for (;;) {
        int left = static_cast<int>((deadline - seconds()) * 1000);
        if (left <= 0) {
            ::kill(-pid, SIGKILL);
            killed = true;
            break;
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        if (::poll(&p, 1, left) <= 0) continue;
        ssize_t n = ::read(pipeFds[0], chunk, sizeof chunk);
        if (n <= 0) break;
        // Read on to the end so the game never blocks, but keep only the first part.
        std::size_t room = kMaxReport - std::min(kMaxReport, out.size());
        out.append(chunk, std::min<std::size_t>(room, static_cast<std::size_t>(n)));
    }
    ::close(pipeFds[0]);
    int status = 0;
    if (!killed) {
        // The output has ended; the game may still be shutting down.
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (seconds() > deadline) {
                ::kill(-pid, SIGKILL);
                killed = true;
                break;
            }
            ::usleep(10'000);
        }
    }
    if (killed) {
        ::waitpid(pid, &status, 0);
        why = "the game ran longer than " + std::to_string(timeoutSeconds) + " s";
        return -1;
    }
    if (!WIFEXITED(status)) {
        why = "the game ended abnormally";
        return -1;
    }
    return WEXITSTATUS(status);
}

// The number that follows `prefix` at the start of a line of the report, if there is one.
std::optional<long long> reportNumber(const std::string& report, const std::string& prefix) {
    for (std::size_t at = 0; at < report.size();) {
        std::size_t end = report.find('\n', at);
        if (end == std::string::npos) end = report.size();
        std::string_view line(report.data() + at, end - at);
        if (line.starts_with(prefix)) {
            std::string_view rest = line.substr(prefix.size());
            bool negative = !rest.empty() && rest[0] == '-';
            if (negative) rest.remove_prefix(1);
            std::size_t digits = 0;
            long long v = 0;
            for (; digits < rest.size() && digits < 18 && rest[digits] >= '0' && rest[digits] <= '9'; ++digits)
                v = v * 10 + (rest[digits] - '0');
            if (digits == 0) return std::nullopt;
            return negative ? -v : v;
        }
        at = end + 1;
    }
    return std::nullopt;
}

// The frame count of the report's "replay: N frames, end checksum ..." line; 0 without one.
long long framesPlayed(const std::string& report) {
    for (std::size_t at = report.find("replay: "); at != std::string::npos; at = report.find("replay: ", at + 1)) {
        if (at != 0 && report[at - 1] != '\n') continue;
        std::size_t end = report.find('\n', at);
        std::string_view line(report.data() + at, (end == std::string::npos ? report.size() : end) - at);
        if (line.find(" frames, end checksum ") == std::string_view::npos) continue;
        return reportNumber(std::string(line), "replay: ").value_or(0);
    }
    return 0;
}

std::vector<uint8_t> sha256(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<uint8_t> digest(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) return {};
    digest.resize(size);
    return digest;
}

} // namespace

Resimulation Resimulate(const GameInstall& game, const std::string& replayPath) {
    Resimulation r;
    std::error_code ec;
    auto status = fs::symlink_status(replayPath, ec);
    if (ec || !fs::is_regular_file(status)) {
        r.outcome = Resimulation::Missing;
        r.why = "no such replay";
        return r;
    }
    if (fs::file_size(replayPath, ec) > kMaxReplayBytes || ec) {
        r.outcome = Resimulation::Refused;
        r.why = "the replay is larger than any run makes";
        return r;
    }
    Scratch scratch;
    if (scratch.path().empty()) {
        r.why = "no scratch folder";
        return r;
    }
    // The game writes beside itself: it gets links to the data and a folder of its own,
    // and none of the files it writes may lead back into the data folder.
    static const char* const kWritten[] = {"score.dat",  "continue.dat", "vesk.log", "ir.rpy", "ir.cfg",
                                           "online.cfg", "vesk.cfg",     "key.cfg",  "oauth",  "replays"};
    for (const fs::directory_entry& e : fs::directory_iterator(game.dataDir, ec)) {
        std::string name = e.path().filename().string();
        if (std::find(std::begin(kWritten), std::end(kWritten), name) != std::end(kWritten)) continue;
        std::error_code linkError;
        fs::create_symlink(fs::absolute(e.path()), scratch.path() / e.path().filename(), linkError);
    }
    if (ec) {
        r.why = "the game data folder cannot be read";
        return r;
    }
    // A copy, so an upload replacing the file meanwhile cannot change what is judged.
    fs::path copy = scratch.path() / "entry.rpy";
    fs::remove(copy, ec);
    if (!fs::copy_file(replayPath, copy, ec) || ec) {
        r.outcome = Resimulation::Missing;
        r.why = "the replay cannot be read";
        return r;
    }

    r.digest = sha256(copy);
    if (r.digest.empty()) {
        r.why = "the replay cannot be digested";
        return r;
    }

    std::string out;
    int exit = runGame(
        {game.binary, "--root", scratch.path().string(), "--headless", "--render", "none", "--replay", copy.string()},
        game.timeoutSeconds, out, r.why);
    if (exit < 0) return r;
    if (exit == kExitRefused) {
        r.outcome = Resimulation::Refused;
        r.why = "the game refused the replay";
        return r;
    }
    std::optional<long long> entry = reportNumber(out, "replay: entered by action ");
    if (!entry) {
        r.why = "the game's report has no start";
        return r;
    }
    r.outcome = Resimulation::Played;
    r.startEntry = static_cast<int>(*entry);
    r.scoreEntered = reportNumber(out, "replay: score entered ");
    r.frames = framesPlayed(out);
    return r;
}

} // namespace vesk::server
