#pragma once
#include "platform/graphics.h"

#include <optional>
#include <string>

namespace vesk {

// A yes-or-no question in a framed box in the middle of the screen, with the
// buttons "はい" and "いいえ" side by side: left and right move between them,
// decide takes the one chosen, cancel answers no, and a click on a button
// takes that button. It draws with the game's own font, so the Japanese shows
// wherever the game's text does.
class ConfirmBox {
public:
    enum class Answer { None, Yes, No };
    enum Button { kYes = 0, kNo = 1 };

    // What was pressed this frame: each only in the frame it went down.
    struct Presses {
        bool left = false, right = false, decide = false, cancel = false;
        std::optional<std::pair<int, int>> click; // a left click on the 640 x 480 screen
    };

    // The question in Shift-JIS; `chosen` is the button chosen when it opens.
    ConfirmBox(std::string question, Button chosen);

    Answer update(const Presses& presses);
    void draw(Graphics& gfx, const Font& font) const;
    Button chosen() const { return chosen_; }

    // A button's place on the screen: left, top, width, height.
    struct Rect {
        int x, y, w, h;
        bool holds(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    };
    static Rect buttonRect(Button button);

private:
    std::string question_;
    Button chosen_;
};

} // namespace vesk
