#pragma once
// The reference ranking host on this machine: vesk-server with a fresh data
// folder and pyftpdlib writing into its uploads folder, each on a free port of
// 127.0.0.1, each ending on its own after two minutes should the test not stop it.
#include "support/game_dir.h"
#include "support/local_server.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vesk::test {

// The ranking host and its FTP account, with a data folder of their own.
class RankingHostFixture {
public:
    static constexpr const char* kFtpUser = "uploader";
    static constexpr const char* kFtpPassword = "ftp-secret";

    explicit RankingHostFixture(const std::string& name) : data_(name) {}

    const std::filesystem::path& data() const { return data_.path(); }
    std::filesystem::path uploads() const { return data() / "uploads"; }
    std::filesystem::path log() const { return data() / "server.log"; }

    // One of the operator's commands (account, phase, publish); its exit code.
    int operate(std::vector<std::string> words) const {
        std::vector<std::string> args = {VESK_SERVER_BINARY};
        args.insert(args.end(), words.begin(), words.end());
        args.insert(args.end(), {"--data", data().string()});
        return RunProgram(args, 30);
    }

    // Starts both servers, the host playing replays back with `game`; false when either did not come up.
    bool start(const std::string& game = VESK_BINARY) {
        std::filesystem::create_directories(uploads());
        int httpPort = FreeLocalPort();
        http_ = std::make_unique<LocalServer>(
            std::vector<std::string>{VESK_SERVER_BINARY, "--port", std::to_string(httpPort), "--data", data().string(),
                                     "--game", game, "--game-data", VESK_GAME_DIR},
            httpPort, log().string());
        int ftpPort = FreeLocalPort();
        ftp_ = std::make_unique<LocalServer>(std::vector<std::string>{"/usr/bin/python3", "-m", "pyftpdlib", "-i",
                                                                      "127.0.0.1", "-p", std::to_string(ftpPort), "-d",
                                                                      uploads().string(), "-u", kFtpUser, "-P",
                                                                      kFtpPassword, "-w"},
                                             ftpPort);
        return http_->ready() && ftp_->ready();
    }
    int httpPort() const { return http_->port(); }
    int ftpPort() const { return ftp_->port(); }

private:
    TempFolder data_;
    std::unique_ptr<LocalServer> http_, ftp_;
};

} // namespace vesk::test
