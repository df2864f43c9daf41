#pragma once
#include "persist/replay_file.h"

#include <functional>
#include <optional>

namespace vesk {

struct GameContext;

// The dungeon run being recorded (or played back): how it began, the floors'
// checksums so far, and what happens when it ends.
struct RunRecord {
    bool active = false;  // a run in a dungeon is under way
    bool tainted = false; // developer keys changed the world: the record would not replay
    RunStart start;
    std::vector<Checkpoint> checkpoints;
    // Recording: told the finished record (the shell writes it to a file).
    std::function<void(const ReplayRecord&)> onFinished;
    // Playing back: what the recording said, and what has been seen so far.
    std::optional<ReplayRecord> expected;
    std::size_t nextCheckpoint = 0;
    int firstMismatchFrame = -1;
    bool finished = false;
    uint64_t endChecksum = 0;
};

// A checksum of everything a run decides: the generator, the player, the
// floor, its monsters, items and traps, the dungeon's progress.
uint64_t RunStateHash(const GameContext& ctx);

// Called as a dungeon is entered, before anything of the entry happens; entry is
// the action code (RunStart::kOpeningRun for the run the game starts with).
void StartRunRecord(GameContext& ctx, int entry);
// Called as each floor has been set up.
void RunCheckpoint(GameContext& ctx);
// Called when the run ends, whether home, fallen or given up, before anything of the way home happens.
void FinishRunRecord(GameContext& ctx);

// Playing back: puts the world into the state the recorded run began from and
// enters its dungeon with the recorded seed and buttons.
void BeginPlayback(GameContext& ctx, const ReplayRecord& record);

} // namespace vesk
