/*
 * Writes finished runs into the replay folder under timestamped names and trims the folder to the
 * newest records. It also reads a record back with a size cap before decoding it. A failed write
 * is reported and the game goes on.
 */
#include "shell/replay_files.h"

#include "platform/files.h"
#include "shell/game_context.h"
#include "shell/output_paths.h"
#include "story/message.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace vesk {

namespace {
constexpr int kMessageFrames = 15;
} // namespace

KeptReplay KeepReplay(const ReplayRecord& record, std::time_t when) {
    std::string folderError;
    // Its failure only changes the message given if the write then fails.
    bool madeFolder = files::makeFolders(kReplayFolder, &folderError);
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    KeptReplay kept;
    // A second run ending in the same second is written as STAMP-1.rpy, a third as STAMP-2.rpy.
    for (int n = 0; n < 100; ++n) {
        kept.path = std::string(kReplayFolder) + "\\" + stamp + (n ? "-" + std::to_string(n) : std::string()) + ".rpy";
        if (!files::exists(kept.path)) break;
    }
    std::vector<uint8_t> bytes = EncodeReplay(record);
    if (files::WriteOutcome written = files::writeAll(kept.path, bytes); !written) {
        kept.error =
            !madeFolder ? "cannot make the folder " + std::string(kReplayFolder) + ": " + folderError : written.error;
        return kept;
    }
    std::vector<std::string> names = files::list(std::string(kReplayFolder) + "\\*.rpy");
    std::sort(names.begin(), names.end());
    // With 103 names, indices 0 to 2 are removed, the three that sort first, leaving 100.
    for (std::size_t i = 0; i + kReplaysKept < names.size(); ++i)
        files::remove(std::string(kReplayFolder) + "\\" + names[i]);
    return kept;
}

void KeepFinishedRun(GameContext& ctx, const ReplayRecord& record, std::time_t when) {
    KeptReplay kept = KeepReplay(record, when);
    if (kept.error.empty()) return;
    reportUnwritten(kept.path, kept.error);
    // The player sees a message only where a message window exists; the standard error always gets
    // the line.
    if (ctx.message) ctx.message->push("リプレイを保存できませんでした。", MSG_PLAIN, kMessageFrames);
}

std::optional<ReplayRecord> LoadReplay(const std::string& gamePath, ReplayRefusal& why, std::string& detail) {
    // One byte past the largest record tells an over-long file from a full one.
    std::optional<std::vector<uint8_t>> bytes = files::readAll(gamePath, kReplayMaxFileBytes + 1);
    if (!bytes) {
        why = ReplayRefusal::Missing;
        detail = files::whyUnreadable(gamePath);
        return std::nullopt;
    }
    if (bytes->size() > kReplayMaxFileBytes) {
        why = ReplayRefusal::Damaged;
        detail = "larger than any replay file";
        return std::nullopt;
    }
    return DecodeReplay(*bytes, why, &detail);
}

} // namespace vesk
