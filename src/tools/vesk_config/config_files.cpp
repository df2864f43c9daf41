/*
 * Maps the four settings files to their names and moves them between disk and ConfigFiles. Loading
 * reads each file with its kind's size limit and parses it: the settings and ranking files with
 * the config scrambler key, the other two as text. Saving builds one file's bytes the same way and
 * writes them with that file's access.
 */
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
    case FileKind::Keyboard:
        return "keyboard.cfg";
    }
    // Reached only for a value outside the four kinds.
    return "";
}

std::string settingsFolder() {
    const std::string& folder = folders::folderOf(folders::Root::Settings);
    std::error_code ec;
    // An empty folder falls back to the working folder. If that cannot be found, the error code
    // leaves an empty path, which gives an empty string.
    return folder.empty() ? std::filesystem::current_path(ec).string() : folder;
}

std::optional<ConfigFiles> loadConfigFiles(std::string& error) {
    uint8_t key = scramblerKeys().config;
    ConfigFiles loaded;
    for (FileKind file : {FileKind::Settings, FileKind::Ranking, FileKind::Online, FileKind::Keyboard}) {
        const char* name = fileName(file);
        std::size_t limit = file == FileKind::Online     ? kOnlineFileLimit
                            : file == FileKind::Keyboard ? kKeyboardFileLimit
                                                         : kConfigReadLimit;
        auto bytes = readConfigFile(name, limit);
        // A file that does not exist keeps the defaults in loaded. One that exists but yields no
        // bytes stops the whole load.
        if (!bytes) {
            if (files::exists(name)) {
                error = "cannot read " + files::hostPath(name);
                return std::nullopt;
            }
            continue;
        }
        if (file == FileKind::Settings) {
            // A file that fails to parse leaves the defaults in place, since the field is assigned
            // only on success.
            if (auto settings = parseSettingsFile(*bytes, key)) loaded.settings = *settings;
        } else if (file == FileKind::Ranking) {
            if (auto account = parseRankingFile(*bytes, key)) loaded.account = *account;
        } else {
            std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
            if (file == FileKind::Online) {
                loaded.online = parseOnlineFile(text);
            } else {
                // The lines the game would not take are left out when the file is written again.
                std::vector<std::string> problems;
                loaded.keyboard = parseKeyboardFile(text, problems);
            }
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
        std::string text =
            file == FileKind::Online ? buildOnlineFile(config.online) : buildKeyboardFile(config.keyboard);
        bytes.assign(text.begin(), text.end());
    }
    // The files hold passwords and secrets: they are their owner's alone. The keys are no secret.
    return files::writeAll(fileName(file), bytes,
                           file == FileKind::Keyboard ? files::FileAccess::Shared : files::FileAccess::OwnerOnly);
}

} // namespace vesk::cfgtool
