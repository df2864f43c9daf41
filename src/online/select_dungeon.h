#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vesk {

struct OnlineSettings;

struct GameContext;

// The custom dungeon selection screen: a list of the ".dun" files in the
// "custum" folder, or of the dungeons published on the ranking host, ten to a
// page; choosing one starts a run in it.
class CSelectDungeon {
public:
    static constexpr int kMaxEntries = 256;
    static constexpr int kRows = 10;
    static constexpr std::size_t kLocationBytes = 256, kNameBytes = 16, kCommentBytes = 160;
    static constexpr std::size_t kListBytes = 64 * 1024; // the published list and a downloaded file
    static constexpr int kMaxEntryNumber = 99'999'999;

    struct Entry {
        std::string location;               // "custum\\name.dun", or the file's address on the ranking host
        int entryNumber = -1;               // the published dungeon's number; -1 for a file here
        std::string title, author, comment; // Shift-JIS, at most 16, 16 and 160 bytes
        int floors = 0;                     // counting the entrance floor
        bool herbsKnown = false, grimoiresKnown = false, rodsKnown = false, carryIn = false;
        int difficulty = 0; // 0 Easy .. 3 Lunatic
    };

    virtual ~CSelectDungeon() = default;

    // Page and row back to the top, and the list built anew from the folder or the net.
    void open(GameContext& ctx, bool fromNet);
    void update(GameContext& ctx);
    void draw(GameContext& ctx);

    // Fills the list from the published text; lines that break its rules are
    // left out. Each entry's file is on the ranking host the settings name.
    void readPublishedList(const OnlineSettings& online, std::string_view text);

    int page = 0, row = 0; // row 0..9 within the page
    int count = 0;
    std::array<Entry, kMaxEntries> entries{};

private:
    void listFiles(GameContext& ctx);
    void listNet(GameContext& ctx);
    void decide(GameContext& ctx, const Entry& e);
    int selected() const { return page * kRows + row; }
};

} // namespace vesk
