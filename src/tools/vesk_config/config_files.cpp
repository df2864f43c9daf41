#include "tools/vesk_config/config_files.h"

#include "platform/files.h"
#include "shell/scrambler.h"

namespace vesk::cfgtool {

const char* fileName(FileKind file) { return file == FileKind::Settings ? "vesk.cfg" : "ir.cfg"; }

std::optional<ConfigFiles> loadConfigFiles(std::string& error) {
    uint8_t key = scramblerKeys().config;
    ConfigFiles loaded;
    for (FileKind file : {FileKind::Settings, FileKind::Ranking}) {
        const char* name = fileName(file);
        auto bytes = readConfigFile(name);
        if (!bytes) {
            if (files::exists(name)) {
                error = std::string("cannot read ") + name;
                return std::nullopt;
            }
            continue;
        }
        if (file == FileKind::Settings) {
            if (auto settings = parseSettingsFile(*bytes, key)) loaded.settings = *settings;
        } else {
            if (auto account = parseRankingFile(*bytes, key)) loaded.account = *account;
        }
    }
    return loaded;
}

files::WriteOutcome saveConfigFile(const ConfigFiles& config, FileKind file) {
    uint8_t key = scramblerKeys().config;
    auto bytes =
        file == FileKind::Settings ? buildSettingsFile(config.settings, key) : buildRankingFile(config.account, key);
    // The files hold passwords: they are their owner's alone.
    return files::writeAll(fileName(file), bytes, files::FileAccess::OwnerOnly);
}

} // namespace vesk::cfgtool
