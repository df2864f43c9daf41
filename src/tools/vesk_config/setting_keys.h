#pragma once
#include "tools/vesk_config/config_files.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {
class TextCodec;
}

namespace vesk::cfgtool {

// One setting as the user names it, and how it maps onto the game's files.
struct SettingKey {
    std::string_view name;
    FileKind file;
    bool secret = false;     // never shown: the listing says only whether it is set
    bool readsStdin = false; // the value "-" means one line from standard input
    std::string_view values; // what the key takes, for the usage text
    std::function<std::string(const ConfigFiles&, TextCodec&)> show;
    // nullopt when taken; otherwise why not. Never quotes the value.
    std::function<std::optional<std::string>(ConfigFiles&, std::string_view, TextCodec&)> set;
};

// In the order the listing shows them.
const std::vector<SettingKey>& settingKeys();
const SettingKey* findSettingKey(std::string_view name);

} // namespace vesk::cfgtool
