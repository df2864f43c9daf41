#pragma once
#include <string>
#include <vector>

namespace vesk {

class Graphics;

// The number the next snapshot takes, from the names already in the folder:
// one more than the largest three-character number before ".bmp", 1 when none.
int nextSnapshotNumber(const std::vector<std::string>& names);

// Saves the whole back buffer as the next "snapshot\\qelNNN.bmp"; the folder
// is not created, and a failure to write is silent.
void takeSnapshot(Graphics& gfx);

} // namespace vesk
