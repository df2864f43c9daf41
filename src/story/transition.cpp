#include "story/transition.h"

#include "shell/game_context.h"

#include <algorithm>

namespace vesk {

int CTransition::alpha() const {
    // A fade of no length has already ended: covered after a fade-out, clear after a fade-in.
    if (total <= 0) return fadingOut ? 256 : 0;
    double step = 256.0 / total;
    double a = fadingOut ? 256.0 - step * counter : step * counter;
    return static_cast<int>(a);
}

void CTransition::draw(GameContext& ctx) const {
    if (colourKind == 0) return;
    Graphics& gfx = *ctx.gfx;
    gfx.setBlend(BlendMode::Alpha, std::clamp(alpha(), 0, 255));
    gfx.box(0, 0, 480, 480, colourKind == 1 ? rgb(0, 0, 0) : rgb(255, 255, 255), true);
    gfx.setBlend(BlendMode::None, 255);
}

} // namespace vesk
