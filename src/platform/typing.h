#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

class TextCodec;

// One thing done at the keyboard while a text entry is open: characters
// typed (already turned into Shift-JIS), or one of the entry's own keys.
struct Keystroke {
    enum class Kind { Text, Erase, Confirm, Cancel };
    Kind kind = Kind::Text;
    std::string text;        // Text: what was typed, in Shift-JIS, less what Shift-JIS cannot hold
    bool unwritable = false; // Text: some typed characters have no Shift-JIS form and were left out
};

// What was typed since it was last taken, in order, and the input method's
// text still being composed (Shift-JIS; shown, not yet typed).
struct Typing {
    std::vector<Keystroke> strokes;
    std::string composing;
};

// Gathers typing while it is on, whether it comes from the desktop's
// keyboard and input method or from a script. Texts arrive as UTF-8 and are
// turned into Shift-JIS character by character, so that one character
// Shift-JIS cannot hold does not take its neighbours with it.
class TypingQueue {
public:
    explicit TypingQueue(TextCodec& codec) : codec_(codec) {}

    void start();
    void stop();
    bool on() const { return on_; }

    void type(std::string_view utf8);
    // The entry's keys belong to the input method while it composes.
    void press(Keystroke::Kind key);
    void compose(std::string_view utf8);
    bool composing() const { return !composingUtf8_.empty(); }

    Typing take();

private:
    TextCodec& codec_;
    bool on_ = false;
    std::vector<Keystroke> strokes_;
    std::string composingUtf8_;
};

} // namespace vesk
