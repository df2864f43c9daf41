// vesk-dungeon: makes a custom dungeon file from a readable description, and
// checks a file the way the game does before it lists or enters one.
#include "description.h"
#include "world/custom_dungeon.h"
#include "world/custom_dungeon_check.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace vesk;
using namespace vesk::dungeon_tool;

namespace {

// Returns 2 so that misuse can be told apart from the 1 that build and check return for an
// unreadable, refused or unwritable file.
int usage() {
    std::fputs("usage: vesk-dungeon build DESCRIPTION.txt OUT.dun\n"
               "       vesk-dungeon check FILE.dun\n",
               stderr);
    return 2;
}

// Returns false only when the file cannot be opened. A read that stops early is not reported, and
// the bytes are whatever was read.
bool readFile(const char* path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // One byte past the game's limit is enough to tell a file that is too long.
    std::vector<char> buffer(CustomDungeonFile::kMaxBytes + 2);
    // Reading into a fixed buffer caps the work: a longer file arrives cut to kMaxBytes + 2 bytes,
    // which is still over the limit, so the checker refuses it.
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // gcount counts the bytes read even when the read hit end of file first, so a short file is
    // kept whole.
    bytes.assign(buffer.data(), static_cast<std::size_t>(in.gcount()));
    return true;
}

// The verdict on a file's bytes: what the game would say of it.
int check(const char* name, const std::vector<uint8_t>& bytes) {
    DunCheck c = CheckCustomDungeon(bytes);
    if (!c) {
        // A positive floor means the problem belongs to one floor, and that floor is named.
        // Otherwise the problem concerns the whole file.
        if (c.floor > 0)
            std::fprintf(stderr, "%s: floor %d: %s\n", name, c.floor, DunProblemEnglish(c.problem));
        else
            std::fprintf(stderr, "%s: %s\n", name, DunProblemEnglish(c.problem));
        return 1;
    }
    // Passing the check does not stand for being readable, so reading gets its own refusal.
    std::optional<CustomDungeonFile> f = ReadCustomDungeon(bytes);
    if (!f) return std::fprintf(stderr, "%s: the game cannot read it\n", name), 1;
    // floorCount includes the entrance, hence the minus one.
    std::printf("%s: fine: %d floors besides the entrance, %zu bytes\n", name, f->floorCount - 1, bytes.size());
    for (std::size_t i = 0; i < f->floors.size(); ++i) {
        const CustomFloor& fl = f->floors[i];
        std::printf("  floor %zu: tiles %d, %zu monster ids, %zu item ids%s%s%s\n", i + 1, fl.tileSet,
                    fl.spawnList.size(), fl.itemList.size(), fl.house ? ", house" : "", fl.theme ? ", theme" : "",
                    fl.shop ? ", shop" : "");
    }
    return 0;
}

int build(const char* descriptionPath, const char* outPath) {
    std::string text;
    if (!readFile(descriptionPath, text)) return std::fprintf(stderr, "%s: cannot be read\n", descriptionPath), 1;
    DungeonText d;
    std::vector<uint8_t> bytes;
    std::string error;
    // Both steps write into the same error string, and the || means BuildDungeonFile never runs
    // after a parse failure. So error holds the first fault only.
    if (!ParseDescription(text, d, error) || !BuildDungeonFile(d, bytes, error))
        return std::fprintf(stderr, "%s: %s\n", descriptionPath, error.c_str()), 1;
    // The built bytes go through the game's check before anything is written. A refused build
    // leaves OUT untouched, and the verdict is printed under OUT's name.
    if (check(outPath, bytes) != 0) return 1;
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing before the stream test means a failure to flush the last bytes is also reported.
    out.close();
    if (!out) return std::fprintf(stderr, "%s: cannot be written\n", outPath), 1;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "build") return build(argv[2], argv[3]);
    if (argc == 3 && std::string(argv[1]) == "check") {
        std::string raw;
        if (!readFile(argv[2], raw)) return std::fprintf(stderr, "%s: cannot be read\n", argv[2]), 1;
        // The check works on bytes, so the read text is copied into a byte vector.
        return check(argv[2], std::vector<uint8_t>(raw.begin(), raw.end()));
    }
    return usage();
}
