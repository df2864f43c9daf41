/*
 * Turns a plain-text dungeon description into the binary dungeon file in two calls.
 * ParseDescription reads "key = value" lines. Keys before the first "floor" line set the dungeon's
 * title, author, comment, difficulty and known-item flags, and each "floor" line opens a new floor
 * that takes the keys after it. BuildDungeonFile then writes a zero-filled 258-byte header with
 * the Shift-JIS text fields and packed flags, followed by one variable-length record per floor.
 * Both return false and fill an error string on failure.
 */
#include "description.h"

#include "platform/text_codec.h"

#include <charconv>
#include <cstring>
#include <sstream>

namespace vesk::dungeon_tool {

namespace {

// The header's floor count is one byte holding this plus the entrance, so at most 100.
constexpr int kMaxFloors = 99; // besides the entrance
constexpr int kTileSets = 28;  // the map sheet holds sets 0 to 27
constexpr int kNothing = -1, kLastId = 127;
// Each list ends with 0xFF then this byte; 0xFF is how -1 is written.
constexpr int kSpawnEnd = 2, kItemEnd = 0; // the second bytes of the lists' end marks
// The magic takes bytes 0 to 7. The title field starts at 8, the author at 24 and the comment at
// 40, up to the floor count at byte 200 and the flag byte at 201.
constexpr std::size_t kHeaderBytes = 258, kNameBytes = 16, kCommentBytes = 160;
constexpr const char* kDifficulties[] = {"easy", "normal", "hard", "lunatic"};

std::string trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool number(const std::string& s, int& v) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole string must be a number: "12a" and "" are both refused.
    return ec == std::errc() && end == s.data() + s.size();
}

bool yesNo(const std::string& s, bool& v) {
    std::string w = lower(s);
    // Matching ignores case, and v is set only when a word matches.
    if (w == "yes" || w == "known" || w == "1") return v = true, true;
    if (w == "no" || w == "unknown" || w == "0") return v = false, true;
    return false;
}

// Ids separated by spaces. -1 followed by the list's end byte would read as the
// list's end mark in the file, so that pair is refused.
bool idList(const std::string& s, int endByte, std::vector<int>& ids, std::string& why) {
    std::istringstream in(s);
    std::string word;
    while (in >> word) {
        int id = 0;
        if (!number(word, id) || id < kNothing || id > kLastId)
            return why = "ids are 0 to 127 (-1 for nothing), separated by spaces", false;
        // For example "-1 2" in a monster list, or "-1 0" in an item list, is refused.
        if (!ids.empty() && ids.back() == kNothing && id == endByte)
            return why = "-1 followed by " + std::to_string(endByte) + " would end the list early", false;
        ids.push_back(id);
    }
    return true;
}

// The header is zero-filled, so shorter text is padded with zeros. Text of exactly limit bytes
// fills the field with no zero after it.
bool putText(const std::string& utf8, std::size_t limit, const char* what, uint8_t* field, std::string& error) {
    TextCodec codec;
    std::optional<std::string> sjis = codec.toSjisExact(utf8);
    if (!sjis) return error = std::string(what) + " has a character Shift-JIS cannot hold", false;
    if (sjis->size() > limit)
        return error = std::string(what) + " takes " + std::to_string(sjis->size()) + " bytes in Shift-JIS; at most " +
                       std::to_string(limit) + " fit",
               false;
    std::memcpy(field, sjis->data(), sjis->size());
    return true;
}

} // namespace

