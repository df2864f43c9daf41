/*
 * Holds the run and floor-progress logic that every area shares, and two helpers that compare an
 * actor's attributes with the floor's. BeginRun seeds the generator from the replay or the run
 * seed, then draws the floor's element, season and light and sets which item kinds are identified.
 * AdvanceFloor turns those attributes, steps the floor index and clears the floor. It then either
 * calls OnLastFloor or starts the floor-change countdown. FloorChangeStep runs that countdown each
 * frame: it sets up the new floor partway through and starts the boss banner at zero. Random
 * monster and item picks draw from the current FloorDef's lists.
 */
#include "world/dungeon.h"

#include "actors/chara.h"
#include "actors/npc.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "items/item_store.h"
#include "online/posting.h"
#include "online/ranking_bonus.h"
#include "platform/files.h"
#include "shell/game_context.h"
#include "shell/sound.h"
#include "story/end_text.h"
#include "story/message.h"
#include "story/ranking.h"
#include "world/trap.h"

#include <algorithm>

namespace vesk {

namespace {

constexpr int kNameCells = 24, kLastNameCells = 6, kNameAcross = 2, kNameWidth = 512, kNameHeight = 80;
constexpr int kMaxDraws = 7;
constexpr int kBannerSound = 52; // the meteor

} // namespace

int EffectiveLight(const GameContext& ctx) {
    // Any count of the sun ability forces light 0 (sun); with no dungeon the result is also 0.
    if (AbilityCount(ctx, AA_FLOORSUN) > 0) return 0;
    return ctx.dungeon ? ctx.dungeon->light : 0;
}

int AttributesMatching(const GameContext& ctx, const CChara& actor) {
    ActorAttributes a = actor.Attributes();
    // Each comparison adds 0 or 1, so the result is 0..3. It reads ctx.dungeon directly, so a
    // dungeon must be set.
    return (a.element == ctx.dungeon->element) + (a.season == ctx.dungeon->season) + (a.light == EffectiveLight(ctx));
}

CDungeon::CDungeon(GameContext& ctx) {
    // Without graphics every picture stays default-constructed and namePictures stays empty.
    if (!ctx.gfx) return;
    Graphics& gfx = *ctx.gfx;
    barPicture = gfx.load("vesk\\bar.png");
    foundPicture = gfx.load("vesk\\hakken.png");
    verbPicture = gfx.load("vesk\\seyo.png");
    // namePictures ends up as 24 cells from names1, then 24 from names2, then 6 from names3: 54
    // cells in all, in the order namePictureOf indexes.
    for (const char* sheet : {"vesk\\names1.png", "vesk\\names2.png"}) {
        std::vector<Image> cells = gfx.loadSheet(sheet, kNameCells, kNameAcross, kNameWidth, kNameHeight);
        namePictures.insert(namePictures.end(), cells.begin(), cells.end());
    }
    std::vector<Image> last = gfx.loadSheet("vesk\\names3.png", kLastNameCells, kNameAcross, kNameWidth, kNameHeight);
    namePictures.insert(namePictures.end(), last.begin(), last.end());
}

void CDungeon::BeginRun(GameContext& ctx) {
    score = 0;
    ReplayState& replay = ctx.replay;
    if (!replay.playing) {
        // A new record; played back, the loaded one and its header stand.
        std::fill(replay.buffer.begin(), replay.buffer.end(), uint8_t{0});
        replay.table = DungeonId();
        replay.character = ctx.characterIndex;
        replay.seed = ctx.runSeed;
    }
    // Playback seeds from the recorded seed so every later draw repeats. Element, season and light
    // are the first draws after seeding, so moving or adding a draw here changes every replay.
    ctx.rng.seed(static_cast<uint32_t>(replay.playing ? replay.seed : ctx.runSeed));
    replay.position = 0;
    element = ctx.rng.rand(4);
    season = ctx.rng.rand(3);
    light = ctx.rng.rand(2);
    struct Kind {
        int kind;
        uint8_t known;
    } kinds[] = {{ITEM_HERB, herbsKnown}, {ITEM_SCROLL, scrollsKnown}, {ITEM_ROD, rodsKnown}};
    for (const Kind& k : kinds) {
        // An unknown kind gets its appearances shuffled. A known kind marks each defined item of
        // that kind as known and is not shuffled.
        if (!k.known) {
            ctx.items->shuffleAppearances(k.kind);
            continue;
        }
        for (int def = 0; def < CItem::kDefinitions; ++def)
            if (ctx.items->isDefined(def) && ctx.items->definition(def).kind == k.kind)
                ctx.items->definition(def).known = 1;
    }
}

void CDungeon::RecordCompanions(GameContext& ctx, std::array<CompanionRecord, 3>& records) {
    // Every record is marked absent first. Allies then fill records in npc slot order, and any
    // after the third are ignored.
    for (CompanionRecord& r : records) r.present = 0;
    std::size_t next = 0;
    for (auto& npc : ctx.npcs) {
        if (!npc || !npc->isAlly || next == records.size()) continue;
        records[next++] = npc->CompanionOf();
    }
}

void CDungeon::AdvanceFloor(GameContext& ctx) {
    RecordCompanions(ctx, companions);
    bool reverse = AbilityCount(ctx, DA_REVERSEPROP) > 0;
    // Reverse adds n - 1, which steps back by one modulo n. For example, element 0 reversed gives
    // (0 + 4) % 5 = 4.
    element = (element + (reverse ? 4 : 1)) % 5;
    season = (season + (reverse ? 3 : 1)) % 4;
    light = (light + (reverse ? 2 : 1)) % 3;
    ++floorIndex;
    ++floorNumber;
    // The double stair does not apply on the step from the entrance to floor 1. From floor 3 with
    // the ability, the index becomes 5.
    if (floorIndex != 1 && AbilityCount(ctx, DA_DOUBLESTAIR) > 0) {
        ++floorIndex;
        ++floorNumber;
    }
    // The allies must be recorded into carriedCompanions before ClearFloor resets every npc slot.
    if (floorIndex >= floorCount) RecordCompanions(ctx, ctx.carriedCompanions);
    ClearFloor(ctx);
    CCharaPlayer& player = *ctx.player;
    player.SetCondition(COND_NONE, 0);
    player.leaveShopState(ctx);
    player.ward = 0;
    // An endless dungeon has floorCount kEndless and never ends here. The clamp to kFloors - 1
    // keeps CurrentFloor inside the floors array in both branches.
    if (floorIndex >= floorCount && floorCount != kEndless) {
        floorIndex = std::min(floorIndex, kFloors - 1);
        OnLastFloor(ctx);
        return;
    }
    floorIndex = std::min(floorIndex, kFloors - 1);
    floorChangeCountdown = kFloorChangeFrames;
}

void CDungeon::FloorChangeStep(GameContext& ctx) {
    if (floorChangeCountdown > 0) {
        --floorChangeCountdown;
        // The floor is built at frame 96, while DrawOverlay's box is fully opaque (countdown
        // 64..127), so the new map appears behind the curtain.
        if (floorChangeCountdown == kSetUpAt) SetUpFloor(ctx);
        if (floorChangeCountdown == 0 && CurrentFloor().boss != -1) {
            bannerCountdown = kBossBannerFrames;
            ctx.sound->play(kBannerSound);
        }
    }
    // The banner counts down in the same frame that sets it.
    if (bannerCountdown > 0) --bannerCountdown;
}

void CDungeon::ClearFloor(GameContext& ctx) {
    for (auto& npc : ctx.npcs) npc.reset();
    for (TrapSlot& t : ctx.traps->slots) t.inUse = 0;
    ctx.actionQueue.clear();
    // Floor items are freed back to the store before the floor list is cleared; clearing first
    // would lose their instances.
    for (FloorItem& f : ctx.items->floorItems)
        if (f.inUse) ctx.items->freeInstance(f.instance);
    ctx.items->clearFloor();
    ctx.message->clear();
    // worldGeneration is bumped so that anything tagged with the old value can tell the floor
    // changed.
    ++ctx.worldGeneration;
}

void CDungeon::ReturnHome(GameContext& ctx) {
    PostReturnHome(ctx);
    AddReturnHomeBonus(ctx);
    EnterRunIntoRanking(ctx, EndText(ctx, ActorRef::cause(kCauseSafeReturn)), floorIndex);
}

std::unique_ptr<CChara> CDungeon::CreateMonster(GameContext& ctx, int id) {
    return CreateSpeciesMonster(ctx, id, false, 1, 0);
}

std::unique_ptr<CChara> CDungeon::CreateAlly(GameContext& ctx, int id, int level, int allyExp) {
    return CreateSpeciesMonster(ctx, id, true, level, allyExp);
}

std::unique_ptr<CChara> CDungeon::RandomFloorMonster(GameContext& ctx) {
    const FloorDef& d = CurrentFloor();
    // Fixed maps and empty spawn lists give no monster. The index comes from rand(n - 1) over n
    // entries.
    if (d.mapKind == kFixedMapKind || d.spawnList.empty()) return nullptr;
    int n = static_cast<int>(d.spawnList.size());
    return CreateMonster(ctx, d.spawnList[static_cast<std::size_t>(ctx.rng.rand(n - 1))]);
}

int CDungeon::RandomItemOfKind(GameContext& ctx, int kind) {
    const std::vector<int>& list = CurrentFloor().itemList;
    if (list.empty()) return -1;
    int n = static_cast<int>(list.size());
    // Up to seven entries are drawn. A draw outside the asked kind's id range is retried, and
    // after seven misses the result is -1. For example, kind 2 accepts only 400..421.
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        int d = list[static_cast<std::size_t>(ctx.rng.rand(n - 1))];
        switch (kind) {
        case 1:
            if (d < 100) return d;
            break;
        case 2:
            if (d >= 400 && d <= 421) return d;
            break;
        case 3:
            if (d >= 200 && d <= 216) return d;
            break;
        case 4:
            if (d >= 300 && d <= 321) return d;
            break;
        case 5:
            // Kind 5 gives money whatever was drawn, but the draw has still used up a random
            // number.
            return CItem::kMoneyDef;
        default:
            // Any other kind takes the first entry as it is, which may be -1.
            return d;
        }
    }
    return -1;
}

} // namespace vesk
