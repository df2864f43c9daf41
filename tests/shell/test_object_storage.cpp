/*
 * Checks that ObjectStorage keeps its object at one address. emplace destroys the current object
 * and builds the new type in the same storage, so pointers and references taken earlier reach the
 * replacement. destroy leaves the storage empty.
 */
#include "actors/player.h"
#include "shell/game_context.h"
#include "shell/object_storage.h"

#include <gtest/gtest.h>

using namespace vesk;

namespace {
int destroyed = 0;
// Counts destructor runs, so the test can see that emplace destroyed the first object.
struct Counted : CCharaPlayer {
    ~Counted() override { ++destroyed; }
};
} // namespace

// Whoever holds the player keeps holding it when the character changes.
TEST(ObjectStorage, ReplacingKeepsTheAddress) {
    ObjectStorage<CCharaPlayer, kPlayerStorageSize> player;
    CCharaPlayer& first = player.emplace<Counted>();
    first.x = 3;
    CCharaPlayer* address = player.get();
    CCharaPlayer& second = player.emplace<CCharaPlayerSabel>();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(&second, address);
    EXPECT_EQ(player->plCode, PL_SABEL);
    EXPECT_EQ(player->x, 0) << "the new character starts afresh";
    player.destroy();
    EXPECT_FALSE(player);
}
