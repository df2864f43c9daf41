#pragma once
#include "shell/bgm.h"
#include "shell/input.h"
#include "shell/sound.h"
#include "story/background.h"
#include "story/choice.h"
#include "story/event.h"
#include "story/message.h"
#include "story/transition.h"
#include "story/window.h"
#include "support/context.h"

#include "support/listening_audio.h"

namespace vesk::test {

// A context with the interface objects (input, sounds, music, message log,
// windows, choices, fades) and no window; buttons are pressed by hand.
struct InterfaceContext : BareContext {
    ListeningAudio audio;

    InterfaceContext() {
        ctx->input = std::make_unique<CInput>();
        ctx->sound = std::make_unique<CSound>(audio);
        ctx->bgm = std::make_unique<CBGM>(audio);
        ctx->event = std::make_unique<CEvent>();
        ctx->choice = std::make_unique<CChoice>();
        ctx->window = std::make_unique<CWindow>(gfx);
        ctx->message = std::make_unique<CMessage>(gfx);
        ctx->transition = std::make_unique<CTransition>();
        ctx->background = std::make_unique<CBackground>();
    }
    // One frame of the buttons: those listed are down, the rest up.
    void buttons(std::initializer_list<int> down) {
        CInput& in = *ctx->input;
        for (int i = 0; i < kButtons; ++i) {
            in.wasDown[0][i] = in.down[0][i];
            in.down[0][i] = 0;
        }
        for (int b : down) in.down[0][b] = 1;
        in.heldFrames[0] = down.size() ? in.heldFrames[0] + 1 : 0;
    }
};

} // namespace vesk::test
