#pragma once
#include "platform/graphics.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vesk {

// One row of a local ranking table: the score and how the run stood when it ended.
struct RankingEntry {
    int score = 0;
    int character = 16;
    char endText[64] = {};  // how the run ended ("無事に帰還する", "%sに倒される", ...)
    char areaName[32] = {}; // band name of the floor where it ended
    int level = 1, floor = 1, maxHp = 15, spirit = 50, fullness = 100, maxFullness = 100;
    char weaponText[161] = {}; // the equipped weapon's name wrapped for the detail, or "無し"
    char shieldText[161] = {};
};

struct GameContext;

// The local ranking: a top-ten table for each ranked dungeon, kept for the whole
// session and saved with the game, and the screen that shows them.
class CRanking {
public:
    static constexpr int kTables = 20, kRows = 10;
    // The table that shows the internet ranking instead of a local one.
    static constexpr int kInternetTable = 13;

    // With graphics, loads the screen's background.
    explicit CRanking(Graphics* gfx = nullptr);
    virtual ~CRanking() = default;

    // Enters a finished run into a table; the row it takes, or none when the
    // score is below the table's last row. A tie goes above the older entry.
    std::optional<int> insert(int table, const RankingEntry& entry);

    // A row read or written in place (saving and loading); out-of-range rows read
    // as a default row and are not written.
    RankingEntry get(int table, int row) const;
    void put(int table, int row, const RankingEntry& entry);

    // The row every table starts with.
    static RankingEntry defaultEntry(int table);

    // The screen: entering it fetches the internet ranking; the caller then sets the mode.
    void enterScreen(GameContext& ctx);
    void update(GameContext& ctx);
    void draw(GameContext& ctx);

    std::array<std::array<RankingEntry, kRows>, kTables> tables;

    Image background;
    int tableNo = 0, row = 0;
    bool detailOpen = false;
    // The internet ranking: its phase (0 while none runs) and its ten rows;
    // netUnread when the host could not be asked or its answer not be read.
    int netPhase = 0;
    bool netUnread = false;
    std::array<std::array<char, 16>, kRows> netNames{};
    std::array<int, kRows> netScores{};
};

// The short name of a playable character (PL_ code 0..16) as the ranking shows
// it; an unknown code has none.
const char* CharacterDisplayName(int plCode);

// Enters the run that ends now into its dungeon's table: the score, the player
// as it stands, where it ended and how. The row it took, or none (a dungeon
// without a table, or a score below the table's last row).
std::optional<int> EnterRunIntoRanking(GameContext& ctx, const std::string& endText, int floor);

} // namespace vesk
