/*
 * Parses a .score recipe file into a Score. The [song] section gives parts, tempo, meter, track
 * number, form and loop point. Every other section becomes a ScoreSection whose notes PartReader
 * reads per part, turning tokens into start ticks, lengths and velocities and checking that each
 * bar fills the meter exactly. The form then splits section indices into intro and body, and
 * loadScore checks that the intro lasts exactly the loop point. scaledMicrosToSamples converts the
 * tick-times-microsecond durations into sample counts.
 */
#include "score.h"

#include "../build_error.h"
#include "../recipe.h"
#include "notes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

namespace {

// General MIDI percussion keys by name; drum parts may also use note names.
const std::map<std::string, int> kDrums = {
    {"kick", 36},     {"kick2", 35},   {"rim", 37},     {"snare", 38},    {"clap", 39},      {"snare2", 40},
    {"floortom", 41}, {"hat", 42},     {"tomlo", 45},   {"pedal", 44},    {"ohat", 46},      {"tommid", 47},
    {"tomhi", 50},    {"crash", 49},   {"ride", 51},    {"china", 52},    {"bell", 53},      {"tamb", 54},
    {"splash", 55},   {"cowbell", 56}, {"bongohi", 60}, {"bongolo", 61},  {"congamute", 62}, {"congahi", 63},
    {"congalo", 64},  {"timbhi", 65},  {"timblo", 66},  {"agogohi", 67},  {"agogolo", 68},   {"cabasa", 69},
    {"maracas", 70},  {"claves", 75},  {"woodhi", 76},  {"woodlo", 77},   {"trimute", 80},   {"tri", 81},
    {"shaker", 82},   {"jingle", 83},  {"chimes", 84},  {"castanets", 85}};

// Reuses Params' number parsing and its error message, then rejects any fractional value such as
// 2.5.
int parseInt(const std::string& text, const Location& where, const char* what) {
    Params p;
    p.origin = where;
    p.set(what, text, where);
    const double v = p.number(what);
    if (v != std::floor(v)) {
        throw BuildError(where.str() + ": " + what + " must be a whole number: '" + text + "'");
    }
    return static_cast<int>(v);
}

// "4/4", "3/4", "6/8"...
void parseMeter(const std::string& text, const Location& where, ScoreSection& s) {
    const auto slash = text.find('/');
    if (slash == std::string::npos) {
        throw BuildError(where.str() + ": meter is written like 4/4");
    }
    // "6/8" gives 6 beats of eighth notes. Only beats 1..16 with units 2, 4, 8 or 16 pass.
    s.beats = parseInt(text.substr(0, slash), where, "meter");
    s.unit = parseInt(text.substr(slash + 1), where, "meter");
    if (s.beats < 1 || s.beats > 16 || (s.unit != 2 && s.unit != 4 && s.unit != 8 && s.unit != 16)) {
        throw BuildError(where.str() + ": unsupported meter " + text);
    }
}

// `tempo` in beats a minute, or `beat` in milliseconds a quarter note: the exact form for a track
// whose loop point must fall on a bar line.
int parseTempo(const std::string& key, const std::string& text, const Location& where) {
    Params p;
    p.origin = where;
    p.set(key, text, where);
    const double value = p.number(key);
    // Both forms become microseconds a quarter: tempo 120 and beat 500 each give 500000, while
    // tempo 140 gives 428571.4, rounded to 428571.
    const double micros = key == "beat" ? value * 1000 : 60e6 / value;
    // 150000 to 3000000 µs a quarter is 400 down to 20 beats a minute.
    if (value <= 0 || micros < 150000 || micros > 3000000) {
        throw BuildError(where.str() + ": tempo out of range (20..400 beats a minute)");
    }
    return static_cast<int>(std::lround(micros));
}

ScorePart parsePart(const RecipeLine& line) {
    auto [name, p] = parseCall(line.value, line.where);
    p.allowOnly({"program", "volume", "pan", "reverb", "chorus", "velocity", "gate"});
    ScorePart part;
    part.name = name;
    // The word "drums" makes a percussion part, marked by program -1, which parseKey tests.
    part.program = p.text("program", "0") == "drums" ? -1 : p.integer("program", 0);
    part.volume = p.integer("volume", 100);
    part.pan = p.integer("pan", 64);
    part.reverb = p.integer("reverb", 40);
    part.chorus = p.integer("chorus", 0);
    part.velocity = p.integer("velocity", 90);
    part.gate = p.number("gate", 0.9);
    for (int v : {part.program + 1, part.volume, part.pan, part.reverb, part.chorus, part.velocity}) {
        if (v < 0 || v > 127) {
            throw BuildError(line.where.str() + ": part values are 0..127");
        }
    }
    if (part.gate <= 0 || part.gate > 1) {
        throw BuildError(line.where.str() + ": gate is between 0 and 1");
    }
    return part;
}

// Reads the notes of one part line into its list, bar by bar. Tokens: a note ("e5"), a chord
// ("c4+e4+g4"), a drum ("kick") or a rest ("r"), then optionally ":n" (an n-th note; 3, 6, 12, 24
// are triplets), "." (dotted), "~" (tied into the next note of the same key) and "*k" (k times);
// "v80" sets the velocity of the notes that follow; "|" ends a bar; "%" repeats the bar before.
// A length holds until the next one is written, across the part's lines in the section; each
// section starts with quarter notes.
class PartReader {
public:
    // The reader keeps references to its part, section, note list and bar counter, all owned by
    // readSection, which must outlive it. Velocity starts at the part's default.
    PartReader(const ScorePart& part, const ScoreSection& section, std::vector<ScoreNote>& notes, int& bars)
        : part_(part), section_(section), notes_(notes), bars_(bars), velocity_(part.velocity) {}

