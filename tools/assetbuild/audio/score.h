#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A track's score as written in content/music/*.score: parts (one GM instrument each), sections of
// whole bars, and the form that strings the sections together.
constexpr int kTicksPerQuarter = 480;

struct ScoreNote {
    int key = 60;
    int start = 0;  // ticks from the start of the section
    int length = 0; // sounding ticks
    int velocity = 90;
};

struct ScorePart {
    std::string name;
    int program = 0; // GM program counted from 0; -1 plays the drum kit
    int volume = 100, pan = 64, reverb = 40, chorus = 0, velocity = 90;
    double gate = 0.9; // the part of each written length that sounds
};

struct ScoreSection {
    std::string name;
    int tempoUs = 500000; // microseconds per quarter note
    int beats = 4, unit = 4;
    int bars = 0;
    std::vector<std::vector<ScoreNote>> notes; // one list per part, sorted by start

    int barTicks() const { return beats * kTicksPerQuarter * 4 / unit; }
    int ticks() const { return bars * barTicks(); }
    // Length in units of 1/480 microsecond, exact.
    long long scaledMicros() const { return static_cast<long long>(ticks()) * tempoUs; }
};

struct Score {
    std::string file;
    int track = -1;
    std::vector<ScorePart> parts;
    std::vector<ScoreSection> sections;
    std::vector<int> intro, body; // section indices; the loop returns to the start of body
    bool once = false;            // played once: the end rings out instead of joining the start
    int loopMs = 0;               // where playback resumes, as the game's track table has it
};

Score loadScore(const std::filesystem::path& path);

// Exact sample position of a length in 1/480 microseconds.
long long scaledMicrosToSamples(long long scaledMicros, int rate);
