#pragma once
#include "platform/graphics.h"

#include <array>
#include <deque>
#include <string>
#include <string_view>

namespace vesk {

struct GameContext;

enum MessageKind : int { MSG_PLAIN = 0, MSG_WAITKEY = 1, MSG_TIMED = 2 };

struct MessageEntry {
    char text[164] = {};
    int kind = MSG_PLAIN;
    int param = 0;
};

// The message log: queued messages shown one at a time at the bottom of the
// play area, a four-line history, and the two speaker portraits of
// conversations. Messages that wait (for the decide button or for a time)
// hold the game and pace the event scripts.
class CMessage {
public:
    static constexpr int kPlainFrames = 180;
    static constexpr int kHistoryLines = 4;
    static constexpr int kHistoryBytes = 161;
    static constexpr int kPortraitGroups = 22;

    // Names the portrait sheets; each is read when its portrait first shows (see draw()).
    explicit CMessage(Graphics& gfx);
    virtual ~CMessage() = default;

    void push(std::string_view text, int kind, int param);
    // push() of a printf-style text, cut to what one message holds.
    void pushf(int kind, int param, const char* format, ...) __attribute__((format(printf, 4, 5)));
    void clear();
    void setSpeaker(int side) { leftSpeaks = side == 0; }
    void update(GameContext& ctx);
    void draw(GameContext& ctx);
    void drawHistory(GameContext& ctx);
    // A waiting message holds the game while it shows.
    bool holdsGame() const { return showing && pendingWaits > 0; }

    std::deque<MessageEntry> queue;
    MessageEntry current;
    bool showing = false;
    std::array<std::array<char, kHistoryBytes>, kHistoryLines> history{};
    int timer = 0;
    int portraitLeft = -1, portraitRight = -1;
    bool leftSpeaks = true;
    int pendingWaits = 0;

private:
    // A portrait group's sheet: vesk\cutin_<name>.tga, cells of 320 x 480 two across. Sheets are
    // large, so only those of the portraits shown are kept: one is read when its group comes on and
    // let go when neither side shows it. A group without a sheet draws nothing.
    struct PortraitSheet {
        std::string file; // empty: no code names the group
        int cells = 0;
        bool held = false; // read, or found missing, while shown
    };
    static constexpr int kCellsAGroup = 8;

    const Image* portrait(int code) const;
    void holdShownSheets(Graphics& gfx);
    static void hold(Graphics& gfx, PortraitSheet& sheet, Image* cells, int room, bool shown);

    std::array<PortraitSheet, kPortraitGroups> sheets;
    PortraitSheet specialSheet; // group 25, CI_UNKNOWN
    std::array<std::array<Image, kCellsAGroup>, kPortraitGroups> portraitImages;
    Image portraitSpecial;
};

} // namespace vesk
