// vesk-config: shows and changes the settings the game reads from "vesk.cfg",
// "ir.cfg", "online.cfg" and "keyboard.cfg". The game never writes these files; this tool does.
#include "platform/folders.h"
#include "tools/vesk_config/commands.h"
#include "tools/vesk_config/setting_keys.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

using namespace vesk::cfgtool;

void printUsage(std::FILE* out) {
    std::fputs("usage: vesk-config [--root DIR] show\n"
               "       vesk-config [--root DIR] set KEY VALUE\n"
               "       vesk-config --help\n"
               "\n"
               "Shows or changes the settings in vesk.cfg, ir.cfg, online.cfg and\n"
               "keyboard.cfg in DIR, or without --root in the game's settings folder\n"
               "($XDG_CONFIG_HOME/vesk, by default ~/.config/vesk). Missing files show\n"
               "the game's defaults. Two buttons never share a key; \"default\" gives a\n"
               "button its own key again.\n"
               "Passwords and secrets are never shown. A VALUE of - reads the value from\n"
               "standard input, without echo on a terminal, for the keys that say so.\n"
               "\n"
               "keys:\n",
               out);
    // Each key's name, padded to 18 columns, is followed by its accepted values.
    for (const SettingKey& key : settingKeys())
        std::fprintf(out, "  %-18.*s %.*s\n", static_cast<int>(key.name.size()), key.name.data(),
                     static_cast<int>(key.values.size()), key.values.data());
}

int usageError() {
    printUsage(stderr);
    return kExitUsage;
}

} // namespace

int main(int argc, char** argv) {
    // args skips the program name, so args[i] is argv[i + 1].
    std::vector<std::string_view> args(argv + 1, argv + argc);
    // Help is given only when it is the sole argument; alongside other arguments it ends in the
    // usage error.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        printUsage(stdout);
        return kExitOk;
    }
    std::size_t next = 0;
    // --root is taken only as the first argument. It changes the working folder to DIR instead of
    // discovering the folder layout.
    if (next < args.size() && args[next] == "--root") {
        if (next + 1 >= args.size()) return usageError();
        std::error_code ec;
        std::filesystem::current_path(std::filesystem::path(args[next + 1]), ec);
        if (ec) {
            // argv[next + 2] is the same text as args[next + 1] and, unlike a string_view, ends in
            // a NUL for %s.
            std::fprintf(stderr, "vesk-config: cannot enter the folder %s\n", argv[next + 2]);
            return kExitUsage;
        }
        next += 2;
    } else {
        vesk::folders::useLayout(vesk::folders::discoverLayout(argc > 0 ? argv[0] : nullptr));
    }
    if (next >= args.size()) return usageError();
    std::string_view command = args[next];
    // operands counts the arguments after the command: 0 for show, 2 for set.
    std::size_t operands = args.size() - next - 1;
    // The files hold account passwords: whatever this tool creates is for
    // its owner's eyes only.
    ::umask(077);
    if (command == "show" && operands == 0) return showSettings();
    if (command == "set" && operands == 2) return setSetting(args[next + 1], args[next + 2]);
    return usageError();
}
