/*
 * Builds a suspended run in memory and resumes it: the chosen dungeon's entry is dispatched, the
 * player is levelled and given items, and the floor is set. The continue image made from that
 * state is then loaded back.
 */
#include "shell/resume_at.h"

#include "actors/level_table.h"
#include "actors/player.h"
#include "items/item_store.h"
#include "persist/continue_image.h"
#include "shell/game_context.h"
#include "story/dispatcher.h"
#include "world/dungeon.h"

#include <array>
#include <vector>

namespace vesk {

// An unknown row stops with false and leaves the items already placed; a full inventory or a
// failed creation ends the loop with true.
bool CarryItems(GameContext& ctx, const std::vector<int>& carry) {
    CCharaPlayer& p = *ctx.player;
    for (int def : carry) {
        if (!ctx.items->isDefined(def)) return false;
        int slot = p.firstFreeSlot();
        if (slot < 0) break;
        int item = ctx.items->createItem(def, 0, false, false);
        if (item < 0) break;
        p.inventory[static_cast<std::size_t>(slot)] = item;
    }
    return true;
}

bool ResumeAt(GameContext& ctx, int dungeon, int floor, int level, int character, const std::vector<int>& carry) {
    // By the continue file's numbers of the dungeons.
    static constexpr std::array kEntries = {-1,          kEnterEast, kEnterSouth, kEnterSouthWest, kEnterWest,
                                            kEnterNorth, kEnterItti, kEnterSiren, kEnterMotto};
    // Index 0 of the table is never used: with nine entries, dungeon must be 1 to 8.
    if (dungeon < 1 || dungeon >= static_cast<int>(kEntries.size()) || floor < 1 || level < 1) return false;
    // Entering a dungeon makes the run's character anew, with what it starts with.
    if (character >= 0) ctx.characterIndex = character;
    dispatch(ctx, kEntries[static_cast<std::size_t>(dungeon)]);
    CCharaPlayer& p = *ctx.player;
    while (p.level < level && p.level < kMaxLevel) p.LevelUp();
    if (!CarryItems(ctx, carry)) return false;
    ctx.dungeon->floorNumber = floor;
    std::vector<uint8_t> image = BuildContinueImage(ctx);
    return ResumeContinueImage(ctx, image);
}

} // namespace vesk
