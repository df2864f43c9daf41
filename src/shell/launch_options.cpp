/*
 * Turns argv into a LaunchOptions in a single left-to-right pass, and defines kUsage, the text
 * describing each option. An option that takes a value gets it through the value lambda, which
 * also steps the index past it, and the first bad argument ends the pass with a message in error
 * and nullopt. A repeated option replaces its earlier value, except --screenshot and --carry,
 * which add to lists. Numbers are read whole by parseNumber, so trailing characters are refused.
 * The pass checks no combination of options: requirements such as --render none needing --headless
 * are not tested here.
 */
#include "shell/launch_options.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace vesk {

// Printed on stdout for --help, and after the error message when parsing fails.
const char* const kUsage =
    "usage: vesk [options]\n"
    "  --root DIR            change to DIR (the folder with vesk/, veskbgm/, skin/) first\n"
    "  --window              open a window without asking (instead of the settings' screen mode)\n"
    "  --fullscreen          start in desktop full screen without asking\n"
    "  --headless            run without a window, as fast as possible\n"
    "  --render none         with --headless: keep every draw call but skip the pixel work\n"
    "  --frames N            run N frames, then shut down normally\n"
    "  --replay FILE         watch a recorded run (Space pause, . step, 1-5 speed, Esc stop); with\n"
    "                        --headless play it as fast as possible and check its end: exit 0 when\n"
    "                        it ends as recorded, 1 when it does not, 2 when the file is refused\n"
    "  --save-replay FILE    write the record of the first run that finishes to FILE, then quit\n"
    "  --autopilot           with --headless: a simple player picks things up, fights and takes\n"
    "                        the stairs (for making recordings)\n"
    "  --autopilot-items     as --autopilot, and it also uses, throws and equips what it carries\n"
    "  --enter CODE          carry out action CODE before the first frame (45 east, 46 west,\n"
    "                        47 south, 48 south-west, 49 north, 50 united, 51 trials, 52 endless,\n"
    "                        31 the mountain path, 33 the village)\n"
    "  --resume-at D:F:L[:C] start as a suspended run resumed in dungeon D (1 east, 2 south,\n"
    "                        3 south-west, 4 west, 5 north, 6 united, 7 trials, 8 endless) on\n"
    "                        floor F with character C (a PL_ code; the starting one when left\n"
    "                        out) raised to level L\n"
    "  --carry R,R,...       with --resume-at or --enter: the character also carries items of\n"
    "                        these rows (with --enter, as brought from the village)\n"
    "  --input FILE          with --headless: buttons per frame, lines 'COUNT BUTTONS'\n"
    "                        (BUTTONS '-' or names joined by '+': down left right up z x c\n"
    "                        v shift ctrl, and the developer keys p l n t); '#' comments\n"
    "  --screenshot N:FILE   save frame N as a BMP (repeatable)\n"
    "  --seed S              use S as the run seed instead of the clock\n"
    "  --dump-state FILE     write the state dump to FILE when the run ends\n"
    "  --dump-floor SEED [COUNT]  print COUNT generated floors from SEED and exit\n"
    "  --dump-constants FAMILY  print the codes of a family (AA_, ITEM_, PL_, SK_, MV_, ST_,\n"
    "                        EV_, CI_, DISPOSE_, TP_) as NAME VALUE lines and exit\n"
    "  --dump-items          print every item of the item table as id, kind, name, price and exit\n"
    "  --sound-test          play every sound effect and music track in turn, with captions\n"
    "  --help                show this text\n"
    "developer keys: P snapshot, L state dump, N next floor, T next tile set\n";

namespace {

// Highest character code --resume-at accepts; the range 0..16 is the one named in its error
// message.
constexpr int kLastCharacter = 16;
// Number of item rows; --carry accepts 0..kItemRows-1.
constexpr int kItemRows = 1024;

// from_chars stops at the first character it cannot use, so the end check is what rejects "12x" or
// "3 "; empty text, a leading '+' and values outside T's range fail as well.
template <class T> bool parseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// D:F:L or D:F:L:C, each a whole number in its range.
std::optional<LaunchOptions::ResumePoint> parseResumePoint(std::string_view text) {
    // The character field starts at -1, so a three-field point keeps the game's starting
    // character.
    int fields[4] = {0, 0, 0, -1};
    int n = 0;
    for (;;) {
        std::size_t colon = text.find(':');
        // The field is the text up to the next colon, or the rest when there is none. A fifth
        // field trips n == 4, and an empty field as in "2::3" or "2:5:10:" fails to parse.
        // "2:5:10" fills dungeon 2, floor 5, level 10 with n = 3.
        if (n == 4 || !parseNumber(text.substr(0, colon), fields[n])) return std::nullopt;
        ++n;
        if (colon == std::string_view::npos) break;
        text.remove_prefix(colon + 1);
    }
    LaunchOptions::ResumePoint at{fields[0], fields[1], fields[2], fields[3]};
    // Floor and level have no upper bound here. The character's upper bound also holds for its
    // default -1, while its lower bound applies only when a fourth field was given.
    if (n < 3 || at.dungeon < 1 || at.dungeon > 8 || at.floor < 1 || at.level < 1 || at.character > kLastCharacter ||
        (n == 4 && at.character < 0))
        return std::nullopt;
    return at;
}

} // namespace

