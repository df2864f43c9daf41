#include "story/title_codes.h"

#include "actors/player.h"
#include "data/codes.h"
#include "items/item_store.h"
#include "persist/saves.h"
#include "shell/bgm.h"
#include "shell/game_context.h"
#include "story/choice.h"
#include "story/dispatcher.h"
#include "story/ending.h"
#include "story/message.h"
#include "story/save_codes.h"
#include "story/title.h"
#include "world/areas.h"
#include "world/dungeon.h"

namespace vesk {

namespace {

constexpr int kGameBegunFlag = 1, kVillageOpenFlag = 10, kStoryEndedFlag = 16, kAfterStoryFlag = 20;
// A deleted save keeps this character, as a fresh save always has.
constexpr int kDeletedSaveCharacter = 5;

// Continuing goes home: to the house until the village is open, and once
// after the story's end for what follows it; otherwise to the village.
void continueSavedGame(GameContext& ctx) {
    const auto& flag = ctx.storyFlags;
    bool toHouse = flag[kVillageOpenFlag] == 0 || (flag[kStoryEndedFlag] == 1 && flag[kAfterStoryFlag] == 0);
    dispatch(ctx, toHouse ? DISPOSE_IN_SABEL : DISPOSE_IN_TSUGA);
    ctx.mode = MODE_FIELD;
}

// The save is written over by a game not yet begun.
void deleteSave(GameContext& ctx) {
    ctx.monsterMet.fill(0);
    ctx.storyFlags.fill(0);
    ctx.playSeconds = ctx.totalAttacks = ctx.adventures = ctx.deaths = ctx.totalTurns = 0;
    ForgetStorage(ctx);
    ctx.player->dropEverything(ctx);
    ctx.characterIndex = PL_SABEL;
    rebuildCharacter(ctx);
    ctx.characterIndex = kDeletedSaveCharacter;
    EnterArea<CDungeonHajimari>(ctx);
    ctx.dungeon->BeginRun(ctx);
    ctx.bgm->stopAll();
    bool written = SaveGame(ctx);
    EnterTitle(ctx);
    if (!written) ctx.title->notice = kSaveUnwritten;
    dispatch(ctx, DISPOSE_TITLENG);
}

} // namespace

void EnterTitle(GameContext& ctx) {
    ctx.mode = MODE_TITLE;
    // Nothing of the floor's talk or questions stays on the title.
    ctx.message->clear();
    ctx.choice->active = false;
    ctx.title->enter(ctx);
}

bool DispatchTitleCode(GameContext& ctx, int code) {
    switch (code) {
    case DISPOSE_TITLEOK:
        continueSavedGame(ctx);
        return true;
    case DISPOSE_TITLENG:
        ctx.title->subState = CTitle::kMenu;
        return true;
    case DISPOSE_TITLEDEL:
        ctx.choice->offer(1, {{"本当に消す", DISPOSE_TITLEDELOK}, {"やっぱり消さない", DISPOSE_TITLENG}});
        return true;
    case DISPOSE_TITLEDELOK:
        deleteSave(ctx);
        return true;
    case DISPOSE_ENDING:
        ctx.ending->start();
        ctx.mode = MODE_ENDING;
        return true;
    case DISPOSE_END:
        ctx.quitRequested = 1;
        return true;
    case DISPOSE_BACKTITLE:
        ctx.dungeon->ClearFloor(ctx);
        // The storage comes back from the save as the title reads it.
        ForgetStorage(ctx);
        EnterTitle(ctx);
        return true;
    default:
        return false;
    }
}

} // namespace vesk
