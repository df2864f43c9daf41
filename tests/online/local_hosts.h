#pragma once
// Real servers on this machine for the online tests: the scriptable ranking
// and posting host of misbehaving_host.py, an FTP server taking uploads, and a
// network client that times each exchange the game makes through the real one.
// Each server runs in its own process on a free 127.0.0.1 port and a temporary
// folder, is stopped when the test ends, and ends on its own should the test not.
#include "platform/net.h"
#include "support/game_dir.h"
#include "support/local_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace vesk::test {

// Debian's interpreter: the one that has the FTP server package.
inline constexpr const char* kHostPython = "/usr/bin/python3";

// The test's own clock (<chrono> does not build with the game's character set).
inline double monotonicSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

inline std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The scriptable host: rules say how it answers, and it records every request
// as it arrived and as a server decodes it.
class ScriptedHost {
public:
    struct Rule {
        Rule(std::string m, int s, double d, std::string b, std::size_t f = 0)
            : match(std::move(m)), status(s), delay(d), body(std::move(b)), fill(f) {}
        std::string match; // part of the path and query
        int status = 200;
        double delay = 0;
        std::string body;     // sent as it is, unless fill is set
        std::size_t fill = 0; // this many bytes of "x" instead
    };
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    struct Request {
        std::string line; // "GET /path?query HTTP/1.1"
        Pairs headers, query, form;
        std::string body;
        bool basic = false;
        std::string basicUser, basicPassword;

        std::string path() const {
            std::size_t from = line.find(' ') + 1;
            return line.substr(from, line.find_first_of(" ?", from) - from);
        }
    };

    explicit ScriptedHost(const std::string& name) : folder_(name) {
        setRules({});
        int port = FreeLocalPort();
        process_ = std::make_unique<LocalServer>(std::vector<std::string>{kHostPython, script(), std::to_string(port),
                                                                          rulesPath().string(), recordPath().string()},
                                                 port);
    }

    bool ready() const { return process_->ready(); }
    int port() const { return process_->port(); }
    const std::filesystem::path& folder() const { return folder_.path(); }

    void setRules(const std::vector<Rule>& rules) {
        std::ofstream out(rulesPath(), std::ios::binary | std::ios::trunc);
        for (const Rule& r : rules) {
            out << r.match << '\t' << r.status << '\t' << r.delay << '\t';
            if (r.fill)
                out << "fill\t" << r.fill;
            else
                out << "text\t" << hex(r.body);
            out << '\n';
        }
    }

    std::vector<Request> requests() const {
        std::vector<Request> out;
        std::istringstream in(readWhole(recordPath()));
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string kind, a, b;
            words >> kind >> a >> b;
            if (kind == "request") out.emplace_back();
            if (out.empty()) continue;
            Request& r = out.back();
            if (kind == "line") r.line = unhex(a);
            if (kind == "body") r.body = unhex(a);
            if (kind == "header") r.headers.emplace_back(unhex(a), unhex(b));
            if (kind == "query") r.query.emplace_back(unhex(a), unhex(b));
            if (kind == "form") r.form.emplace_back(unhex(a), unhex(b));
            if (kind == "basic") r.basic = true, r.basicUser = unhex(a), r.basicPassword = unhex(b);
        }
        return out;
    }
    void forget() { std::ofstream(recordPath(), std::ios::trunc); }

private:
    static std::string script() {
        return (std::filesystem::path(VESK_TEST_DATA).parent_path() / "online" / "misbehaving_host.py").string();
    }
    std::filesystem::path rulesPath() const { return folder_.path() / "rules.txt"; }
    std::filesystem::path recordPath() const { return folder_.path() / "record.txt"; }

    static std::string hex(const std::string& bytes) {
        static constexpr char kDigits[] = "0123456789abcdef";
        std::string out;
        for (char c : bytes) {
            out += kDigits[static_cast<unsigned char>(c) >> 4];
            out += kDigits[static_cast<unsigned char>(c) & 15];
        }
        return out;
    }
    static std::string unhex(const std::string& text) {
        if (text == "-") return {};
        std::string out;
        for (std::size_t i = 0; i + 1 < text.size(); i += 2)
            out += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
        return out;
    }

    TempFolder folder_;
    std::unique_ptr<LocalServer> process_;
};

// An FTP server whose one account may write into its folder "up".
class UploadHost {
public:
    static constexpr const char* kUser = "uploader";
    static constexpr const char* kPassword = "Ftp-Secret9";

    explicit UploadHost(const std::string& name) : folder_(name) {
        std::filesystem::create_directory(up());
        int port = FreeLocalPort();
        process_ = std::make_unique<LocalServer>(
            std::vector<std::string>{kHostPython, "-m", "pyftpdlib", "-i", "127.0.0.1", "-p", std::to_string(port),
                                     "-d", up().string(), "-u", kUser, "-P", kPassword, "-w"},
            port);
    }
    bool ready() const { return process_->ready(); }
    int port() const { return process_->port(); }
    std::filesystem::path up() const { return folder_.path() / "up"; }
    const std::filesystem::path& folder() const { return folder_.path(); }

private:
    TempFolder folder_;
    std::unique_ptr<LocalServer> process_;
};

// The real client, with the wall time of every exchange kept.
class TimedNet : public NetClient {
public:
    struct Exchange {
        std::string kind, url;
        double seconds = 0;
        bool ok = false;
    };
    explicit TimedNet(std::unique_ptr<NetClient> real) : real_(std::move(real)) {}

    NetAnswer get(const std::string& url, const NetLimits& limits) override {
        return timed("GET", url, [&] { return real_->get(url, limits); });
    }
    NetAnswer post(const std::string& url, const std::vector<std::string>& headers, const std::string& body,
                   const NetLimits& limits) override {
        return timed("POST", url, [&] { return real_->post(url, headers, body, limits); });
    }
    NetAnswer ftpPut(const std::string& url, const std::string& user, const std::string& password,
                     const std::vector<uint8_t>& data, const NetLimits& limits) override {
        return timed("FTP", url, [&] { return real_->ftpPut(url, user, password, data, limits); });
    }

    std::vector<Exchange> exchanges;

private:
    template <class Call> NetAnswer timed(const char* kind, const std::string& url, Call call) {
        double start = monotonicSeconds();
        NetAnswer answer = call();
        exchanges.push_back({kind, url, monotonicSeconds() - start, answer.ok});
        return answer;
    }
    std::unique_ptr<NetClient> real_;
};

} // namespace vesk::test
