// The save point in the heroine's house, used as a player would: the player
// talks to it, says yes, and the game saved then comes back whole when the
// save is read again after the game has moved on.
//
// This file is compiled with the game's CP932 execution charset.

#include "actors/player.h"
#include "items/item_store.h"
#include "persist/saves.h"
#include "save_files.h"
#include "shell/game_context.h"
#include "story/choice.h"
#include "story/dispatcher.h"
#include "story/message.h"
#include "story/ranking.h"
#include "story/save_codes.h"
#include "support/floor_change.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace vesk;
using namespace vesk::test;

namespace {

constexpr int kSweetDrink = 100, kBox = 121, kPotLid = 2;
constexpr int kSavePointX = 40, kSavePointY = 25, kFacingUp = 6;
constexpr int kPatience = 600;

TEST(HouseSave, ASaveMadeInTheHouseComesBackWhole) {
    GameWithSaves g;
    GameContext& ctx = g.ctx();
    ctx.storyFlags[10] = 1;
    ctx.storyFlags[40] = 3;
    dispatch(ctx, DISPOSE_IN_SABEL);
    finishFloorChange(ctx);
    ASSERT_EQ(std::string(ctx.dungeon->dungeonName), "ブレンナの家");

    int drinkSlot = g.game.giveItem(kSweetDrink);
    int boxSlot = g.game.giveItem(kBox);
    int inside = ctx.items->createItem(kPotLid, 2, false, false);
    ctx.items->instance(g.game.player().inventory[static_cast<std::size_t>(boxSlot)])->slotValues[0] = inside;
    ItemInstance stored{};
    stored.inUse = 1, stored.def = kPotLid, stored.bonus = 3;
    ctx.items->storage[200] = stored;
    ctx.playSeconds = 3600, ctx.adventures = 4, ctx.deaths = 1, ctx.totalAttacks = 250, ctx.totalTurns = 900;
    RankingEntry row = CRanking::defaultEntry(0);
    row.score = 5000;
    row.character = ctx.characterIndex;
    std::strcpy(row.endText, "無事に帰還する");
    ctx.ranking->insert(0, row);
    const auto flags = ctx.storyFlags;
    const int character = ctx.characterIndex;

    // Facing the save point and striking at it is talking to it; then yes.
    g.game.put(g.game.player(), kSavePointX, kSavePointY + 1);
    g.game.player().facing = kFacingUp;
    g.game.frames(2);
    g.game.frames(2, {Z});
    for (int f = 0; f < kPatience && !g.game.logged("セーブ完了"); ++f)
        g.game.frame(f % 2 == 0 ? std::initializer_list<int>{Z} : std::initializer_list<int>{});
    ASSERT_TRUE(g.game.logged("セーブ完了"));
    ASSERT_TRUE(std::filesystem::exists(g.file(kScoreFile)));

    // The game moves on: everything the save holds changes.
    ctx.storyFlags.fill(0);
    ctx.characterIndex = PL_TESSA;
    g.game.player().dropEverything(ctx);
    ForgetStorage(ctx);
    ctx.playSeconds = ctx.adventures = ctx.deaths = ctx.totalAttacks = ctx.totalTurns = 0;
    ctx.ranking->put(0, 0, CRanking::defaultEntry(0));

    ASSERT_EQ(LoadGame(ctx), SaveRead::Applied);
    // The last flag is where the character is kept.
    for (int f = 0; f < 255; ++f)
        EXPECT_EQ(ctx.storyFlags[static_cast<std::size_t>(f)], flags[static_cast<std::size_t>(f)]) << f;
    EXPECT_EQ(ctx.characterIndex, character);
    const CItem& items = *ctx.items;
    const auto& carried = g.game.player().inventory;
    EXPECT_EQ(items.defOf(carried[static_cast<std::size_t>(drinkSlot)]), kSweetDrink);
    ASSERT_EQ(items.defOf(carried[static_cast<std::size_t>(boxSlot)]), kBox);
    int kept = items.instance(carried[static_cast<std::size_t>(boxSlot)])->slotValues[0];
    EXPECT_EQ(items.defOf(kept), kPotLid);
    EXPECT_EQ(items.instance(kept)->bonus, 2);
    EXPECT_TRUE(items.storage[200].inUse);
    EXPECT_EQ(items.storage[200].def, kPotLid);
    EXPECT_EQ(items.storage[200].bonus, 3);
    // Striking at the save point to talk to it counted an attack and a turn before the save.
    EXPECT_EQ((std::array{ctx.playSeconds, ctx.adventures, ctx.deaths, ctx.totalAttacks, ctx.totalTurns}),
              (std::array{3600, 4, 1, 251, 901}));
    EXPECT_EQ(ctx.ranking->get(0, 0).score, 5000);
    EXPECT_STREQ(ctx.ranking->get(0, 0).endText, "無事に帰還する");
}

} // namespace
