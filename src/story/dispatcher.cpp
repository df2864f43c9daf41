#include "story/dispatcher.h"

#include "shell/game_context.h"

namespace vesk {

void dispatch(GameContext& ctx, int code) {
    switch (code) {
    default:
        // The actions arrive with the screens and areas that offer them;
        // nothing can choose one yet.
        (void)ctx;
        break;
    }
}

} // namespace vesk
