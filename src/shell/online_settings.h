#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

struct GameContext;

// "online.cfg": where the ranking host, its FTP account and the posting
// service are, and the posting client's credentials. Readable text, one
// "name = value" per line; lines starting with "#" and blank lines are skipped.
// The password and the consumer secret are kept here in clear, so the file is
// its owner's alone.
struct OnlineSettings {
    std::string rankingHost; // empty: no ranking host, every ranking exchange fails
    int rankingPort = 80;
    std::string rankingScheme = "http"; // "https" where the host offers it
    std::string ftpHost;                // empty: the ranking host
    int ftpPort = 21;
    std::string ftpScheme = "ftp"; // "ftps": TLS on the control port, or no upload
    std::string ftpUser;
    std::string ftpPassword = "Rb3Lw8Ye"; // the shared upload account's
    std::string postingHost;              // empty: no posting service
    std::string postingScheme = "http";   // "https": port 443 instead of 80
    std::string consumerKey;
    std::string consumerSecret;
};

constexpr std::size_t kOnlineFileLimit = 4096;
constexpr std::size_t kOnlineValueLimit = 255;

// One setting by its name, the same in the file and in vesk-config.
struct OnlineSettingName {
    std::string_view name;
    bool secret;             // never shown or logged: only whether it is set
    std::string_view values; // what it takes, for vesk-config's usage text
};
const std::vector<OnlineSettingName>& onlineSettingNames();

// nullopt when the value was taken; otherwise why not, never quoting the value.
std::optional<std::string> setOnlineSetting(OnlineSettings& settings, std::string_view name, std::string_view value);
// The value as the file stores it (secrets too: callers that show it must not).
std::string onlineSettingValue(const OnlineSettings& settings, std::string_view name);

// Unknown names and values that are not taken leave the defaults standing.
OnlineSettings parseOnlineFile(std::string_view text);
std::string buildOnlineFile(const OnlineSettings& settings);

// "http://host:80" + path; the caller percent-encodes every value in the path.
std::string rankingAddress(const OnlineSettings& settings, std::string_view pathAndQuery);
// "ftp://host:21/" + the remote file name (already checked by the caller).
std::string ftpAddress(const OnlineSettings& settings, std::string_view remoteName);
// "http://host" + path, on port 80 (443 with https); usable as it stands in a
// signature's base string.
std::string postingAddress(const OnlineSettings& settings, std::string_view path);

// Start-up: "online.cfg" if it is there; the defaults stand otherwise.
void readOnlineSettings(GameContext& ctx);

} // namespace vesk
