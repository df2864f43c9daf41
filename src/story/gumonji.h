#pragma once
#include "platform/graphics.h"

#include <array>
#include <string>
#include <string_view>

namespace vesk {

struct GameContext;

// One monster as the encyclopedia describes it: a line of the monster table
// with its description.
struct EncyclopediaEntry {
    char name[20] = {}; // at most 19 bytes
    int hp = 0, attack = 0, defence = 0, exp = 0, speed = 0, actions = 0;
    int element = 0, season = 0, light = 0, race = 0;
    char text[96] = {}; // at most 95 bytes
};

// The monster encyclopedia, a book: the cover with the play statistics, 96
// pages of two monsters each, and a closing picture. It exists only while it
// is open.
class CGumonji {
public:
    static constexpr int kEntries = 256;
    static constexpr int kLastPage = 97;

    explicit CGumonji(Graphics* gfx);
    virtual ~CGumonji() = default;

    // Opens the book at its cover, its table read from the monster file.
    static void open(GameContext& ctx);
    // Fills the table from the monster file's text; lines past the table, and
    // a missing file, leave entries blank.
    void loadTable(std::string_view text);

    void update(GameContext& ctx);
    void draw(GameContext& ctx);

    // The record shown on a page's left (side 0) or right (side 1), and its heading.
    static int recordOn(int at, int side) { return 2 * at + side; }
    std::string heading(int at, int side) const;
    // The cover's figures: play time, adventures, deaths, attacks and turns.
    static std::string statisticsText(const GameContext& ctx);

    Image cover, page, lastPage;
    int pageNo = 0;
    Font bookFont;
    std::array<EncyclopediaEntry, kEntries> entries{};
};

// The frame's step while the book is open; closing it deletes the book.
void UpdateEncyclopedia(GameContext& ctx);

} // namespace vesk
