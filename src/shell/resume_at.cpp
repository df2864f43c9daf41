#include "shell/resume_at.h"

#include "actors/level_table.h"
#include "actors/player.h"
#include "persist/continue_image.h"
#include "shell/game_context.h"
#include "story/dispatcher.h"
#include "world/dungeon.h"

#include <array>
#include <vector>

namespace vesk {

bool ResumeAt(GameContext& ctx, int dungeon, int floor, int level) {
    // By the continue file's numbers of the dungeons.
    static constexpr std::array kEntries = {-1,          kEnterEast, kEnterSouth, kEnterSouthWest, kEnterWest,
                                            kEnterNorth, kEnterItti, kEnterSiren, kEnterMotto};
    if (dungeon < 1 || dungeon >= static_cast<int>(kEntries.size()) || floor < 1 || level < 1) return false;
    dispatch(ctx, kEntries[static_cast<std::size_t>(dungeon)]);
    CCharaPlayer& p = *ctx.player;
    while (p.level < level && p.level < kMaxLevel) p.LevelUp();
    ctx.dungeon->floorNumber = floor;
    std::vector<uint8_t> image = BuildContinueImage(ctx);
    return ResumeContinueImage(ctx, image);
}

} // namespace vesk