bool ParseDescription(const std::string& text, DungeonText& out, std::string& error) {
    // Reset first, so nothing from an earlier parse leaks into this one.
    out = DungeonText{};
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Null until the first floor line; it decides whether a key is read as a dungeon key or a
    // floor key.
    FloorText* floor = nullptr;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        // "floor" may carry any trailing words, as in "floor 3"; they are ignored.
        if (lower(line) == "floor" || lower(line).rfind("floor ", 0) == 0) {
            // Checked before adding, so the 99th floor is accepted and the 100th refused.
            if (out.floors.size() == kMaxFloors) return fail("a dungeon has at most 99 floors besides its entrance");
            out.floors.emplace_back();
            // Taken afresh after each emplace_back, since growing the vector can move earlier
            // floors.
            floor = &out.floors.back();
            continue;
        }
        std::size_t eq = line.find('=');
        if (eq == std::string::npos) return fail("expected \"key = value\" or \"floor\"");
        // Keys match in any case, but the value keeps its case for the text fields.
        std::string key = lower(trim(line.substr(0, eq))), value = trim(line.substr(eq + 1));
        bool flag = false;
        int n = 0;
        if (!floor) {
            if (key == "title") {
                out.title = value;
            } else if (key == "author") {
                out.author = value;
            } else if (key == "comment") {
                // Repeated comment lines are joined with newlines.
                out.comment += (out.comment.empty() ? "" : "\n") + value;
            } else if (key == "difficulty") {
                bool found = false;
                // Accepts a name in any case or its index: "Hard" and "2" both give 2.
                for (int k = 0; k < 4; ++k)
                    if (lower(value) == kDifficulties[k] || value == std::to_string(k))
                        out.difficulty = k, found = true;
                if (!found) return fail("difficulty is Easy, Normal, Hard or Lunatic");
            } else if (key == "herbs" || key == "grimoires" || key == "rods" || key == "carry-in") {
                if (!yesNo(value, flag)) return fail(key + " is yes or no (known or unknown)");
                (key == "herbs"       ? out.herbsKnown
                 : key == "grimoires" ? out.grimoiresKnown
                 : key == "rods"      ? out.rodsKnown
                                      : out.carryIn) = flag;
            } else {
                return fail("unknown key \"" + key + "\" before the first floor");
            }
            continue;
        }
        if (key == "tiles") {
            if (!number(value, n) || n < 0 || n >= kTileSets) return fail("tiles is a tile set from 0 to 27");
            floor->tileSet = n;
        } else if (key == "house" || key == "theme" || key == "shop") {
            if (!yesNo(value, flag)) return fail(key + " is yes or no");
            (key == "house" ? floor->house : key == "theme" ? floor->theme : floor->shop) = flag;
        } else if (key == "monsters" || key == "items") {
            std::string why;
            bool monsters = key == "monsters";
            // Monster lists end with byte 2 and item lists with 0. A repeated key appends to the
            // floor's existing list.
            if (!idList(value, monsters ? kSpawnEnd : kItemEnd, monsters ? floor->monsters : floor->items, why))
                return fail(key + ": " + why);
        } else {
            return fail("unknown key \"" + key + "\" in a floor");
        }
    }
    // Reported with the last line's number, since the whole text has been read by then.
    if (out.floors.empty()) return fail("a dungeon needs at least one floor besides its entrance");
    return true;
}

bool BuildDungeonFile(const DungeonText& d, std::vector<uint8_t>& out, std::string& error) {
    out.assign(kHeaderBytes, 0);
    std::memcpy(out.data(), "qel02cds", 8);
    if (!putText(d.title, kNameBytes, "the title", out.data() + 8, error) ||
        !putText(d.author, kNameBytes, "the author", out.data() + 24, error) ||
        !putText(d.comment, kCommentBytes, "the comment", out.data() + 40, error))
        return false;
    // The count includes the entrance: three floors write 4.
    out[200] = static_cast<uint8_t>(d.floors.size() + 1);
    // For example, herbs known on Hard gives 0x80 | (2 << 2) = 0x88.
    out[201] = static_cast<uint8_t>((d.herbsKnown ? 0x80 : 0) | (d.grimoiresKnown ? 0x40 : 0) |
                                    (d.rodsKnown ? 0x20 : 0) | (d.carryIn ? 0x10 : 0) | ((d.difficulty & 3) << 2));
    for (const FloorText& f : d.floors) {
        // Each floor record is its tile set byte, a flag byte and two zero bytes. After them come
        // the monster ids with FF 02 and the item ids with FF 00; -1 ids are cast to 0xFF.
        out.push_back(static_cast<uint8_t>(f.tileSet));
        out.push_back(static_cast<uint8_t>((f.house ? 0x80 : 0) | (f.theme ? 0x40 : 0) | (f.shop ? 0x20 : 0)));
        out.push_back(0);
        out.push_back(0);
        for (int id : f.monsters) out.push_back(static_cast<uint8_t>(id));
        out.insert(out.end(), {0xFF, 0x02});
        for (int id : f.items) out.push_back(static_cast<uint8_t>(id));
        out.insert(out.end(), {0xFF, 0x00});
    }
    return true;
}

} // namespace vesk::dungeon_tool
