#pragma once
#include <optional>
#include <string>
#include <vector>

namespace vesk {

enum class RenderChoice { Software, None };

struct ScreenshotRequest {
    int frame = 0;
    std::string file;
};

// What the command line asks of this run.
struct LaunchOptions {
    bool help = false;
    bool headless = false;
    std::optional<bool> fullScreen; // --window / --fullscreen instead of the settings' screen mode
    std::string root;
    std::optional<long long> frames;
    std::string inputFile;
    std::vector<ScreenshotRequest> screenshots;
    std::optional<int> seed;
    std::string dumpStateFile;
    std::optional<int> dumpFloorSeed;
    int dumpFloorCount = 1;
    RenderChoice render = RenderChoice::Software;
    std::string dumpConstantsFamily;
    bool dumpItems = false;
    bool soundTest = false;
    std::string replayFile;          // a recorded run to watch (or check, headless)
    std::string saveReplayFile;      // the first finished run's record goes here, and the game quits
    bool autopilot = false;          // with --headless: a simple player presses the buttons
    bool autopilotUsesItems = false; // ... and opens the item menu now and then
    std::optional<int> enterCode;    // an action carried out before the first frame, e.g. entering a dungeon
    // A developer's start in the middle of a dungeon, as a resumed suspended run.
    struct ResumePoint {
        int dungeon = 0, floor = 0, level = 0;
        int character = -1; // a PL_ code; -1 keeps the game's starting character
    };
    std::optional<ResumePoint> resumeAt;
    std::vector<int> carry; // with --resume-at or --enter: item rows the character carries besides its own
};

// Parses argv; on a bad argument returns nullopt and sets error.
std::optional<LaunchOptions> parseLaunchOptions(int argc, char** argv, std::string& error);

extern const char* const kUsage;

} // namespace vesk
