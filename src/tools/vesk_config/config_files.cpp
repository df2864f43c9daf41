#include "tools/vesk_config/config_files.h"

#include "platform/files.h"
#include "platform/folders.h"
#include "shell/scrambler.h"

#include <filesystem>
#include <system_error>

namespace vesk::cfgtool {

const char* fileName(FileKind file) {
    switch (file) {
    case FileKind::Settings:
        return "vesk.cfg";
    case FileKind::Ranking:
        return "ir.cfg";
    case FileKind::Online:
        return "online.cfg";
    }
    return "";
}

std::string settingsFolder() {
    const std::string& folder = folders::folderOf(folders::Root::Settings);
    std::error_code ec;
    return folder.empty() ? std::filesystem::current_path(ec).string() : folder;
}

std::optional<ConfigFiles> loadConfigFiles(std::string& error) {
    uint8_t key = scramblerKeys().config;
    ConfigFiles loaded;
    for (FileKind file : {FileKind::Settings, FileKind::Ranking, FileKind::Online}) {
        const char* name = fileName(file);
        auto bytes = readConfigFile(name, file == FileKind::Online ? kOnlineFileLimit : kConfigReadLimit);
        if (!bytes) {
            if (files::exists(name)) {
                error = "cannot read " + files::hostPath(name);
                return std::nullopt;
            }
            continue;
        }
        if (file == FileKind::Settings) {
            if (auto settings = parseSettingsFile(*bytes, key)) loaded.settings = *settings;
        } else if (file == FileKind::Ranking) {
            if (auto account = parseRankingFile(*bytes, key)) loaded.account = *account;
        } else {
            loaded.online =
                parseOnlineFile(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        }
    }
    return loaded;
}

files::WriteOutcome saveConfigFile(const ConfigFiles& config, FileKind file) {
    uint8_t key = scramblerKeys().config;
    std::vector<uint8_t> bytes;
    if (file == FileKind::Settings) {
        bytes = buildSettingsFile(config.settings, key);
    } else if (file == FileKind::Ranking) {
        bytes = buildRankingFile(config.account, key);
    } else {
        std::string text = buildOnlineFile(config.online);
        bytes.assign(text.begin(), text.end());
    }
    // The files hold passwords and secrets: they are their owner's alone.
    return files::writeAll(fileName(file), bytes, files::FileAccess::OwnerOnly);
}

} // namespace vesk::cfgtool
