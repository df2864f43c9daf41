/*
 * Gives each of the four ranking dungeons its shown name when it is built, and sends each one's
 * cleared last floor through one shared step. That step returns the player home, and only then
 * puts up the two-way choice of entering the score or not.
 */
#include "world/ranking_areas.h"

#include "data/codes.h"
#include "platform/sjis.h"
#include "shell/game_context.h"
#include "story/choice.h"

namespace vesk {

namespace {

// Choice code for entering the score; declining answers with DISPOSE_TYUDAN instead.
constexpr int kEnterScore = 102;

// copyBounded is handed the full size of dungeonName as its bound.
void rename(CDungeon& d, const char* name) { copyBounded(d.dungeonName, sizeof d.dungeonName, name); }

} // namespace

void OfferScoreEntry(GameContext& ctx) {
    ctx.dungeon->ReturnHome(ctx);
    // Entering the score ends the adventure either way: closing the choice declines.
    ctx.choice->offer(1, {{"スコアを登録する", kEnterScore}, {"登録しない", DISPOSE_TYUDAN}});
}

CDungeonIr1::CDungeonIr1(GameContext& ctx) : CDungeonEast(ctx) { rename(*this, "IR Phase1"); }
void CDungeonIr1::OnLastFloor(GameContext& ctx) { OfferScoreEntry(ctx); }

CDungeonIr2::CDungeonIr2(GameContext& ctx) : CDungeonSouth(ctx) { rename(*this, "IR Phase2"); }
void CDungeonIr2::OnLastFloor(GameContext& ctx) { OfferScoreEntry(ctx); }

CDungeonIr3::CDungeonIr3(GameContext& ctx) : CDungeonSouthWest(ctx) { rename(*this, "IR Phase3"); }
void CDungeonIr3::OnLastFloor(GameContext& ctx) { OfferScoreEntry(ctx); }

CDungeonIrFinal::CDungeonIrFinal(GameContext& ctx) : CDungeonWest(ctx) { rename(*this, "IR Final"); }
void CDungeonIrFinal::OnLastFloor(GameContext& ctx) { OfferScoreEntry(ctx); }

} // namespace vesk
