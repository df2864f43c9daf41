/*
 * Keeps a table of the twelve online settings, each linking a name and its help text to a check
 * kind and to the member of OnlineSettings that stores it. setOnlineSetting looks a name up,
 * checks the value by its kind and writes it through the member pointer; onlineSettingValue reads
 * it back the same way. parseOnlineFile and buildOnlineFile both go through these two functions
 * and the table, so what is written reads back as the same setting. The address functions assemble
 * URLs from the stored values, and readOnlineSettings resets the context's settings before loading
 * "online.cfg".
 */
#include "shell/online_settings.h"

#include "platform/files.h"
#include "shell/game_context.h"

#include <algorithm>
#include <array>

namespace vesk {

namespace {

using Problem = std::optional<std::string>;

// Selects the check in setOnlineSetting; only Port stores through the number member.
enum class Kind { Host, Port, WebScheme, FtpScheme, Text };

struct Field {
    OnlineSettingName name;
    Kind kind;
    // Each entry sets exactly one of these: Port entries the number, all others the text;
    // onlineSettingValue picks by whether number is set.
    std::string OnlineSettings::*text = nullptr;
    int OnlineSettings::*number = nullptr;
};

constexpr std::string_view kHost = "host name";
constexpr std::string_view kPort = "1..65535";
constexpr std::string_view kSecretText = "text, or - to read it from standard input";

// Built once; its order is the order of onlineSettingNames and of the lines buildOnlineFile
// writes.
const std::array<Field, 12>& fields() {
    static const std::array<Field, 12> table{{
        {{"ranking-host", false, kHost}, Kind::Host, &OnlineSettings::rankingHost},
        {{"ranking-port", false, kPort}, Kind::Port, nullptr, &OnlineSettings::rankingPort},
        {{"ranking-scheme", false, "http | https"}, Kind::WebScheme, &OnlineSettings::rankingScheme},
        {{"ftp-host", false, "host name (empty: the ranking host)"}, Kind::Host, &OnlineSettings::ftpHost},
        {{"ftp-port", false, kPort}, Kind::Port, nullptr, &OnlineSettings::ftpPort},
        {{"ftp-scheme", false, "ftp | ftps"}, Kind::FtpScheme, &OnlineSettings::ftpScheme},
        {{"ftp-user", false, "text"}, Kind::Text, &OnlineSettings::ftpUser},
        {{"ftp-password", true, kSecretText}, Kind::Text, &OnlineSettings::ftpPassword},
        {{"posting-host", false, kHost}, Kind::Host, &OnlineSettings::postingHost},
        {{"posting-scheme", false, "http | https"}, Kind::WebScheme, &OnlineSettings::postingScheme},
        {{"consumer-key", false, "text"}, Kind::Text, &OnlineSettings::consumerKey},
        {{"consumer-secret", true, kSecretText}, Kind::Text, &OnlineSettings::consumerSecret},
    }};
    return table;
}

// Linear, exact match on the setting's name; nullptr when none matches.
const Field* findField(std::string_view name) {
    for (const Field& field : fields())
        if (field.name.name == name) return &field;
    return nullptr;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A host name or an address: nothing that could add a user, a port, a path or
// a query to the URL built around it.
bool validHost(std::string_view host) {
    // '/', '@', '?' and '#' are outside the set, so a host cannot bring in a path, a user or a
    // query; ':' and brackets allow literals like [::1]. An empty host passes, since all_of of
    // nothing is true.
    return std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '.' || c == '-' || c == '[' ||
               c == ']' || c == ':';
    });
}

// Printable ASCII: user names, passwords and keys are. A control byte would
// end the line in the file, smuggle a command into the exchange or reach the
// terminal that shows it.
bool validText(std::string_view text) {
    // Empty text passes.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::string address(std::string_view scheme, std::string_view host, int port, std::string_view path) {
    std::string url(scheme);
    url += "://";
    url += host;
    url += ':';
    url += std::to_string(port);
    url += path;
    return url;
}

} // namespace

