#pragma once
#include <string>

namespace vesk {

// Where the ranking lives: its web host (HTTPS where the host offers it) and
// the FTP account that takes the replays (FTPS where the server speaks it).
// An empty host means no ranking is configured: every exchange then fails
// with its message, as without a network.
struct OnlineHosts {
    std::string rankingScheme = "http";
    std::string rankingHost;
    int rankingPort = 80;
    std::string ftpScheme = "ftp";
    std::string ftpHost;
    int ftpPort = 21;
    std::string ftpUser;
    std::string ftpPassword = "Rb3Lw8Ye"; // the shared account's; a setting replaces it
};

// The hosts the game uses; the start-up fills them from the settings.
OnlineHosts& RankingHosts();

} // namespace vesk
