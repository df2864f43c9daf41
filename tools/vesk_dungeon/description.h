#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vesk::dungeon_tool {

// A dungeon as its author writes it down, before it becomes the bytes of a ".dun" file.
struct FloorText {
    int tileSet = 0;
    bool house = false, theme = false, shop = false;
    std::vector<int> monsters, items;
};

struct DungeonText {
    std::string title, author, comment; // UTF-8 as written
    int difficulty = 0;
    bool herbsKnown = false, grimoiresKnown = false, rodsKnown = false, carryIn = false;
    std::vector<FloorText> floors; // floors 1 onward; floor 0 is the entrance every dungeon has
};

// Reads a description; on a fault, error holds "line N: what is wrong".
bool ParseDescription(const std::string& text, DungeonText& out, std::string& error);

// The file's bytes; on a fault (a text that does not fit or has no Shift-JIS form), error says which.
bool BuildDungeonFile(const DungeonText& d, std::vector<uint8_t>& out, std::string& error);

} // namespace vesk::dungeon_tool
