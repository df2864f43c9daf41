// vesk-server: the ranking host the game talks to. It answers the game's
// account, period, entry, ranking, time and custom-dungeon requests, keeps
// everything in one SQLite file, and plays every uploaded run back with the
// game itself before a score is accepted.
#include "publishing.h"
#include "ranking_host.h"
#include "ranking_rules.h"
#include "store.h"

#include <httplib.h>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

using namespace vesk::server;
namespace fs = std::filesystem;

namespace {

const char kUsage[] = "usage: vesk-server --port N --data DIR [--game-data DIR] [--game PATH] [--bind ADDR]\n"
                      "       vesk-server account add --data DIR ID PASS      (PASS '-' reads it from standard input)\n"
                      "       vesk-server account remove --data DIR ID\n"
                      "       vesk-server phase --data DIR N\n"
                      "       vesk-server publish --data DIR FILE [--title T] [--author A] [--comment C]\n"
                      "DIR holds vesk-server.sqlite and uploads/, the folder the FTP server writes replays into.\n"
                      "The game (default: vesk beside this program) plays every uploaded run back before its\n"
                      "score is accepted, in a scratch folder linked to the game data (default: game/ beside\n"
                      "this program, else ../share/vesk).\n";

// Prints the problem, then the whole usage text, and returns 2.
int usage(const std::string& problem) {
    std::fprintf(stderr, "vesk-server: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

// words[0] is the command and the rest are its operands. A port of 0 means --port was not given,
// and bind listens on loopback unless told otherwise.
struct Arguments {
    std::vector<std::string> words; // everything that is not an option
    std::string data, gameData, game, bind = "127.0.0.1";
    std::optional<std::string> title, author, comment;
    int port = 0;
};

// Options may stand anywhere among the words, and a repeated option keeps its last value. For
// example, "account add --data d ann pw" gives the words account, add, ann, pw with data "d".
std::optional<Arguments> parse(int argc, char** argv, std::string& problem) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Advancing i makes the value skipped as a word, so "--title --port" takes "--port" as the
        // title.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        // Text options are optional rather than plain strings, so an empty value ("--title ''")
        // stays apart from an absent one and still overrides the file's header.
        std::optional<std::string>* text = arg == "--title"     ? &a.title
                                           : arg == "--author"  ? &a.author
                                           : arg == "--comment" ? &a.comment
                                                                : nullptr;
        std::string* path = arg == "--data"        ? &a.data
                            : arg == "--game-data" ? &a.gameData
                            : arg == "--game"      ? &a.game
                            : arg == "--bind"      ? &a.bind
                                                   : nullptr;
        if (text || path || arg == "--port") {
            std::optional<std::string> v = value();
            if (!v) {
                problem = arg + " needs a value";
                return std::nullopt;
            }
            if (text) *text = *v;
            if (path) *path = *v;
            if (arg == "--port") {
                std::optional<long long> port = StrictNumber(*v);
                // Refuses text that StrictNumber does not accept as well as out-of-range ports,
                // for example 0 or 70000.
                if (!port || *port < 1 || *port > 65535) {
                    problem = "--port takes a number from 1 to 65535";
                    return std::nullopt;
                }
                a.port = static_cast<int>(*port);
            }
        } else if (arg.starts_with("--")) {
            problem = "unknown option " + arg;
            return std::nullopt;
        } else {
            a.words.push_back(arg);
        }
    }
    // Every command needs --data, including serving.
    if (a.data.empty()) {
        problem = "--data DIR is needed";
        return std::nullopt;
    }
    return a;
}

fs::path ownFolder() {
    std::error_code ec;
    // On Linux this link names the running binary. If it cannot be read, the working directory
    // serves instead.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

std::optional<Store> openStore(const std::string& data) {
    std::error_code ec;
    // Every command creates DIR/uploads before the database is opened, account and phase included.
    fs::create_directories(fs::path(data) / "uploads", ec);
    if (ec) {
        std::fprintf(stderr, "vesk-server: cannot make %s: %s\n", data.c_str(), ec.message().c_str());
        return std::nullopt;
    }
    std::string error;
    std::optional<Store> store = Store::open((fs::path(data) / "vesk-server.sqlite").string(), error);
    if (!store) std::fprintf(stderr, "vesk-server: cannot open the database: %s\n", error.c_str());
    return store;
}

int account(Arguments& a, Store& store) {
    // The expected layout is account, add, ID, PASS, which makes four words.
    if (a.words.size() == 4 && a.words[1] == "add") {
        const std::string& id = a.words[2];
        std::string pass = a.words[3];
        // With "-", one line is read from standard input without its newline, and that line
        // replaces "-" as the password.
        if (pass == "-" && !std::getline(std::cin, pass)) return usage("no password on standard input");
        if (!ValidAccountId(id)) return usage("an id is 1 to 8 letters, digits, '-' or '_'");
        // The limits are counted in bytes, not characters. A NUL byte is refused.
        if (pass.empty() || pass.size() > 64 || pass.find('\0') != std::string::npos)
            return usage("a password is 1 to 64 bytes");
        // A false result is reported as a duplicate id.
        if (!store.addAccount(id, pass)) {
            std::fprintf(stderr, "vesk-server: the account %s exists already\n", id.c_str());
            return 1;
        }
        std::printf("account %s added\n", id.c_str());
        return 0;
    }
    if (a.words.size() == 3 && a.words[1] == "remove") {
        if (!store.removeAccount(a.words[2])) {
            std::fprintf(stderr, "vesk-server: there is no account %s\n", a.words[2].c_str());
            return 1;
        }
        std::printf("account %s removed\n", a.words[2].c_str());
        return 0;
    }
    return usage("account add ID PASS, or account remove ID");
}

int publish(Arguments& a, Store& store) {
    // The expected layout is publish FILE. Any --title, --author or --comment given replaces the
    // matching header text.
    if (a.words.size() != 2) return usage("publish takes one .dun file");
    std::ifstream in(a.words[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "vesk-server: cannot read %s\n", a.words[1].c_str());
        return 1;
    }
    PublishRequest request;
    // The whole file is read, with no size limit applied here.
    request.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    request.title = a.title;
    request.author = a.author;
    request.comment = a.comment;
    PublishOutcome out = PublishDungeon(store, request);
    if (out.number < 0) {
        std::fprintf(stderr, "vesk-server: %s: %s\n", a.words[1].c_str(), out.problem.c_str());
        return 1;
    }
    // The printed path is the one under which the host serves this entry number.
    std::printf("published as /re/cd/cd_%lld.dun\n", out.number);
    return 0;
}

int serve(Arguments& a, Store& store) {
    // The port is checked only here, because the other commands do not listen.
    if (!a.port) return usage("--port N is needed");
    fs::path here = ownFolder();
    HostSetup host;
    host.store = &store;
    host.uploads = (fs::path(a.data) / "uploads").string();
    host.game.binary = a.game.empty() ? (here / "vesk").string() : a.game;
    // The game data folder is chosen in order: --game-data, then game/ beside this program, then
    // ../share/vesk relative to it.
    if (!a.gameData.empty())
        host.game.dataDir = a.gameData;
    else if (fs::is_directory(here / "game"))
        host.game.dataDir = (here / "game").string();
    else
        host.game.dataDir = (here / ".." / "share" / "vesk").lexically_normal().string();
    // Missing game data only warns, and the server still starts.
    if (!fs::is_directory(host.game.dataDir))
        std::fprintf(stderr, "vesk-server: warning: no game data in %s; entries will fail\n",
                     host.game.dataDir.c_str());

    // SIGINT and SIGTERM stop the server from a thread of their own, never inside a handler.
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGINT);
    sigaddset(&stopping, SIGTERM);
    // The mask is set before any other thread exists. Threads started later inherit it, so these
    // signals stay pending for sigwait instead of ending the process.
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
    // Ignoring SIGPIPE makes a client that hangs up mid-reply cause a failed write, not the death
    // of the server.
    signal(SIGPIPE, SIG_IGN);

    httplib::Server server;
    InstallRoutes(server, host);
    // Binding apart from listening lets a taken address fail before the stopper thread starts and
    // before "listening" is printed.
    if (!server.bind_to_port(a.bind, a.port)) {
        std::fprintf(stderr, "vesk-server: cannot listen on %s:%d\n", a.bind.c_str(), a.port);
        return 1;
    }
    // The set is captured by value. The server is captured by reference and outlives the thread,
    // which is joined before return.
    std::thread stopper([&server, stopping] {
        int sig = 0;
        sigwait(&stopping, &sig);
        server.stop();
    });
    std::printf("vesk-server: listening on %s:%d\n", a.bind.c_str(), a.port);
    // Flushing lets a process reading stdout through a pipe see the line at once.
    std::fflush(stdout);
    server.listen_after_bind();
    // Stopped by other means than a signal: wake the stopper so it can end.
    kill(getpid(), SIGTERM);
    stopper.join();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string problem;
    std::optional<Arguments> a = parse(argc, argv, problem);
    if (!a) return usage(problem);
    std::string command = a->words.empty() ? "" : a->words[0];
    // An unknown command is refused before the store is opened, so no folder or database is
    // created for it.
    if (command != "" && command != "account" && command != "phase" && command != "publish")
        return usage("unknown command " + command);
    std::optional<Store> store = openStore(a->data);
    if (!store) return 1;
    if (command == "account") return account(*a, *store);
    if (command == "publish") return publish(*a, *store);
    if (command == "phase") {
        // Exactly one operand must be given, and any number StrictNumber accepts is stored as the
        // phase.
        std::optional<long long> phase = a->words.size() == 2 ? StrictNumber(a->words[1]) : std::nullopt;
        if (!phase) return usage("phase takes one number");
        store->setPhase(*phase);
        std::printf("phase %lld\n", *phase);
        return 0;
    }
    // With no command word, the program serves.
    return serve(*a, *store);
}
