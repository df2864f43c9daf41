#pragma once
#include "persist/replay_file.h"

#include <ctime>
#include <optional>
#include <string>

namespace vesk {

// The folder beside the game where every finished run leaves its record.
constexpr const char* kReplayFolder = "replays";
constexpr int kReplaysKept = 100;

// Writes the record as replays/YYYYMMDD-HHMMSS.rpy (numbered when two runs end in
// the same second, so names sort by date) and keeps only the newest hundred.
// Answers the game path written, or nothing when it could not be written.
std::optional<std::string> KeepReplay(const ReplayRecord& record, std::time_t when);

// Reads a replay file by its game path; error says why it was refused.
std::optional<ReplayRecord> LoadReplay(const std::string& gamePath, ReplayRefusal& why);

} // namespace vesk
