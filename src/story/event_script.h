#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// One line of an event script: its command, fields 1 to 8 as numbers (names
// of portraits, actions and fades already looked up) and field 9, its text.
struct EventCommand {
    static constexpr std::size_t kTextBytes = 164; // 163 bytes of text and the zero
    int code = -1;                                  // -1: a name the command table does not know
    int args[8] = {};
    char text[kTextBytes] = {};
};

// What a script file may hold at most.
constexpr std::size_t kEventFileLimit = 65'535;
constexpr int kEventFields = 10;

// Something in a script that the game leaves out or cuts, with its line
// (counted from 1): the content check refuses a script that has any.
struct ScriptProblem {
    int line = 0;
    std::string what;
};

// Reads a script (Shift-JIS text). Lines end with a line feed; the piece after
// the last one is left out, as are empty lines. Fields are split at commas.
// A file over the limit is read up to it; a line with fewer than ten fields
// reads its missing fields as 0 and an empty text; a text over 163 bytes is
// cut at a character. Each of these is also reported to `problems` when given,
// as are names the tables do not know and a choice without its texts.
std::vector<EventCommand> ParseEventScript(std::string_view file, std::vector<ScriptProblem>* problems = nullptr);

// The option texts of an EV_CHOICE line: its text split at '|'.
std::vector<std::string> ChoiceTexts(const EventCommand& choice);

} // namespace vesk
