#include "platform/folders.h"
#include "shell/floor_dump.h"
#include "shell/game.h"
#include "shell/launch_options.h"
#include "shell/table_dumps.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Files named on the command line are the user's, relative to where the game
// was started, not game paths: they are made absolute before the game's
// folders take over the relative names.
void anchorCommandLineFiles(vesk::LaunchOptions& options, const vesk::folders::Layout& layout) {
    std::error_code ec;
    auto anchor = [&ec](std::string& file) {
        if (!file.empty()) file = fs::absolute(file, ec).string();
    };
    // A recorded run named as the game lists it ("replays/....rpy") is found
    // among the user's own when the current folder has no such file.
    if (!options.replayFile.empty() && fs::path(options.replayFile).is_relative() &&
        !fs::exists(options.replayFile, ec) && fs::exists(fs::path(layout.saves) / options.replayFile, ec))
        options.replayFile = (fs::path(layout.saves) / options.replayFile).string();
    for (std::string* file : {&options.inputFile, &options.replayFile, &options.saveReplayFile, &options.dumpStateFile})
        anchor(*file);
    for (vesk::ScreenshotRequest& shot : options.screenshots) anchor(shot.file);
}

} // namespace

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
    } else {
        // An installed game: data where they were found, the player's own
        // files in the player's folders.
        vesk::folders::Layout layout = vesk::folders::discoverLayout(argc > 0 ? argv[0] : nullptr);
        anchorCommandLineFiles(*options, layout);
        vesk::folders::useLayout(std::move(layout));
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