    // Length and velocity carry on from the part's previous line in the section.
    void read(const RecipeLine& line) {
        where_ = line.where;
        std::istringstream words(line.value);
        std::string word;
        while (words >> word) {
            if (word == "|") {
                closeBar();
            } else if (word[0] == '%') {
                repeatBar(word);
            } else if (word[0] == 'v' && word.size() > 1 && std::isdigit(static_cast<unsigned char>(word[1]))) {
                velocity_ = parseInt(word.substr(1), where_, "velocity");
                if (velocity_ < 1 || velocity_ > 127) {
                    throw BuildError(where_.str() + ": velocity is 1..127");
                }
            } else {
                readToken(word);
            }
        }
        // Closing at the line's end means a bar cannot run across lines: an unfinished bar there
        // is reported.
        closeBar();
    }

private:
    void closeBar() {
        if (inBar_ == 0) {
            return; // "|" at the end of a line, or two in a row
        }
        // Each bar must fill the meter exactly. Bars are reported counting from 1 within the
        // section.
        if (inBar_ != section_.barTicks()) {
            throw BuildError(where_.str() + ": part '" + part_.name + "', bar " + std::to_string(bars_ + 1) + " of [" +
                             section_.name + "] lasts " + std::to_string(inBar_) + " ticks, not " +
                             std::to_string(section_.barTicks()));
        }
        ++bars_;
        inBar_ = 0;
    }

    // "%" plays the previous bar again, "%*3" three times.
    void repeatBar(const std::string& word) {
        const int times = word.size() > 2 && word[1] == '*' ? parseInt(word.substr(2), where_, "repeat") : 1;
        // Allowed only at a bar line, after at least one finished bar, and with nothing but '*k'
        // after the '%'.
        if (inBar_ != 0 || bars_ == 0 || (word.size() > 1 && word[1] != '*')) {
            throw BuildError(where_.str() + ": '%' stands alone in its bar, after a bar to repeat");
        }
        const int length = section_.barTicks();
        for (int t = 0; t < times; ++t) {
            // Each pass copies the notes that start in the latest finished bar one bar later.
            // count is taken first, so copies made in this pass are not copied again. Notes that
            // started earlier and ring into the bar are not copied.
            const int from = (bars_ - 1) * length;
            const std::size_t count = notes_.size();
            for (std::size_t i = 0; i < count; ++i) {
                if (notes_[i].start >= from) {
                    ScoreNote copy = notes_[i];
                    copy.start += length;
                    notes_.push_back(copy);
                }
            }
            ++bars_;
        }
        // A tie left open before the repeat does not join the note after it.
        tied_.clear();
    }

    void readToken(std::string token) {
        int repeat = 1;
        // Suffixes come off from the end: "c4:8.~*2" gives repeat 2, then a tie, then a dotted
        // eighth, leaving "c4".
        if (const auto star = token.find('*'); star != std::string::npos) {
            repeat = parseInt(token.substr(star + 1), where_, "repeat");
            token.resize(star);
        }
        bool tie = false;
        if (!token.empty() && token.back() == '~') {
            tie = true;
            token.pop_back();
        }
        if (const auto colon = token.find(':'); colon != std::string::npos) {
            std::string d = token.substr(colon + 1);
            const bool dotted = !d.empty() && d.back() == '.';
            if (dotted) {
                d.pop_back();
            }
            const int n = parseInt(d, where_, "length");
            // The length must divide a whole note (four quarters of ticks) evenly.
            if (n <= 0 || (4 * kTicksPerQuarter) % n != 0) {
                throw BuildError(where_.str() + ": unsupported note length ':" + d + "'");
            }
            // A whole note divided by n, times 3/2 when dotted: ":4" is one quarter, ":12" a third
            // of a quarter, ":8." three quarters of a quarter.
            length_ = 4 * kTicksPerQuarter / n * (dotted ? 3 : 2) / 2;
            token.resize(colon);
        }
        std::vector<int> keys;
        // A rest has no keys but still advances time through place.
        if (token != "r") {
            std::stringstream chord(token);
            std::string name;
            while (std::getline(chord, name, '+')) {
                keys.push_back(parseKey(name));
            }
        }
        for (int i = 0; i < repeat; ++i) {
            place(keys, tie);
        }
    }

