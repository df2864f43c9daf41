#pragma once
#include "shell/launch_options.h"

namespace vesk {

// Start-up, the frame loop and shutdown; returns the program's exit code.
int runGame(const LaunchOptions& options);

} // namespace vesk
