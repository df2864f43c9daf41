#pragma once
#include <string>
#include <vector>

namespace vesk {

class Graphics;

// The number the next snapshot takes, from the names already in the folder:
// one more than the largest three-character number before ".bmp", 1 when none.
int nextSnapshotNumber(const std::vector<std::string>& names);

// Saves the whole back buffer as the next "snapshot\\qelNNN.bmp" (the folder is
// not created). Answers the game path and, when it was not written, why.
struct Snapshot {
    std::string path;
    std::string error;
};
Snapshot takeSnapshot(Graphics& gfx);

} // namespace vesk