    int parseKey(const std::string& name) const {
        // Drum parts try drum names first, then note names. Other parts accept note names only.
        if (part_.program < 0) {
            if (const auto it = kDrums.find(name); it != kDrums.end()) {
                return it->second;
            }
        }
        const int key = parseNoteName(name);
        if (key < 0) {
            throw BuildError(where_.str() + ": '" + name + "' is no note" + (part_.program < 0 ? " or drum" : ""));
        }
        return key;
    }

    void place(const std::vector<int>& keys, bool tie) {
        // Start ticks count from the section's first bar, across all of the part's lines.
        const int start = bars_ * section_.barTicks() + inBar_;
        // Gate shortens the sounding note to at least one tick: a 480-tick note with gate 0.9
        // sounds for 432.
        const int sounding = std::max(1, static_cast<int>(std::lround(length_ * part_.gate)));
        std::vector<int> stillTied;
        for (int key : keys) {
            const auto open = std::find(tied_.begin(), tied_.end(), key);
            // A key still tied from the previous token extends the latest note of that key instead
            // of starting a new one. If a quarter is 480 ticks, c4:4~ then c4:4 give one note of
            // 480 + 432 = 912 ticks.
            if (open != tied_.end()) {
                // The tied note goes on: it ends where this one ends.
                for (auto it = notes_.rbegin(); it != notes_.rend(); ++it) {
                    if (it->key == key) {
                        it->length = start - it->start + (tie ? length_ : sounding);
                        break;
                    }
                }
            } else {
                // A note that ties onward keeps its full length so it meets the next one.
                // Otherwise it is gated.
                notes_.push_back({key, start, tie ? length_ : sounding, velocity_});
            }
            if (tie) {
                stillTied.push_back(key);
            }
        }
        // Keys tied here but absent from the next token simply end, keeping their full length.
        tied_ = stillTied;
        inBar_ += length_;
        if (inBar_ > section_.barTicks()) {
            closeBar(); // reports the overlong bar
        }
    }

    const ScorePart& part_;
    const ScoreSection& section_;
    std::vector<ScoreNote>& notes_;
    int& bars_;
    Location where_;
    // These are defaults only: the constructor sets velocity_ from the part, and length_ starts
    // each section at a quarter.
    int velocity_ = 90, length_ = kTicksPerQuarter, inBar_ = 0;
    // Keys whose last note was written with '~', waiting for the next token.
    std::vector<int> tied_;
};

ScoreSection readSection(const RecipeSection& recipe, const std::vector<ScorePart>& parts, int tempoUs,
                         const ScoreSection& defaults) {
    // Starts from the song's meter, which the section may override.
    ScoreSection s = defaults;
    s.name = recipe.name;
    s.tempoUs = tempoUs;
    // Sized once here, so the references that readers keep into s.notes stay valid.
    s.notes.assign(parts.size(), {});
    // Tempo and meter lines are read first, so bar lengths are settled before any part line is
    // read, wherever those lines stand in the section.
    for (const RecipeLine& line : recipe.lines) {
        if (line.key == "tempo" || line.key == "beat") {
            s.tempoUs = parseTempo(line.key, line.value, line.where);
        } else if (line.key == "meter") {
            parseMeter(line.value, line.where, s);
        }
    }
    std::vector<int> bars(parts.size(), 0);
    // One reader per part, made on that part's first line, so length and velocity carry over its
    // later lines.
    std::vector<std::optional<PartReader>> readers(parts.size());
    for (const RecipeLine& line : recipe.lines) {
        if (line.key == "tempo" || line.key == "beat" || line.key == "meter") {
            continue;
        }
        const auto part =
            std::find_if(parts.begin(), parts.end(), [&](const ScorePart& p) { return p.name == line.key; });
        if (part == parts.end()) {
            throw BuildError(line.where.str() + ": no part named '" + line.key + "'");
        }
        const auto i = static_cast<std::size_t>(part - parts.begin());
        if (!readers[i]) {
            readers[i].emplace(*part, s, s.notes[i], bars[i]);
        }
        readers[i]->read(line);
    }
    s.bars = *std::max_element(bars.begin(), bars.end());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // A part may be silent in a section, but any part with bars must have as many as the
        // longest.
        if (bars[i] != 0 && bars[i] != s.bars) {
            throw BuildError(recipe.where.str() + ": in [" + s.name + "] part '" + parts[i].name + "' has " +
                             std::to_string(bars[i]) + " bars, the longest has " + std::to_string(s.bars));
        }
        // A stable sort by start keeps chord notes in the order written.
        std::stable_sort(s.notes[i].begin(), s.notes[i].end(),
                         [](const ScoreNote& a, const ScoreNote& b) { return a.start < b.start; });
    }
    if (s.bars == 0) {
        throw BuildError(recipe.where.str() + ": [" + s.name + "] has no bars");
    }
    return s;
}

} // namespace

