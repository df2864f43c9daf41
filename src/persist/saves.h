#pragma once
#include <string>

namespace vesk {

struct GameContext;

// The game's stored files in the working folder: the save ("score.dat") and a
// suspended run ("continue.dat").
inline constexpr const char* kScoreFile = "score.dat";
inline constexpr const char* kContinueFile = "continue.dat";
// A save that could not be read is renamed with this added ("score.dat.bad").
inline constexpr const char* kRefusedSuffix = ".bad";

enum class SaveRead {
    Applied, // the file was read and applied
    Missing, // there is no save: the game keeps its defaults
    Refused, // the file is damaged: nothing was applied, and it was kept aside
};

// Writes the save from the game. Every write replaces the file whole, so a
// crash leaves the old save or the new one; false when it could not be written.
bool SaveGame(GameContext& ctx);

// Reads the save and applies it to the game.
SaveRead LoadGame(GameContext& ctx);

// Writes the suspended run; false when it could not be written.
bool SaveContinue(GameContext& ctx);

// Whether a suspended run is stored that can be resumed.
bool HasContinue();

// Resumes the stored suspended run: its dungeon and floor number on a floor set
// up afresh, the player as stored. False, with nothing changed, when refused.
bool ResumeFromContinue(GameContext& ctx);

// Forgets the stored suspended run.
void DeleteContinue();

// The folder the stored files live in: the working folder unless set (tests
// keep theirs apart). A stored file's path in it, as the game names files.
void SetSaveFolder(std::string folder);
std::string SavePath(const char* name);

} // namespace vesk
