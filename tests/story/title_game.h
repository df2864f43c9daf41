#pragma once
#include "persist/saves.h"
#include "platform/platform.h"
#include "shell/game_context.h"
#include "story/title.h"
#include "story/title_codes.h"
#include "support/field_game.h"
#include "support/game_root.h"

#include <gtest/gtest.h>

#include <string>

namespace vesk::test {

// The real game headless in a working folder of its own (so that its save is
// the test's alone), standing on the title screen.
struct TitleGame {
    FieldGame game{PL_SABEL, kSmallRoom};
    LinkedGameRoot root;
    ScopedCurrentPath here{root.path()};

    explicit TitleGame(const std::string& name) : root("title-" + name) {}

    GameContext& ctx() { return game.ctx(); }
    CTitle& title() { return *game.ctx().title; }

    // A save whose story has begun (or not), written as the game writes it.
    void writeSave(bool begun) {
        ctx().storyFlags[1] = begun ? 1 : 0;
        ASSERT_TRUE(SaveGame(ctx()));
    }
    void enter() { EnterTitle(ctx()); }
    // Past the frames in which the title takes no input.
    void enterAndWait() {
        enter();
        game.frames(CTitle::kQuietFrames + 1);
    }
    // A fresh press: down for a frame, then up for one.
    void press(int button) {
        game.frame({button});
        game.frame();
    }
    void pad(uint32_t bits) {
        ctx().platform->setScriptedPad(bits);
        game.frame();
    }
};

} // namespace vesk::test
