#pragma once
#include "platform/files.h"
#include "shell/keyboard_file.h"
#include "shell/online_settings.h"
#include "shell/settings_files.h"

#include <optional>
#include <string>

namespace vesk::cfgtool {

// What the game reads from its settings files.
struct ConfigFiles {
    GameSettings settings;                             // "vesk.cfg"
    RankingAccount account;                            // "ir.cfg"
    OnlineSettings online;                             // "online.cfg"
    KeyboardLayout keyboard = defaultKeyboardLayout(); // "keyboard.cfg"
};

enum class FileKind { Settings, Ranking, Online, Keyboard };

const char* fileName(FileKind file);

// The folder the files are read from and written to, absolute: the working
// folder (--root), or the user's settings folder.
std::string settingsFolder();

// Reads the files from the settings folder. A missing file, or one too short
// for its layout, gives the game's defaults, as the game itself would. A file
// that is there but cannot be read is an error (message in `error`), so that
// a later write never replaces it blindly.
std::optional<ConfigFiles> loadConfigFiles(std::string& error);

// Writes the one file in the game's layout, replacing it atomically, readable
// by its owner alone.
files::WriteOutcome saveConfigFile(const ConfigFiles& config, FileKind file);

} // namespace vesk::cfgtool
