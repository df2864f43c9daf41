/*
 * Builds one ranking row from the player, the current dungeon and the given end text and floor,
 * then hands it to the session's ranking, which picks the row it takes. Every text is cut to its
 * field by copyBounded, and an empty hand records the fallback text instead of a name.
 */
#include "actors/player.h"
#include "items/abilities.h"
#include "items/item_store.h"
#include "platform/sjis.h"
#include "shell/game_context.h"
#include "story/ranking.h"
#include "story/text_painter.h"
#include "world/dungeon.h"

namespace vesk {

namespace {

// The name of what a hand holds, wrapped as the detail shows it.
std::string handText(const GameContext& ctx, int slot) {
    // A negative item means the hand holds nothing.
    int item = ItemInHand(ctx, *ctx.player, slot);
    return item >= 0 ? wrapText20(ctx.items->displayName(item)) : "無し";
}

} // namespace

std::optional<int> EnterRunIntoRanking(GameContext& ctx, const std::string& endText, int floor) {
    int table = ctx.dungeon->DungeonId();
    // A negative dungeon id stands for a dungeon without a table; without a ranking object nothing
    // is entered either.
    if (table < 0 || !ctx.ranking) return std::nullopt;
    const CCharaPlayer& p = *ctx.player;
    RankingEntry e;
    e.score = ctx.dungeon->score;
    e.character = p.plCode;
    copyBounded(e.endText, sizeof e.endText, endText);
    copyBounded(e.areaName, sizeof e.areaName, ctx.dungeon->BandName());
    e.level = p.level;
    e.floor = floor;
    e.maxHp = p.maxHp;
    e.spirit = p.spirit;
    e.fullness = p.fullness;
    e.maxFullness = p.maxFullness;
    copyBounded(e.weaponText, sizeof e.weaponText, handText(ctx, p.weaponSlot));
    copyBounded(e.shieldText, sizeof e.shieldText, handText(ctx, p.shieldSlot));
    return ctx.ranking->insert(table, e);
}

} // namespace vesk