const std::vector<OnlineSettingName>& onlineSettingNames() {
    // The list is built once from the table.
    static const std::vector<OnlineSettingName> names = [] {
        std::vector<OnlineSettingName> list;
        for (const Field& field : fields()) list.push_back(field.name);
        return list;
    }();
    return names;
}

Problem setOnlineSetting(OnlineSettings& settings, std::string_view name, std::string_view value) {
    const Field* field = findField(name);
    if (!field) return "unknown setting";
    // The length limit comes before the kind's check and applies to every kind.
    if (value.size() > kOnlineValueLimit) return "is longer than 255 bytes";
    switch (field->kind) {
    case Kind::Host:
        if (!validHost(value)) return "expects a host name or an address";
        break;
    case Kind::Port: {
        // At most five digits keeps stoi inside int and free of exceptions: "08080" gives 8080,
        // while "", "+80", "-1" and "99999" are refused.
        bool digits = !value.empty() && value.size() <= 5 && std::all_of(value.begin(), value.end(), isDigit);
        int port = digits ? std::stoi(std::string(value)) : 0;
        if (port < 1 || port > 65535) return "expects a port number from 1 to 65535";
        // Port returns here because its entry has no text member for the common write below.
        settings.*(field->number) = port;
        return std::nullopt;
    }
    case Kind::WebScheme:
        if (value != "http" && value != "https") return "expects http or https";
        break;
    case Kind::FtpScheme:
        if (value != "ftp" && value != "ftps") return "expects ftp or ftps";
        break;
    case Kind::Text:
        if (!validText(value)) return "expects printable ASCII text";
        break;
    }
    // Reached by Host, scheme and Text kinds, all of which have a text member.
    settings.*(field->text) = std::string(value);
    return std::nullopt;
}

std::string onlineSettingValue(const OnlineSettings& settings, std::string_view name) {
    const Field* field = findField(name);
    // An unknown name gives an empty string.
    if (!field) return {};
    return field->number ? std::to_string(settings.*(field->number)) : settings.*(field->text);
}

OnlineSettings parseOnlineFile(std::string_view text) {
    OnlineSettings settings;
    // The cut may fall mid-line, so the last line read can be partial.
    text = text.substr(0, kOnlineFileLimit);
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        line = trimmed(line);
        std::size_t equals = line.find('=');
        // Lines without '=' are skipped silently; nothing is reported as the keyboard file does.
        if (line.empty() || line.front() == '#' || equals == std::string_view::npos) continue;
        // A value that is not taken keeps the default: the game still starts.
        (void)setOnlineSetting(settings, trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)));
    }
    return settings;
}

std::string buildOnlineFile(const OnlineSettings& settings) {
    std::string text = "# The ranking host, its FTP account and the posting service (vesk-config sets them).\n";
    for (const Field& field : fields()) {
        // Every setting gets a line, empty values included, with its value as stored.
        text += field.name.name;
        text += " = ";
        text += onlineSettingValue(settings, field.name.name);
        text += '\n';
    }
    return text;
}

std::string rankingAddress(const OnlineSettings& settings, std::string_view pathAndQuery) {
    return address(settings.rankingScheme, settings.rankingHost, settings.rankingPort, pathAndQuery);
}

std::string ftpAddress(const OnlineSettings& settings, std::string_view remoteName) {
    // An empty FTP host falls back to the ranking host.
    const std::string& host = settings.ftpHost.empty() ? settings.rankingHost : settings.ftpHost;
    // The remote name is put after a single "/", right behind the port.
    return address(settings.ftpScheme, host, settings.ftpPort, "/" + std::string(remoteName));
}

std::string postingAddress(const OnlineSettings& settings, std::string_view path) {
    // The scheme's own port (80 or 443), left out: a signature's base string
    // names the address without it.
    return settings.postingScheme + "://" + settings.postingHost + std::string(path);
}

void readOnlineSettings(GameContext& ctx) {
    // Reset first, so a missing file leaves the defaults rather than values read earlier.
    ctx.online = {};
    if (auto bytes = files::readAll("online.cfg", kOnlineFileLimit))
        ctx.online = parseOnlineFile(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

} // namespace vesk
