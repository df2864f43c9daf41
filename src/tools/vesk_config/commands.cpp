/*
 * Carries out the tool's two commands on the settings files. show loads them all and prints each
 * key's value through that key's own show function. set checks the key, takes the value from the
 * arguments or from standard input, applies it to the loaded files and writes back only the file
 * that key belongs to. Every failure is reported on stderr with an exit code.
 */
#include "tools/vesk_config/commands.h"

#include "platform/text_codec.h"
#include "tools/vesk_config/config_files.h"
#include "tools/vesk_config/secret_input.h"
#include "tools/vesk_config/setting_keys.h"

#include <cstdio>
#include <string>

namespace vesk::cfgtool {

namespace {

void complain(std::string_view subject, std::string_view message) {
    // Uses %.*s because a string_view need not end in a NUL.
    std::fprintf(stderr, "vesk-config: %.*s: %.*s\n", static_cast<int>(subject.size()), subject.data(),
                 static_cast<int>(message.size()), message.data());
}

} // namespace

int showSettings() {
    std::string error;
    auto config = loadConfigFiles(error);
    if (!config) {
        complain("show", error);
        return kExitFailed;
    }
    std::printf("folder = %s\n", settingsFolder().c_str());
    TextCodec codec;
    for (const SettingKey& key : settingKeys()) {
        std::string value = key.show(*config, codec);
        std::printf("%.*s = %s\n", static_cast<int>(key.name.size()), key.name.data(), value.c_str());
    }
    return kExitOk;
}

int setSetting(std::string_view keyName, std::string_view value) {
    const SettingKey* key = findSettingKey(keyName);
    if (!key) {
        // The unknown name is not echoed: it may be a mistyped secret.
        complain("set", "unknown key (vesk-config --help lists the keys)");
        return kExitUsage;
    }
    std::string typed;
    if (key->readsStdin && value == "-") {
        std::string prompt = std::string(key->name) + ": ";
        auto line = readSecretLine(prompt.c_str());
        if (!line) {
            complain(key->name, "no value on standard input");
            return kExitUsage;
        }
        typed = std::move(*line);
        // typed owns the line, so the view in value stays valid.
        value = typed;
    }
    std::string error;
    auto config = loadConfigFiles(error);
    if (!config) {
        complain(key->name, error);
        return kExitFailed;
    }
    TextCodec codec;
    // A refused value returns before anything is written.
    if (auto problem = key->set(*config, value, codec)) {
        complain(key->name, *problem);
        return kExitUsage;
    }
    // Only the key's own file is written; the other files stay as they were read.
    if (files::WriteOutcome written = saveConfigFile(*config, key->file); !written) {
        complain(key->name, "cannot write " + files::hostPath(fileName(key->file)) + ": " + written.error);
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace vesk::cfgtool