long long scaledMicrosToSamples(long long scaledMicros, int rate) {
    const long long denominator = 480LL * 1000000LL;
    // Rounds to the nearest sample: one second, 480000000 scaled units, at 44100 Hz gives
    // (480000000 × 44100 + 240000000) / 480000000 = 44100.
    return (scaledMicros * rate + denominator / 2) / denominator;
}

Score loadScore(const std::filesystem::path& path) {
    const RecipeFile file = RecipeFile::load(path);
    const RecipeSection& song = file.section("song");
    Score score;
    score.file = path.filename().string();
    Params p;
    p.origin = song.where;
    for (const RecipeLine& line : song.lines) {
        // Part lines are parsed as they come. Every other song line goes into Params, so allowOnly
        // can check its key.
        if (line.key == "part") {
            score.parts.push_back(parsePart(line));
        } else {
            p.set(line.key, line.value, line.where);
        }
    }
    p.allowOnly({"track", "tempo", "beat", "meter", "form", "loop", "once"});
    // There is no default track: -1 makes a missing track fail the range check.
    score.track = p.integer("track", -1);
    if (score.track < 0 || score.track > 31) {
        throw BuildError(p.where("track").str() + ": track is 0..31");
    }
    if (score.parts.empty() || score.parts.size() > 15) {
        throw BuildError(song.where.str() + ": a score has 1 to 15 parts");
    }
    ScoreSection defaults;
    // The song's meter, 4/4 when absent, becomes the default for every section.
    parseMeter(p.text("meter", "4/4"), p.where("meter"), defaults);
    if (p.has("tempo") == p.has("beat")) {
        throw BuildError(song.where.str() + ": give either tempo (beats a minute) or beat (ms a beat)");
    }
    const char* tempoKey = p.has("tempo") ? "tempo" : "beat";
    const int tempoUs = parseTempo(tempoKey, p.text(tempoKey), p.where(tempoKey));
    // Sections keep file order, and intro and body refer to them by index.
    for (const RecipeSection& recipe : file.sections()) {
        if (recipe.name != "song") {
            score.sections.push_back(readSection(recipe, score.parts, tempoUs, defaults));
        }
    }
    // The form names sections in playing order; ':' marks where the loop starts again.
    std::istringstream form(p.text("form"));
    std::string name;
    bool colon = false;
    while (form >> name) {
        if (name == ":") {
            if (colon || score.body.empty()) {
                throw BuildError(p.where("form").str() + ": one ':' after the sections before the loop");
            }
            colon = true;
            // Everything named so far moves to the intro: "a b : c d" gives intro a, b and body c,
            // d.
            score.intro.swap(score.body);
            continue;
        }
        const auto it = std::find_if(score.sections.begin(), score.sections.end(),
                                     [&](const ScoreSection& s) { return s.name == name; });
        if (it == score.sections.end()) {
            throw BuildError(p.where("form").str() + ": no section [" + name + "]");
        }
        score.body.push_back(static_cast<int>(it - score.sections.begin()));
    }
    if (score.body.empty()) {
        throw BuildError(p.where("form").str() + ": the form plays no section after the loop point");
    }
    score.once = p.text("once", "no") == "yes";
    // Without a loop setting the intro must last zero, so a form with no ':' needs no loop
    // setting.
    score.loopMs = p.integer("loop", 0);
    long long introLength = 0;
    for (int i : score.intro) {
        introLength += score.sections[static_cast<std::size_t>(i)].scaledMicros();
    }
    // The game resumes at the loop point in milliseconds, so the bars before it must last exactly that.
    if (introLength != score.loopMs * 480LL * 1000 || (score.once && colon)) {
        throw BuildError(p.where("loop").str() + ": the sections before ':' last " +
                         std::to_string(static_cast<double>(introLength) / 480000.0) + " ms but the loop point is " +
                         std::to_string(score.loopMs) + " ms (a track played once has neither)");
    }
    return score;
}
