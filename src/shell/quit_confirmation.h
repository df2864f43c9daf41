#pragma once
#include "shell/confirm_box.h"
#include "shell/confirm_keys.h"

#include <optional>

namespace vesk {

struct GameContext;

// Escape asks "ゲームを終了しますか？" over the frame, so that a player in full
// screen can always leave. It stands outside the game: while it is open the
// game's update and draw do not run (no frame of buttons is recorded, nothing
// random is drawn), and answering no goes on exactly where the game was.
class QuitConfirmation {
public:
    enum class Step {
        Play, // the game runs this frame
        Wait, // the question is open, or its answer's key is still held
        Quit, // yes: leave as closing the window does
    };

    // Once a frame before the game's update. `mayOpen` is false where Escape
    // has another job or nobody could answer (a text entry is open, a replay is checked).
    Step step(GameContext& ctx, bool mayOpen);
    bool open() const { return box_.has_value(); }

private:
    void openBox(GameContext& ctx);

    std::optional<ConfirmBox> box_;
    std::optional<ConfirmKeys> keys_; // kept after a no until its keys are let go
    bool escapeWasDown_ = false;
};

} // namespace vesk
