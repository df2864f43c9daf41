#include "story/dispatcher.h"

#include "actors/player.h"
#include "items/item_store.h"
#include "online/custom_codes.h"
#include "online/ranking_client.h"
#include "shell/bgm.h"
#include "shell/game_context.h"
#include "story/ally_codes.h"
#include "story/entry_modes.h"
#include "story/event.h"
#include "story/item_codes.h"
#include "story/message.h"
#include "story/save_codes.h"
#include "story/shop_payment.h"
#include "story/status.h"
#include "story/title_codes.h"
#include "world/areas.h"
#include "world/dungeon.h"
#include "world/ranking_areas.h"

#include <array>
#include <string>

namespace vesk {

namespace {

constexpr int kHubMusic = 12, kDungeonMusic = 1;
constexpr int kStarterFood = 100, kSuspendToken = 317, kFirstSpellbook = 246;

using Carried = std::array<int, CCharaPlayer::kInventorySlots>;

// A new player object for the run's character, carrying what the old one carried.
Carried rebuildKeepingInventory(GameContext& ctx) {
    Carried carried = ctx.player->inventory;
    rebuildCharacter(ctx);
    ctx.player->inventory = carried;
    return carried;
}

bool empty(const Carried& carried) {
    for (int item : carried)
        if (item >= 0) return false;
    return true;
}

void give(GameContext& ctx, int slot, int def) {
    ctx.player->inventory[static_cast<std::size_t>(slot)] =
        ctx.items->createItem(def, CItem::kRandomBonus, false, false);
}

void starterItem(GameContext& ctx, const Carried& carried) {
    if (empty(carried)) give(ctx, 0, kStarterFood);
}

// The kit of the dungeons that start with nothing: food, the suspend token, and
// the first spell book for the caster.
void startingKit(GameContext& ctx) {
    give(ctx, 0, kStarterFood);
    give(ctx, 1, kSuspendToken);
    if (ctx.characterIndex == PL_OMBRA) give(ctx, 2, kFirstSpellbook);
}

void endFloor(GameContext& ctx) { ctx.dungeon->ClearFloor(ctx); }

// A new game forgets the story, the statistics and what was carried, and
// opens in the heroine's house with the opening's script.
void newGame(GameContext& ctx) {
    ctx.monsterMet.fill(0);
    ctx.storyFlags.fill(0);
    ctx.playSeconds = ctx.totalAttacks = ctx.adventures = ctx.deaths = ctx.totalTurns = 0;
    ctx.characterIndex = PL_SABEL;
    ForgetStorage(ctx);
    if (ctx.player) ctx.player->dropEverything(ctx);
    rebuildCharacter(ctx);
    // The opening floor is only passed through on the way home: no run to record.
    EnterArea<CDungeonHajimari>(ctx);
    ctx.bgm->stopAll();
    ctx.event->load(ctx, "opening.csv");
    dispatch(ctx, DISPOSE_IN_SABEL);
    ctx.storyFlags[1] = 1;
    ctx.mode = MODE_FIELD;
}

// The dungeons entered from the village with what the player carries.
template <class Area> void enterDungeon(GameContext& ctx, int code) {
    StartRunRecord(ctx, code);
    Carried carried = rebuildKeepingInventory(ctx);
    starterItem(ctx, carried);
    EnterArea<Area>(ctx);
    ctx.dungeon->BeginRun(ctx);
    ctx.bgm->play(kDungeonMusic);
    ++ctx.adventures;
}

template <class Area> void enterBareDungeon(GameContext& ctx, int code, bool keepInventory) {
    StartRunRecord(ctx, code);
    if (keepInventory) {
        Carried carried = rebuildKeepingInventory(ctx);
        if (empty(carried)) startingKit(ctx);
    } else {
        ctx.player->dropEverything(ctx);
        rebuildCharacter(ctx);
        startingKit(ctx);
    }
    EnterArea<Area>(ctx);
    ctx.bgm->stopAll();
    ++ctx.adventures;
}

} // namespace

void dispatch(GameContext& ctx, int code) {
    if (DispatchSaveCode(ctx, code) || DispatchItemCode(ctx, code) || DispatchTitleCode(ctx, code) ||
        DispatchAllyCode(ctx, code) || DispatchCustomDungeonCode(ctx, code))
        return;
    switch (code) {
    case DISPOSE_TITLENEW:
        newGame(ctx);
        break;
    case DISPOSE_EXPLANATION:
    case DISPOSE_NEXTFLOOR:
        ctx.dungeon->AdvanceFloor(ctx);
        break;
    case DISPOSE_NAME:
        openItemNameEntry(ctx);
        break;
    case kFreeTextEntry:
        openFreeTextEntry(ctx);
        break;
    case kFortuneEntry:
        openFortuneEntry(ctx);
        break;
    case kEnterStorage:
        endFloor(ctx);
        rebuildKeepingInventory(ctx);
        EnterArea<CDungeonStrage>(ctx);
        ctx.dungeon->BeginRun(ctx);
        ctx.dungeon->arrival.facing = 6;
        ctx.bgm->play(kHubMusic);
        dispatch(ctx, DISPOSE_LOADSTRAGE);
        break;
    case kLeaveStorage:
        dispatch(ctx, DISPOSE_SAVESTRAGE);
        endFloor(ctx);
        rebuildKeepingInventory(ctx);
        EnterArea<CDungeonTsuga>(ctx);
        ctx.dungeon->BeginRun(ctx);
        // Back beside the storage room's door, not at the village's start.
        ctx.dungeon->arrival = {13, 12, 2};
        ctx.bgm->play(kHubMusic);
        break;
    case DISPOSE_IN_SABEL:
        FinishRunRecord(ctx);
        endFloor(ctx);
        rebuildKeepingInventory(ctx);
        EnterArea<CDungeonSabel>(ctx);
        ctx.dungeon->arrival.facing = 4;
        ctx.bgm->play(kHubMusic);
        break;
    case DISPOSE_IN_HAJIMARI: {
        StartRunRecord(ctx, code);
        Carried carried = rebuildKeepingInventory(ctx);
        starterItem(ctx, carried);
        if (ctx.characterIndex == PL_OMBRA) give(ctx, 1, kFirstSpellbook);
        EnterArea<CDungeonHajimari>(ctx);
        ctx.bgm->play(kDungeonMusic);
        ++ctx.adventures;
        break;
    }
    case DISPOSE_IN_TSUGA:
        FinishRunRecord(ctx);
        rebuildKeepingInventory(ctx);
        // Each visit home starts the next run from a new seed; drawn, not read
        // from the clock, so that a whole session replays from its first seed.
        ctx.runSeed = static_cast<int>(ctx.rng.rand(0x7fffffff));
        EnterArea<CDungeonTsuga>(ctx);
        ctx.bgm->play(kHubMusic);
        ++ctx.adventures;
        break;
    case kEnterEast:
        enterDungeon<CDungeonEast>(ctx, code);
        break;
    case kEnterWest:
        enterDungeon<CDungeonWest>(ctx, code);
        break;
    case kEnterSouth:
        enterDungeon<CDungeonSouth>(ctx, code);
        break;
    case kEnterSouthWest:
        enterDungeon<CDungeonSouthWest>(ctx, code);
        break;
    case kEnterNorth:
        enterDungeon<CDungeonNorth>(ctx, code);
        break;
    case kEnterItti:
        enterBareDungeon<CDungeonItti>(ctx, code, false);
        break;
    case kEnterSiren:
        enterBareDungeon<CDungeonSiren>(ctx, code, true);
        break;
    case kEnterMotto:
        enterBareDungeon<CDungeonMotto>(ctx, code, false);
        break;
    case kEnterIr1:
        enterDungeon<CDungeonIr1>(ctx, code);
        break;
    case kEnterIr2:
        enterDungeon<CDungeonIr2>(ctx, code);
        // The time score counts from the host's clock as the run begins.
        if (auto* ir2 = dynamic_cast<CDungeonIr2*>(ctx.dungeon.get())) {
            ir2->startServerTime = AskServerTime(ctx);
            // Without it the run can score no time: the player is told before setting out.
            if (!ir2->startServerTime) ctx.message->push(ranking_text::kNoServerTime, MSG_PLAIN, 15);
        }
        break;
    case kEnterIr3:
        enterDungeon<CDungeonIr3>(ctx, code);
        break;
    case kEnterIrFinal:
        enterDungeon<CDungeonIrFinal>(ctx, code);
        break;
    case kEnterScore:
        EnterScoreAction(ctx);
        break;
    case kAskPeriod:
        AskPeriod(ctx);
        break;
    case DISPOSE_TYUDAN:
        // Giving up the adventure costs everything carried.
        ctx.player->dropEverything(ctx);
        dispatch(ctx, DISPOSE_IN_TSUGA);
        break;
    case kGoHome:
        ctx.dungeon->ReturnHome(ctx);
        dispatch(ctx, DISPOSE_IN_TSUGA);
        break;
    case DISPOSE_PAYMENT:
        PayTheShop(ctx);
        break;
    case DISPOSE_SELL:
        SellToTheShop(ctx);
        break;
    case kBackToBrenna:
        ctx.characterIndex = PL_BRENNA;
        dispatch(ctx, DISPOSE_IN_TSUGA);
        break;
    case kShowStatus:
        OpenStatus(ctx);
        break;
    default:
        if (code >= kFirstHint && code <= kLastHint) {
            // The hints: "hinta.csv", then "hint1.csv" to "hint11.csv".
            std::string name = code == kFirstHint ? "hinta.csv" : "hint" + std::to_string(code - kFirstHint) + ".csv";
            ctx.event->load(ctx, name);
            break;
        }
        if (code >= DISPOSE_CHANGETESSA && code <= DISPOSE_CHANGECALYX) {
            // The new character takes over in the house, the last one in the village.
            ctx.characterIndex = code - DISPOSE_CHANGETESSA;
            dispatch(ctx, code == DISPOSE_CHANGECALYX ? DISPOSE_IN_TSUGA : DISPOSE_IN_SABEL);
        }
        // The other actions arrive with the screens and menus that offer them.
        break;
    }
}

} // namespace vesk
