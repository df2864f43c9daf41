#pragma once
#include "shell/launch_options.h"

namespace vesk {

// The game's exit codes.
constexpr int kExitOk = 0;
// A checked replay that did not end as recorded; something asked for on the
// command line that could not be written; a working folder without the game's data.
constexpr int kExitFailed = 1;
// A bad command line, or an input file (--input, --replay) refused.
constexpr int kExitRefused = 2;
// The window (or the headless screen) could not be made.
constexpr int kExitNoPlatform = -1;
// The ranking host refused the ranking account: the program ends quietly.
constexpr int kExitAccountRefused = 0;

// Start-up, the frame loop and shutdown; returns the program's exit code.
int runGame(const LaunchOptions& options);

} // namespace vesk
