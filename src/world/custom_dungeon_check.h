#pragma once
#include <cstdint>
#include <span>

namespace vesk {

// What makes the bytes of a ".dun" file unfit to play. Players pass these files
// around and the ranking host serves them, so every one is checked whole before
// the game lists or enters it.
enum class DunProblem {
    None,
    Unreadable,    // no bytes at all: missing, a folder, or the download failed
    TooShort,      // shorter than the header
    TooLong,       // longer than 256,000 bytes
    WrongMagic,    // not "qel02cd" and 's'
    FloorCount,    // the floor count is outside 2..100
    BrokenText,    // the title, author or comment ends inside a character or holds control bytes
    FloorMissing,  // the bytes end before a floor's record
    SpawnNotEnded, // a spawn list without its end mark FF 02
    ItemsNotEnded, // an item list without its end mark FF 00
    IdOutOfRange,  // a list names an id below -1 (-1 names nothing)
};

struct DunCheck {
    DunProblem problem = DunProblem::None;
    int floor = 0; // the floor whose record is at fault, for the record problems
    explicit operator bool() const { return problem == DunProblem::None; }
};

DunCheck CheckCustomDungeon(std::span<const uint8_t> bytes);

// The game's line for a problem (Shift-JIS), and the tool's (plain English).
const char* DunProblemLine(DunProblem problem);
const char* DunProblemEnglish(DunProblem problem);

} // namespace vesk