std::optional<LaunchOptions> parseLaunchOptions(int argc, char** argv, std::string& error) {
    LaunchOptions options;
    // Leaves a message in error and returns nullptr when the option ends argv, so callers just
    // return; the "if (v)" guards below keep that message instead of overwriting it.
    auto value = [&](int& i, const char* name) -> const char* {
        if (i + 1 >= argc) {
            error = std::string(name) + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    // Starts at 1 to skip the program's own name.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Parsing continues after --help, so a later bad argument still fails the whole command
        // line.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--window") {
            // The last of --window and --fullscreen wins; with neither, fullScreen stays empty.
            options.fullScreen = false;
        } else if (arg == "--fullscreen") {
            options.fullScreen = true;
        } else if (arg == "--root") {
            const char* v = value(i, "--root");
            if (!v) return std::nullopt;
            options.root = v;
        } else if (arg == "--frames") {
            const char* v = value(i, "--frames");
            long long n = 0;
            // Read as long long; zero frames is accepted, a negative count is not.
            if (!v || !parseNumber(v, n) || n < 0) {
                if (v) error = "--frames needs a count of frames";
                return std::nullopt;
            }
            options.frames = n;
        } else if (arg == "--replay") {
            const char* v = value(i, "--replay");
            if (!v) return std::nullopt;
            options.replayFile = v;
        } else if (arg == "--save-replay") {
            const char* v = value(i, "--save-replay");
            if (!v) return std::nullopt;
            options.saveReplayFile = v;
        } else if (arg == "--autopilot") {
            options.autopilot = true;
        } else if (arg == "--autopilot-items") {
            // Using items implies the autopilot itself, so both flags are set.
            options.autopilot = options.autopilotUsesItems = true;
        } else if (arg == "--enter") {
            const char* v = value(i, "--enter");
            int code = 0;
            // Any int is taken, negatives included: the code is not checked against the actions
            // kUsage lists.
            if (!v || !parseNumber(v, code)) {
                if (v) error = "--enter needs an action code";
                return std::nullopt;
            }
            options.enterCode = code;
        } else if (arg == "--resume-at") {
            const char* v = value(i, "--resume-at");
            if (!v) return std::nullopt;
            if (std::optional<LaunchOptions::ResumePoint> at = parseResumePoint(v)) {
                options.resumeAt = at;
            } else {
                error = "--resume-at takes DUNGEON:FLOOR:LEVEL[:CHARACTER] (dungeon 1..8, floor and level from 1, "
                        "character 0..16)";
                return std::nullopt;
            }
        } else if (arg == "--carry") {
            const char* v = value(i, "--carry");
            if (!v) return std::nullopt;
            std::string_view text = v;
            // "3,7,12" adds rows 3, 7 and 12; an empty piece as in "3,,7" or a trailing comma
            // fails. Repeated --carry options add to the same list.
            for (;;) {
                std::size_t comma = text.find(',');
                int def = -1;
                if (!parseNumber(text.substr(0, comma), def) || def < 0 || def >= kItemRows) {
                    error = "--carry takes item rows 0..1023 joined by commas";
                    return std::nullopt;
                }
                options.carry.push_back(def);
                if (comma == std::string_view::npos) break;
                text.remove_prefix(comma + 1);
            }
        } else if (arg == "--input") {
            const char* v = value(i, "--input");
            if (!v) return std::nullopt;
            options.inputFile = v;
        } else if (arg == "--screenshot") {
            const char* v = value(i, "--screenshot");
            if (!v) return std::nullopt;
            std::string_view request = v;
            auto colon = request.find(':');
            ScreenshotRequest shot;
            // The split is at the first colon, so "10:a:b" saves frame 10 to "a:b"; "10:" is
            // refused by the length test and ":x" by the parse.
            if (colon == std::string_view::npos || !parseNumber(request.substr(0, colon), shot.frame) ||
                shot.frame < 0 || colon + 1 >= request.size()) {
                error = "--screenshot takes N:FILE";
                return std::nullopt;
            }
            shot.file = std::string(request.substr(colon + 1));
            options.screenshots.push_back(shot);
        } else if (arg == "--seed") {
            const char* v = value(i, "--seed");
            int seed = 0;
            // Any int is a seed, negative ones included.
            if (!v || !parseNumber(v, seed)) {
                if (v) error = "--seed needs a whole number";
                return std::nullopt;
            }
            options.seed = seed;
        } else if (arg == "--dump-state") {
            const char* v = value(i, "--dump-state");
            if (!v) return std::nullopt;
            options.dumpStateFile = v;
        } else if (arg == "--dump-floor") {
            const char* v = value(i, "--dump-floor");
            int seed = 0;
            if (!v || !parseNumber(v, seed)) {
                if (v) error = "--dump-floor needs a seed";
                return std::nullopt;
            }
            options.dumpFloorSeed = seed;
            int count = 0;
            // The count is optional: the next argument is used only when it parses as a number, so
            // in "--dump-floor 7 --frames 3" "--frames" is left for the next turn of the loop,
            // while "--dump-floor 7 0" or "7 -2" fails.
            if (i + 1 < argc && parseNumber(std::string_view(argv[i + 1]), count)) {
                if (count < 1) {
                    error = "--dump-floor's count must be at least 1";
                    return std::nullopt;
                }
                options.dumpFloorCount = count;
                ++i;
            }
        } else if (arg == "--dump-constants") {
            const char* v = value(i, "--dump-constants");
            if (!v) return std::nullopt;
            options.dumpConstantsFamily = v;
        } else if (arg == "--sound-test") {
            options.soundTest = true;
        } else if (arg == "--dump-items") {
            options.dumpItems = true;
        } else if (arg == "--render") {
            const char* v = value(i, "--render");
            if (!v) return std::nullopt;
            // Exact, case-sensitive match against the two names.
            if (std::strcmp(v, "none") == 0)
                options.render = RenderChoice::None;
            else if (std::strcmp(v, "software") == 0)
                options.render = RenderChoice::Software;
            else {
                error = "--render takes none or software";
                return std::nullopt;
            }
        } else {
            // Catches unknown options and stray bare words, such as a value given to a flag that
            // takes none.
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
    }
    return options;
}

} // namespace vesk
