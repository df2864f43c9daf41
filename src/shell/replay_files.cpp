#include "shell/replay_files.h"

#include "shell/platform/files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace vesk {

std::optional<std::string> KeepReplay(const ReplayRecord& record, std::time_t when) {
    std::error_code ignored;
    std::filesystem::create_directories(files::hostPath(kReplayFolder), ignored);
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string path;
    for (int n = 0; n < 100; ++n) {
        path = std::string(kReplayFolder) + "\\" + stamp + (n ? "-" + std::to_string(n) : std::string()) + ".rpy";
        if (!files::exists(path)) break;
    }
    std::vector<uint8_t> bytes = EncodeReplay(record);
    if (!files::writeAll(path, bytes.data(), bytes.size())) return std::nullopt;
    std::vector<std::string> kept = files::list(std::string(kReplayFolder) + "\\*.rpy");
    std::sort(kept.begin(), kept.end());
    for (std::size_t i = 0; i + kReplaysKept < kept.size(); ++i)
        files::remove(std::string(kReplayFolder) + "\\" + kept[i]);
    return path;
}

std::optional<ReplayRecord> LoadReplay(const std::string& gamePath, ReplayRefusal& why) {
    why = ReplayRefusal::Unreadable;
    std::optional<std::vector<uint8_t>> bytes = files::readAll(gamePath);
    if (!bytes) return std::nullopt;
    return DecodeReplay(*bytes, why);
}

} // namespace vesk
