#pragma once

namespace vesk {

struct GameContext;

// Makes every subsystem object in the fixed start-up order (the platform
// must be up: pictures and sounds are loaded here).
void createSubsystems(GameContext& ctx);
void createFonts(GameContext& ctx);

} // namespace vesk
