#include "shell/floor_dump.h"
#include "shell/game.h"
#include "shell/launch_options.h"
#include "shell/table_dumps.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv) {
    std::string error;
    auto options = vesk::parseLaunchOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "vesk: %s\n%s", error.c_str(), vesk::kUsage);
        return vesk::kExitRefused;
    }
    if (options->help) {
        std::fputs(vesk::kUsage, stdout);
        return 0;
    }
    if (!options->root.empty()) {
        std::error_code ec;
        std::filesystem::current_path(options->root, ec);
        if (ec) {
            std::fprintf(stderr, "vesk: cannot change to %s: %s\n", options->root.c_str(), ec.message().c_str());
            return vesk::kExitRefused;
        }
    }
    if (options->dumpFloorSeed) {
        std::fputs(vesk::dumpFloors(*options->dumpFloorSeed, options->dumpFloorCount).c_str(), stdout);
        return 0;
    }
    if (!options->dumpConstantsFamily.empty()) {
        auto text = vesk::dumpConstants(options->dumpConstantsFamily);
        if (!text) {
            std::fprintf(stderr, "vesk: no family of codes is called %s\n", options->dumpConstantsFamily.c_str());
            return vesk::kExitRefused;
        }
        std::fputs(text->c_str(), stdout);
        return 0;
    }
    if (options->dumpItems) {
        std::fputs(vesk::dumpItems().c_str(), stdout);
        return 0;
    }
    return vesk::runGame(*options);
}
