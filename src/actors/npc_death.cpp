/*
 * Settles a monster's death: who earns it, what is dropped and removing the monster. OnDeath
 * credits the player's blow or else the last attacker, awards score, log lines and experience by
 * kind of killer, and rolls a drop helped by allies' drop skills. An ally dying in the
 * CDungeonItti dungeon kills the player too. leaveFloor comes last because it destroys the
 * monster. DropFromFloorList and DropTile serve species that drop from the floor's item list
 * instead.
 */
#include "actors/chara.h"
#include "actors/kill_award.h"
#include "actors/npc.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "items/item_store.h"
#include "shell/game_context.h"
#include "story/message.h"
#include "world/areas.h"
#include "world/dungeon.h"
#include "world/map.h"

#include <algorithm>
#include <string>

namespace vesk {

namespace {

constexpr int kScorePerKill = 10;

void say(GameContext& ctx, const char* format, auto... args) { ctx.message->pushf(MSG_PLAIN, 15, format, args...); }

// Allies that help monsters leave things behind: how many drop anything, and how many favour each category.
struct DropHelpers {
    int any = 0;
    int category[6] = {};
};

DropHelpers dropHelpers(const GameContext& ctx) {
    static constexpr int kCategorySkill[6] = {-1, SK_DROPEQUIP, SK_DROPHERB, SK_DROPROD, SK_DROPSCROLL, SK_DROPMONEY};
    DropHelpers h;
    for (const auto& npc : ctx.npcs) {
        if (!npc || !npc->isAlly) continue;
        h.any += npc->skills[SK_DROPITEM] != 0;
        for (int c = 1; c <= 5; ++c) h.category[c] += npc->skills[static_cast<std::size_t>(kCategorySkill[c])] != 0;
    }
    return h;
}

void dropItem(GameContext& ctx, const CChara& monster) {
    DropHelpers helpers = dropHelpers(ctx);
    // Each ally with SK_DROPITEM raises the base chance of one in 64. Two such allies give
    // rand(21), one in 22.
    if (ctx.rng.rand(64 / (helpers.any + 1)) != 0) return;
    int x = 0, y = 0;
    if (!DropTile(ctx, static_cast<int>(monster.x), static_cast<int>(monster.y), x, y)) return;
    int category = 0;
    for (int c = 1; c <= 5; ++c) {
        int k = helpers.category[c];
        // Categories 1 to 5 are tried in order; k allies favouring one give one chance in 5 - k.
        // If none comes up, category 0 is passed to RandomItemOfKind.
        if (k != 0 && ctx.rng.rand(5 - k) == 0) {
            category = c;
            break;
        }
    }
    int def = AbilityCount(ctx, DA_ALLITEMMONEY) > 0 ? CItem::kMoneyDef : ctx.dungeon->RandomItemOfKind(ctx, category);
    if (def < 0) return;
    int item = ctx.items->createItem(def, CItem::kRandomBonus, false, false);
    if (item >= 0) ctx.items->placeOnFloor(item, x, y);
}

} // namespace

bool DropTile(const GameContext& ctx, int x, int y, int& outX, int& outY) {
    if (ctx.items->canPlaceAt(x, y)) {
        outX = x;
        outY = y;
        return true;
    }
    // Searches only along the eight rays, at distance s in each direction and skipping off-map
    // tiles, not every tile of each ring.
    for (int s = 1; s < std::max(kMapWidth, kMapHeight); ++s) {
        for (int d = 0; d < 8; ++d) {
            int tx = x + kDirX[d] * s, ty = y + kDirY[d] * s;
            if (tx < 0 || ty < 0 || tx >= kMapWidth || ty >= kMapHeight) continue;
            if (ctx.items->canPlaceAt(tx, ty)) {
                outX = tx;
                outY = ty;
                return true;
            }
        }
    }
    return false;
}

void DropFromFloorList(GameContext& ctx, const CChara& monster, int oneIn) {
    if (ctx.rng.rand(oneIn - 1) != 0) return;
    int def = CItem::kMoneyDef;
    if (AbilityCount(ctx, DA_ALLITEMMONEY) == 0) {
        const std::vector<int>& list = ctx.dungeon->CurrentFloor().itemList;
        if (list.empty()) return;
        // Indexes the list uniformly; rand(size - 1) stays within its bounds.
        def = list[static_cast<std::size_t>(ctx.rng.rand(static_cast<int>(list.size()) - 1))];
        if (def < 0) return;
    }
    LayDropNear(ctx, monster, def);
}

void LayDropNear(GameContext& ctx, const CChara& monster, int def) {
    int x = 0, y = 0;
    if (!DropTile(ctx, static_cast<int>(monster.x), static_cast<int>(monster.y), x, y)) return;
    int item = ctx.items->createItem(def, CItem::kRandomBonus, false, false);
    if (item >= 0) ctx.items->placeOnFloor(item, x, y);
}

CChara* CCharaNpc::killerOf(GameContext& ctx, ActorRef killer) const {
    CChara* player = ctx.player.get();
    // A blow from the player credits the player; any other blow credits lastAttacker.
    return killer.get(ctx) == player ? player : lastAttacker.get(ctx);
}

void CCharaNpc::leaveFloor(GameContext& ctx) {
    for (auto& slot : ctx.npcs) {
        if (slot.get() != this) continue;
        slot.reset(); // destroys this monster: nothing may follow
        return;
    }
}

void CCharaNpc::OnDeath(GameContext& ctx, ActorRef killer, int) {
    CCharaPlayer& player = *ctx.player;
    CChara* who = killerOf(ctx, killer);
    awardKill(ctx, who);

    dropItem(ctx, *this);

    if (isAlly && dynamic_cast<CDungeonItti*>(ctx.dungeon.get())) {
        // In the dungeon of borrowed allies, losing one ends the run.
        player.lastAttacker = lastAttacker;
        WorldWatch watch(ctx);
        player.OnDeath(ctx, lastAttacker, 1);
        // If the player's death replaced the world, the slot is not cleared here.
        if (watch.replaced()) return;
    }
    leaveFloor(ctx);
}

void CCharaNpc::awardKill(GameContext& ctx, CChara* who) {
    if (who == ctx.player.get())
        AwardPlayerKill(ctx, *this);
    else if (who && who->isAlly)
        AwardAllyKill(ctx, *this, *who);
    else if (who)
        AwardLevelUpKill(ctx, *this, *who);
}

void AwardPlayerKill(GameContext& ctx, const CCharaNpc& victim) {
    CCharaPlayer& player = *ctx.player;
    // The second and third ranking dungeons score only time and what comes home.
    using Ranking = CDungeon::RankingClass;
    if (Ranking r = ctx.dungeon->Ranking(); r != Ranking::Ir2 && r != Ranking::Ir3) ctx.dungeon->score += kScorePerKill;
    say(ctx, "%sを倒した。\n%dの経験値を獲得。", victim.name, victim.expValue);
    int before = player.level;
    // The plain line is logged first; a second line follows only when the player's level changed.
    player.AddExperience(victim.expValue);
    if (player.level != before)
        say(ctx, "%sを倒した。\n%dの経験値を獲得。\n%sはレベルが上がった！", victim.name, victim.expValue, player.name);
}

void AwardAllyKill(GameContext& ctx, const CCharaNpc& victim, CChara& ally) {
    CCharaPlayer& player = *ctx.player;
    int exp = victim.expValue;
    say(ctx, "%sを倒した。\n%sは%dの経験値を獲得。", victim.name, ally.name, exp);
    int before = ally.GetLevel();
    ally.AddExperience(exp);
    if (ally.GetLevel() != before)
        say(ctx, "%sを倒した。\n%sは%dの経験値を獲得。\n%sはレベルが上がった！", victim.name, ally.name, exp,
            ally.name);
    int playerBefore = player.level;
    // The player gets half the ally's experience, rounded down.
    player.AddExperience(exp / 2);
    if (player.level != playerBefore) say(ctx, "%sはレベルが上がった！", player.name);
}

void AwardLevelUpKill(GameContext& ctx, const CCharaNpc& victim, CChara& killer) {
    say(ctx, "%sを倒した。", victim.name);
    // The name is copied before AddExperience(0), since the log line reports it both before and
    // after the level-up.
    std::string oldName = killer.name;
    killer.AddExperience(0);
    say(ctx, "%sはレベルが上がって、\n%sになった。", oldName.c_str(), killer.name);
}

} // namespace vesk
