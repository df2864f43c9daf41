#include "shell/snapshot.h"

#include "platform/files.h"
#include "platform/graphics.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace vesk {

int nextSnapshotNumber(const std::vector<std::string>& names) {
    int largest = 0;
    for (const std::string& name : names) {
        auto at = name.find(".bmp");
        if (at == std::string::npos || at < 3) continue;
        // Each character counts as its code minus '0', digit or not.
        int n = (name[at - 3] - '0') * 100 + (name[at - 2] - '0') * 10 + (name[at - 1] - '0');
        largest = std::max(largest, n);
    }
    return largest + 1;
}

Snapshot takeSnapshot(Graphics& gfx) {
    int n = nextSnapshotNumber(files::list("snapshot\\qel???.bmp"));
    char name[64];
    std::snprintf(name, sizeof name, "snapshot\\qel%03d.bmp", n);
    Snapshot shot{name, {}};
    std::error_code ec;
    // With the error code, is_directory reports failure as false instead of throwing, so a path
    // that cannot be checked counts as no folder.
    if (!std::filesystem::is_directory(files::hostPath("snapshot"), ec))
        shot.error = "there is no folder snapshot";
    else if (files::WriteOutcome written = gfx.saveBmp(0, 0, Graphics::kScreenWidth, Graphics::kScreenHeight, name);
             !written)
        shot.error = written.error;
    return shot;
}

} // namespace vesk
