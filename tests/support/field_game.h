#pragma once
#include "platform/typing.h"
#include "shell/game_context.h"
#include "support/game_dir.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {
class CChara;
class CCharaPlayer;
class Platform;
} // namespace vesk

namespace vesk::test {

// Logical buttons by their default keys.
enum Pad { Down = 0, Left = 1, Right = 2, Up = 3, Z = 4, X = 5, C = 6, V = 7, Shift = 8, Ctrl = 9 };

// A room of 8 x 3 tiles with the player inside: room enough for a script to play.
inline const std::vector<std::string> kSmallRoom = {
    "##########", //
    "#........#", //
    "#...@....#", //
    "#........#", //
    "##########",
};

// Rooms of 7 x 5 and 9 x 5 tiles with the player in the middle, at (4, 3) and (5, 3).
inline const std::vector<std::string> kMiddleRoom7x5 = {
    "#########", //
    "#.......#", //
    "#.......#", //
    "#...@...#", //
    "#.......#", //
    "#.......#", //
    "#########",
};
inline const std::vector<std::string> kMiddleRoom9x5 = {
    "###########", //
    "#.........#", //
    "#.........#", //
    "#....@....#", //
    "#.........#", //
    "#.........#", //
    "###########",
};

// The real game without a window, standing on a floor drawn by hand: every
// frame runs the update and draw steps with the buttons the test holds down.
// Map rows: '#' wall, '.' room, ',' corridor, '>' stairs, '@' the player on
// room floor; the rows start at tile (0, 0), everything beyond them is wall.
// A floor's rooms are its blocks of room floor, each seen whole from inside as
// on a generated floor.
class FieldGame {
public:
    // Pixels: whether frames are drawn to pixels (tests that look only at the
    // game's state skip the pixel work, as `--render none` does).
    enum class Pixels { Drawn, Skipped };
    FieldGame(int character, const std::vector<std::string>& rows, uint32_t seed = 1, Pixels pixels = Pixels::Drawn);
    ~FieldGame();
    FieldGame(const FieldGame&) = delete;
    FieldGame& operator=(const FieldGame&) = delete;

    void useMap(const std::vector<std::string>& rows);
    void put(CChara& actor, int x, int y);

    // One frame with these buttons held.
    void frame(std::initializer_list<int> held = {});
    void frames(int n, std::initializer_list<int> held = {}) {
        for (int i = 0; i < n; ++i) frame(held);
    }
    // Frames without buttons until every queued action has played out.
    void settle();

    // Typing into the open text entry, taken in the next frame: UTF-8 text as
    // the keyboard and its input method give it, and the keys Enter, Escape
    // and Backspace.
    void type(std::u8string_view text);
    void press(Keystroke::Kind key);

    // Whether the message log shows or holds this text.
    bool logged(std::string_view text) const;

    GameContext& ctx() { return *ctx_; }
    CCharaPlayer& player();
    int px();
    int py();

    // A new item on the floor; its instance.
    int dropItem(int def, int x, int y, int bonusCode = 0);
    // A new item carried in the first free slot; its slot.
    int giveItem(int def, int bonusCode = 0);
    // A new item held in the weapon hand (weapon true) or the shield hand, with
    // these abilities in its slots besides its own; the counts are rebuilt at once.
    int equip(int def, bool weapon, std::initializer_list<int> abilities = {});

private:
    ScopedCurrentPath here_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<GameContext> ctx_;
};

} // namespace vesk::test
