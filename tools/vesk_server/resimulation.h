#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vesk::server {

// Where the game and its data are, for playing uploaded runs back.
struct GameInstall {
    std::string binary;  // the game executable
    std::string dataDir; // the folder holding vesk/, veskbgm/, ...
    int timeoutSeconds = 120;
};

// What playing an uploaded run back showed.
struct Resimulation {
    enum Outcome {
        Played,  // the run played back; the fields below say how
        Missing, // the replay file is not there
        Refused, // the game refused the file: damaged, out of range or recorded under other rules
        Failed,  // the game could not be run, or ran too long
    } outcome = Failed;
    std::string why;                       // for the server's log
    int startEntry = -1;                   // the action code that entered the run's dungeon
    long long frames = 0;                  // the frames the record holds
    std::optional<long long> scoreEntered; // the score the run entered, when it reached the entry
    std::vector<uint8_t> digest;           // SHA-256 of the replay as judged: one run is entered once
};

// Copies the replay into a fresh scratch folder that links the game's data,
// plays it headless with the game's own rules, and reads its report. The child
// is killed after the install's timeout and its output is bounded.
Resimulation Resimulate(const GameInstall& game, const std::string& replayPath);

} // namespace vesk::server
