#include "actors/chara.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "items/item_store.h"
#include "items/item_use.h"
#include "online/posting.h"
#include "online/ranking_bonus.h"
#include "persist/run_record.h"
#include "shell/bgm.h"
#include "shell/game_context.h"
#include "shell/input.h"
#include "story/end_text.h"
#include "story/message.h"
#include "story/ranking.h"
#include "turn/turn.h"
#include "world/areas.h"
#include "world/dungeon.h"
#include "world/weather.h"

#include <cstdio>

namespace vesk {

namespace {
constexpr int kReviveHerbRow = 412, kSpentHerbRow = 400;
// The three charms that take a fatal blow in the bearer's place.
constexpr int kStandInShieldRow = 80, kPaperDollRow = 389, kCursedDollRow = 371;
constexpr int kDefeatFrames = 360, kSummaryFrom = 300, kSkippableBelow = 240;
constexpr int kButtonZ = 4;
constexpr int kHomeMusic = 12;
} // namespace

bool CCharaPlayer::reviveWithHerb(GameContext& ctx) {
    int herbs = 0, last = -1;
    for (int i = 0; i < kInventorySlots; ++i)
        if (ctx.items->defOf(inventory[i]) == kReviveHerbRow) ++herbs, last = i;
    if (herbs != 1 && !(herbs == 2 && count(DA_EVERLIFE2) > 0)) return false;
    ctx.items->freeInstance(inventory[last]);
    inventory[last] = ctx.items->createItem(kSpentHerbRow, CItem::kRandomBonus, false, false);
    hp = maxHp;
    ctx.message->pushf(MSG_PLAIN, 15, "%sは力尽きたが、\n永寿草で復活した！", name);
    ctx.dungeon->score -= RevivalCost(ctx);
    return true;
}

bool CCharaPlayer::reviveWithSpell(GameContext& ctx) {
    int found = 0, slot = -1;
    for (int i = 0; i < kInventorySlots; ++i) {
        int def = ctx.items->defOf(inventory[i]);
        if (def == kStandInShieldRow || def == kPaperDollRow || def == kCursedDollRow) ++found, slot = i;
    }
    if (found != 1) return false;
    int def = ctx.items->defOf(inventory[slot]);
    if (shieldSlot == slot) {
        shieldSlot = -1;
        defence = defenceBonus = 0;
    }
    ctx.items->freeInstance(inventory[slot]);
    inventory[slot] = ctx.items->createItem(kSpentHerbRow, CItem::kRandomBonus, false, false);
    hp = 1;
    ctx.message->pushf(MSG_PLAIN, 15, "%sは力尽きたが、\nスペルの効果で復活した！", name);
    ctx.dungeon->score -= RevivalCost(ctx);
    if (def == kCursedDollRow)
        for (auto& npc : ctx.npcs) {
            if (!npc) continue;
            npc->SetCondition(COND_CHAOS, 9999);
            npc->SetHp(1);
        }
    return true;
}

void CCharaPlayer::OnDeath(GameContext& ctx, ActorRef cause, int revivalAllowed) {
    // A fall already under way keeps its cause; the turn engine asks again while hit points stay at 0.
    if (homeCountdown > 0) return;
    killer = cause.isActor() || cause.causeCode() != 0 ? cause : lastAttacker;
    // One character can never be revived.
    if (plCode != PL_SORREL && revivalAllowed && (reviveWithHerb(ctx) || reviveWithSpell(ctx))) return;
    PostDefeat(ctx);
    ctx.message->pushf(MSG_PLAIN, 15, "%sは力尽きた。", name);
    ++ctx.deaths;
    homeCountdown = kDefeatFrames;
    // The fall still counts the floors reached and what was carried.
    AddFallScore(ctx);
    rankPosition = -1;
}

void CCharaPlayer::defeatCountdown(GameContext& ctx) {
    --homeCountdown;
    // The log makes way for the summary as it fades in.
    if (homeCountdown == kSummaryFrom - 1) ctx.message->clear();
    // As the summary begins, the run takes its place in the dungeon's table.
    if (homeCountdown == kSummaryFrom)
        rankPosition = EnterRunIntoRanking(ctx, EndText(ctx, killer), ctx.dungeon->floorNumber).value_or(-1);
    const CInput& in = *ctx.input;
    if (homeCountdown < kSkippableBelow && in.down[0][kButtonZ] && !in.wasDown[0][kButtonZ]) homeCountdown = 0;
    if (homeCountdown > 0) return;
    FinishRunRecord(ctx);
    for (int i = 0; i < 3; ++i) ctx.npcs[i].reset();
    if (ctx.weather) ctx.weather->Clear();
    dropEverything(ctx);
    // Replaces this object: nothing below may touch it.
    rebuildCharacter(ctx);
    if (ctx.storyFlags[10] == 1)
        EnterArea<CDungeonTsuga>(ctx, false);
    else
        EnterArea<CDungeonSabel>(ctx, false);
    ctx.bgm->play(kHomeMusic);
}

void CCharaPlayer::useRandomItem(GameContext& ctx) {
    int n = carriedCount();
    if (n == 0) return; // empty hands: nothing happens, the player acts as usual
    bool anyUsable = false;
    for (int i = 0; i < n; ++i)
        if (ctx.items->definition(ctx.items->defOf(inventory[i])).kind != ITEM_BOX) anyUsable = true;
    if (!anyUsable) {
        // Carrying nothing but boxes, the turn passes with nothing used.
        ++actionsDone;
        UpdateSight(ctx);
        AdvancePhase(ctx, *ctx.turn);
        return;
    }
    int slot;
    do slot = ctx.rng.rand(n - 1);
    while (ctx.items->definition(ctx.items->defOf(inventory[slot])).kind == ITEM_BOX);
    UseItem(ctx, slot, true);
}

} // namespace vesk
