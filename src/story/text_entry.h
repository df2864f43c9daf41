#pragma once
#include <string>
#include <string_view>

namespace vesk {

struct GameContext;
class Platform;

// What an entry takes: at most so many characters and so many bytes of
// Shift-JIS, and which characters.
struct EntryLimits {
    int characters = 0;
    int bytes = 0;
    bool singleByteOnly = false; // half-width letters, digits, signs and kana
    bool digitsOnly = false;
};

// A line of text the player types: Japanese through the desktop's input
// method, Backspace takes back a whole character, Enter confirms and Escape
// cancels. The text is kept in Shift-JIS. While one exists the platform
// gathers typing for it.
class CTextEntry {
public:
    enum State { kTyping = 0, kConfirmed = 1, kCancelled = 2 };
    // How long the line saying a character was refused stays.
    static constexpr int kNoticeFrames = 120;

    // Without a platform nothing is typed, but the entry still draws.
    CTextEntry(Platform* platform, const EntryLimits& limits, int x, int y, int w, int h);
    ~CTextEntry();
    CTextEntry(const CTextEntry&) = delete;
    CTextEntry& operator=(const CTextEntry&) = delete;

    // Takes what was typed since the last frame; Enter or Escape ends the
    // entry, and whatever was typed after it is not taken.
    void update();
    // The text from (x, y), kept inside w pixels: a longer text shows its end.
    void draw(GameContext& ctx, int x, int y, int w) const;

    State state() const { return state_; }
    const std::string& text() const { return text_; }
    int characters() const { return characters_; }
    // The line that says a typed character was refused; empty when none shows.
    std::string_view notice() const;

private:
    void type(std::string_view sjis, bool& refused);
    bool allowed(std::string_view character) const;
    void eraseLast();

    Platform* platform_;
    EntryLimits limits_;
    State state_ = kTyping;
    std::string text_;
    int characters_ = 0;
    std::string composing_;
    int noticeFrames_ = 0;
};

} // namespace vesk
