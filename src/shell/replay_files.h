#pragma once
#include "persist/replay_file.h"

#include <ctime>
#include <optional>
#include <string>

namespace vesk {

struct GameContext;

// The folder beside the game where every finished run leaves its record.
constexpr const char* kReplayFolder = "replays";
constexpr int kReplaysKept = 100;

// Where a kept record went, or why it could not be written.
struct KeptReplay {
    std::string path;  // the game path written, or meant to be
    std::string error; // empty when written
};

// Writes the record as replays/YYYYMMDD-HHMMSS.rpy (numbered when two runs end in
// the same second, so names sort by date) and keeps only the newest hundred.
KeptReplay KeepReplay(const ReplayRecord& record, std::time_t when);

// Keeps a finished run's record as above. When it cannot be written the game
// says so in its log and on the standard error, and plays on.
void KeepFinishedRun(GameContext& ctx, const ReplayRecord& record, std::time_t when);

// Reads a replay file by its game path. When refused, why says so and detail
// says it in words: "does not exist", "its checksum is wrong: ...".
std::optional<ReplayRecord> LoadReplay(const std::string& gamePath, ReplayRefusal& why, std::string& detail);

} // namespace vesk
