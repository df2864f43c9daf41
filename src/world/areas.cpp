/*
 * Defines the game's areas. The dungeon constructors build each floor table in order: name, floor
 * count and known item kinds; then band/boss fills, or drawn tiles with house odds; then the
 * area's data file. Hooks called by the dungeon during play react to the player. OnStep checks the
 * player's tile and facing on hub maps to offer destination choices or play events. PlaceResidents
 * stands characters in fixed npc slots. OnLastFloor sends the player home and records clears.
 * ctx.storyFlags ties these together: flags set by clears and events decide which routes and
 * residents appear later.
 */
#include "world/areas.h"

#include "actors/chara.h"
#include "actors/monsters/orla.h"
#include "actors/partner.h"
#include "actors/player.h"
#include "items/item_store.h"
#include "platform/sjis.h"
#include "shell/bgm.h"
#include "story/choice.h"
#include "story/dispatcher.h"
#include "story/event.h"
#include "world/area_floors.h"
#include "world/floor_population.h"
#include "world/map.h"
#include "world/weather.h"

namespace vesk {

namespace {

constexpr int kHubMusic = 12;
// Named bosses come from kFirstNamed up to kFirstNamed + kNamedCount - 1, depending on the rng's
// range.
constexpr int kFirstNamed = 168, kNamedCount = 55;

// A resident of a fixed map, put into its slot and then onto its tile with its facing.
void standResident(GameContext& ctx, int slot, std::unique_ptr<CChara> who, int x, int y, int facing) {
    // The reference is taken before the move, because `who` is empty afterwards. PlaceOnFloor runs
    // first so the fixed tile and facing replace its placement, and sight is updated for the new
    // tile.
    CChara& r = *who;
    ctx.npcs[static_cast<std::size_t>(slot)] = std::move(who);
    r.PlaceOnFloor(ctx);
    r.x = static_cast<float>(x);
    r.y = static_cast<float>(y);
    r.facing = facing;
    r.UpdateSight(ctx);
}

// A weather picture; nothing to show without graphics.
Image picture(GameContext& ctx, const char* file) { return ctx.gfx ? ctx.gfx->load(file) : Image(); }

// floorCount is stored in an int8_t.
void nameArea(CDungeon& d, const char* name, int floorCount, bool herbs, bool scrolls, bool rods) {
    copyBounded(d.dungeonName, sizeof d.dungeonName, name);
    d.floorCount = static_cast<int8_t>(floorCount);
    d.herbsKnown = herbs;
    d.scrollsKnown = scrolls;
    d.rodsKnown = rods;
}

// Floors of generated maps whose tile set and music are drawn as the area is made.
void drawnFloors(GameContext& ctx, CDungeon& d) {
    static constexpr int kTileSets[] = {1, 2, 3, 4, 8, 13, 15, 19, 20, 21};
    static constexpr int kMusic[] = {1, 2, 3, 4};
    for (FloorDef& f : d.floors) {
        f.mapKind = kMapKindShuffled;
        f.tileSet = static_cast<int8_t>(kTileSets[ctx.rng.rand(9)]);
        f.music = kMusic[ctx.rng.rand(3)];
    }
}

// The floors of the two dungeons whose monster houses more often have a theme.
void themedHouses(FloorDef& f, int i) {
    // These are the same defaults as FillDungeonFloors with houses, plus a theme chance: floor 0
    // gets 5 and floor 25 gets 7.
    f.shopTries = 2;
    f.houseChance = static_cast<uint8_t>(i / 5 + 3);
    f.themeChance = static_cast<uint8_t>(i / 10 + 5);
    f.monsterMin = 4, f.monsterMax = 7, f.itemMin = 5, f.itemMax = 10, f.trapMin = 4, f.trapMax = 7;
}

// A choice whose last option is also what cancelling picks.
void offer(GameContext& ctx, std::initializer_list<std::pair<const char*, int>> options) {
    // With three options, index 2 is passed, so cancelling picks the last (leave) option.
    ctx.choice->offer(static_cast<int>(options.size()) - 1, options);
}

struct Place {
    int x, y, facing;
};
Place placeOf(const GameContext& ctx) {
    const CChara& p = *ctx.player;
    // The float position is truncated to tile coordinates for the exact-tile checks in OnStep.
    return {static_cast<int>(p.x), static_cast<int>(p.y), p.facing};
}

} // namespace

CDungeonHajimari::CDungeonHajimari(GameContext& ctx) : CDungeon(ctx) {
    nameArea(*this, "とある山道", 11, true, true, true);
    // No monster houses here. The first band also covers floor 0.
    FillDungeonFloors(*this, {{1, 3, 1, 2, 1}, {4, 5, 1, 13, 3}, {6, 8, 1, 3, 1}, {9, 10, 1, 1, 2}},
                      {{3, 199}, {5, 209}, {7, 171}, {10, 189}}, false);
    ApplyAreaData(*this, "hajimari");
}

void CDungeonHajimari::OnStep(GameContext& ctx) {
    struct Tutorial {
        int floor, flag;
        const char* script;
    };
    // Each tutorial plays once: its flag is set right after loading, so later steps on that floor
    // skip it.
    for (Tutorial t : {Tutorial{1, 2, "tuto1.csv"}, Tutorial{3, 3, "tuto2.csv"}}) {
        if (floorIndex != t.floor || ctx.storyFlags[t.flag]) continue;
        ctx.event->load(ctx, t.script);
        ctx.storyFlags[t.flag] = 1;
    }
}

void CDungeonHajimari::OnLastFloor(GameContext& ctx) {
    ReturnHome(ctx);
    // Finishing the mountain path opens the way from the house to the village;
    // the first time, Brenna says so at home.
    bool first = ctx.storyFlags[10] == 0;
    ctx.storyFlags[10] = 1;
    dispatch(ctx, DISPOSE_IN_SABEL);
    if (first) ctx.event->load(ctx, "clear_hajimari.csv");
}

void CDungeonHajimari::ExtraFloorItems(GameContext& ctx) {
    if (floorIndex != 3) return;
    constexpr int kFilm = 500;
    for (;;) {
        int x = ctx.rng.rand(kMapWidth), y = ctx.rng.rand(kMapHeight);
        // Draws random tiles until one is a room tile outside the shop with no item on it.
        if (shopBox.holds(x, y) || ctx.items->floorItemAt(x, y) >= 0 || ctx.map->TileAt(x, y) != TILE_ROOM) continue;
        int item = ctx.items->createItem(kFilm, CItem::kRandomBonus, false, false);
        // A failed createItem still ends the call, leaving the floor with no extra item.
        if (item >= 0) ctx.items->placeOnFloor(item, x, y);
        return;
    }
}

void CDungeonProper::OnLastFloor(GameContext& ctx) {
    ReturnHome(ctx);
    // Only the first clear sets the flag and plays the clear event. Later clears send the player
    // to the village instead.
    if (ctx.storyFlags[clearFlag_] == 1) {
        dispatch(ctx, DISPOSE_IN_TSUGA);
        return;
    }
    ctx.storyFlags[clearFlag_] = 1;
    ctx.event->load(ctx, "clear_default.csv");
}

CDungeonEast::CDungeonEast(GameContext& ctx) : CDungeonProper(ctx, 1, 12) {
    nameArea(*this, "翠原東", 31, true, true, false);
    FillDungeonFloors(*this,
                      {{1, 3, 1, 1, 1},
                       {4, 6, 1, 15, 3},
                       {7, 8, 1, 13, 2},
                       {9, 11, 0, 0, 3},
                       {12, 14, 1, 20, 10},
                       {15, 20, 1, 15, 3},
                       {21, 26, 0, 12, 4},
                       {27, 30, 1, 26, 4}},
                      {{3, 200}, {5, 170}, {7, 196}, {8, 168}, {10, 210}, {14, 211}, {19, 212}, {25, 213}, {30, 214}},
                      true);
    ApplyAreaData(*this, "east");
}

CDungeonSouth::CDungeonSouth(GameContext& ctx) : CDungeonProper(ctx, 2, 13) {
    nameArea(*this, "翠原南", 31, true, true, false);
    FillDungeonFloors(
        *this,
        {{1, 3, 1, 1, 1},
         {4, 7, 1, 13, 3},
         {8, 12, 1, 14, 3},
         {13, 15, 1, 4, 2},
         {16, 17, 1, 1, 1},
         {18, 19, 1, 4, 2},
         {20, 22, 1, 13, 3},
         {23, 26, 0, 10, 3},
         {27, 29, 1, 7, 4},
         {30, 30, 1, 7, 4}},
        {{2, 180}, {6, 191}, {10, 179}, {14, 197}, {17, 174}, {19, 198}, {22, 195}, {25, 192}, {29, 193}, {30, 194}},
        true);
    ApplyAreaData(*this, "south");
}

CDungeonSouthWest::CDungeonSouthWest(GameContext& ctx) : CDungeonProper(ctx, 3, 14) {
    nameArea(*this, "翠原南西", 31, true, true, false);
    FillDungeonFloors(
        *this,
        {{1, 2, 1, 1, 1},
         {3, 4, 1, 4, 1},
         {5, 13, 0, 12, 3},
         {14, 16, 1, 2, 2},
         {17, 17, 1, 21, 2},
         {18, 22, 0, 5, 3},
         {23, 26, 0, 5, 4},
         {27, 30, 0, 5, 4}},
        {{2, 181}, {4, 217}, {6, 219}, {9, 220}, {11, 221}, {13, 222}, {17, 172}, {21, 175}, {25, 173}, {30, 176}},
        true);
    ApplyAreaData(*this, "southwest");
}

CDungeonWest::CDungeonWest(GameContext& ctx) : CDungeonProper(ctx, 4, 15) {
    nameArea(*this, "翠原西", 31, true, true, false);
    FillDungeonFloors(
        *this,
        {{1, 2, 1, 3, 1},
         {3, 4, 1, 4, 2},
         {5, 6, 1, 13, 1},
         {7, 9, 1, 4, 2},
         {10, 12, 1, 16, 8},
         {13, 13, 1, 1, 2},
         {14, 15, 0, 10, 5},
         {16, 18, 1, 3, 7},
         {19, 20, 1, 6, 2},
         {21, 22, 1, 8, 3},
         {23, 25, 1, 9, 4},
         {26, 28, 1, 7, 4},
         {29, 30, 1, 7, 4}},
        {{2, 201}, {4, 188}, {6, 178}, {10, 177}, {14, 206}, {18, 205}, {21, 184}, {25, 185}, {28, 207}, {30, 208}},
        true);
    ApplyAreaData(*this, "west");
}

CDungeonNorth::CDungeonNorth(GameContext& ctx) : CDungeon(ctx) {
    nameArea(*this, "翠原北", 46, true, false, false);
    FillDungeonFloors(*this,
                      {{1, 3, 1, 1, 1},
                       {4, 6, 1, 2, 2},
                       {7, 10, 0, 24, 3},
                       {11, 13, 0, 22, 2},
                       {14, 17, 0, 23, 3},
                       {18, 19, 1, 19, 13},
                       {20, 23, 1, 3, 2},
                       {24, 27, 1, 14, 3},
                       {28, 32, 1, 7, 10},
                       {33, 38, 0, 9, 4},
                       {39, 44, 1, 13, 3}},
                      {{2, 190},
                       {6, 223},
                       {8, 204},
                       {10, 215},
                       {15, 202},
                       {18, 203},
                       {22, 218},
                       {26, 216},
                       {30, 169},
                       {33, 186},
                       {38, 187}},
                      true);
    // Index 45 is the last of the 46 floors and lies past the last band (44), so it is set up by
    // hand as the fixed arena map.
    FloorDef& arena = floors[45];
    arena.mapKind = kFixedMapKind;
    copyBounded(arena.mapFile, sizeof arena.mapFile, "vesk\\md_kouyou.map");
    arena.startX = 23;
    arena.startY = 20;
    arena.music = 19;
    ApplyAreaData(*this, "north");
}

void CDungeonNorth::PlaceResidents(GameContext& ctx) {
    constexpr int kArenaMusic = 19, kGuardianSlot = 8;
    standResident(ctx, kGuardianSlot, std::make_unique<CCharaNpcOrla>(ctx), 24, 15, 2);
    // The guardian stands in slot 8. Once the story is over, index 0 (rematch) is also what
    // cancelling picks.
    ctx.player->facing = 6;
    // After the story's end the guardian may be fought again or left; closing the choice fights.
    if (ctx.storyFlags[16] == 1)
        ctx.choice->offer(0, {{"再戦", DISPOSE_NON}, {"帰る", kGoHome}});
    else
        ctx.event->load(ctx, "battle_orla_brenna.csv");
    ctx.bgm->play(kArenaMusic);
}

void CDungeonNorth::FloorWeather(GameContext& ctx) {
    // The pulsing weather covers the same floors 28..32 as the band with music 10.
    if (floorIndex >= 28 && floorIndex <= 32) ctx.weather->Set(CWeather::kPulsing, picture(ctx, "vesk\\phantasm.tga"));
    if (floorIndex == 45) ctx.weather->Set(CWeather::kShower, picture(ctx, "vesk\\sabel.png"));
}

void CDungeonWest::FloorWeather(GameContext& ctx) {
    if (floorIndex >= 16 && floorIndex <= 18) ctx.weather->Set(CWeather::kDrifting, picture(ctx, "vesk\\cloud.tga"));
}

void CDungeonItti::PlaceFirstFloorAllies(GameContext& ctx) {
    // Only on floor 1.
    if (floorIndex == 1) PlaceBorrowedAllies(ctx, *this);
}

void CDungeonNorth::OnLastFloor(GameContext& ctx) {
    ReturnHome(ctx);
    ctx.event->load(ctx, "ending.csv");
}

CDungeonItti::CDungeonItti(GameContext& ctx) : CDungeonProper(ctx, 6, 17) {
    nameArea(*this, "団結の道", 45, false, false, false);
    drawnFloors(ctx, *this);
    for (int i = 0; i < kFloors; ++i) themedHouses(floors[static_cast<std::size_t>(i)], i);
    ApplyAreaData(*this, "itti");
}

CDungeonSiren::CDungeonSiren(GameContext& ctx) : CDungeonProper(ctx, 7, 18) {
    nameArea(*this, "試練の道", 31, false, false, false);
    drawnFloors(ctx, *this);
    // Every floor gets a full house chance, no shop and no items, with monster and trap counts
    // rising every ten floors: floor 0 gets 10..15 and floor 30 gets 13..18.
    static constexpr int kDeepSpawns[] = {146, 35, 137, 53, 80, 95, 155, 140, 164, 74, 104, 32, 17, 68, 98, 167};
    for (int i = 0; i < kFloors; ++i) {
        FloorDef& f = floors[static_cast<std::size_t>(i)];
        f.shopTries = 0;
        f.houseChance = 100;
        f.themeChance = 0;
        f.itemMin = f.itemMax = 0;
        f.monsterMin = f.trapMin = static_cast<uint8_t>(10 + i / 10);
        f.monsterMax = f.trapMax = static_cast<uint8_t>(15 + i / 10);
        // Extra spawns are added only from floor 21 on. A Spawns line for the same floors from the
        // data file, applied next, would replace them.
        if (i < 21) continue;
        int n = ctx.rng.rand(2) + 4;
        for (int k = 0; k < n; ++k) f.spawnList.push_back(kDeepSpawns[ctx.rng.rand(15)]);
    }
    ApplyAreaData(*this, "siren");
}

CDungeonMotto::CDungeonMotto(GameContext& ctx) : CDungeonProper(ctx, 8, 19) {
    nameArea(*this, "道無き道", kEndless, false, false, false);
    drawnFloors(ctx, *this);
    for (int i = 0; i < kFloors; ++i) {
        FloorDef& f = floors[static_cast<std::size_t>(i)];
        themedHouses(f, i);
        // One floor in four has one of the named characters as its boss.
        if (ctx.rng.rand(3) == 0) f.boss = kFirstNamed + ctx.rng.rand(kNamedCount);
    }
    ApplyAreaData(*this, "motto");
}

CDungeonHub::CDungeonHub(GameContext& ctx, const char* name, const char* mapFile, int startX, int startY)
    : CDungeon(ctx) {
    // Two floors: floor 0 only sets music, and floor 1 is the fixed map with its start tile.
    nameArea(*this, name, 2, true, true, true);
    floors[0].music = kHubMusic;
    FloorDef& f = floors[1];
    f.mapKind = kFixedMapKind;
    copyBounded(f.mapFile, sizeof f.mapFile, mapFile);
    f.startX = static_cast<float>(startX);
    f.startY = static_cast<float>(startY);
    f.music = kHubMusic;
}

CDungeonSabel::CDungeonSabel(GameContext& ctx) : CDungeonHub(ctx, "ブレンナの家", "vesk\\md_brenna.map", 41, 28) {
    ApplyAreaData(*this, "sabel");
}

void CDungeonSabel::PlaceResidents(GameContext& ctx) {
    ctx.player->facing = 0;
    // The residents use slots 16, 18, 19 and 20, leaving 17 for the partner set below.
    standResident(ctx, 16, std::make_unique<CCharaPartnerHint>(ctx), 40, 25, 0);
    // The guide's lectern, the board of hints and the bookshelf beside the save point.
    standResident(ctx, 18, std::make_unique<CCharaPartnerHint>(ctx), 41, 25, 0);
    standResident(ctx, 19, std::make_unique<CCharaPartnerHint>(ctx), 42, 25, 0);
    standResident(ctx, 20, std::make_unique<CCharaPartnerHint>(ctx), 36, 25, 0);
    if (ctx.storyFlags[16] == 1) {
        // After the story's end the one not being played waits by the table.
        if (ctx.characterIndex == PL_ORLA)
            standResident(ctx, 17, std::make_unique<CCharaPartnerBrenna>(ctx), 41, 26, 0);
        else
            standResident(ctx, 17, std::make_unique<CCharaPartnerOrla>(ctx), 41, 27, 2);
        // after.csv plays once, on the first visit after the story's end.
        if (ctx.storyFlags[20] != 1) {
            ctx.event->load(ctx, "after.csv");
            ctx.storyFlags[20] = 1;
        }
    }
}

void CDungeonSabel::OnStep(GameContext& ctx) {
    if (floorIndex != 1) return;
    Place p = placeOf(ctx);
    // Only the exit row, tiles 40/41 at y 33, while facing direction 2.
    if ((p.x != 40 && p.x != 41) || p.y != 33 || p.facing != 2) return;
    // Flag 10 is set by the mountain path's last floor, and it adds the village route.
    if (ctx.storyFlags[10] == 1)
        offer(ctx, {{"とある山道へ", DISPOSE_IN_HAJIMARI}, {"人里へ", DISPOSE_IN_TSUGA}, {"やめる", DISPOSE_NON}});
    else
        offer(ctx, {{"進む", DISPOSE_IN_HAJIMARI}, {"やめる", DISPOSE_NON}});
}

CDungeonTsuga::CDungeonTsuga(GameContext& ctx) : CDungeonHub(ctx, "人間の里", "vesk\\md_city2.map", 39, 14) {
    ApplyAreaData(*this, "tsuga");
}

void CDungeonTsuga::PlaceResidents(GameContext& ctx) {
    standResident(ctx, 30, std::make_unique<CCharaPartnerHint>(ctx), 7, 5, 0);
    standResident(ctx, 31, std::make_unique<CCharaPartnerHint>(ctx), 40, 12, 0);
    // The shrine in the wood south-east of the village.
    standResident(ctx, 29, std::make_unique<CCharaPartnerHint>(ctx), 25, 22, 0);
    ctx.player->facing = 6;
    // The village intro plays only on the first visit.
    if (ctx.storyFlags[11] != 1) {
        ctx.event->load(ctx, "start_hito.csv");
        ctx.storyFlags[11] = 1;
    }
}

void CDungeonTsuga::OnStep(GameContext& ctx) {
    if (floorIndex != 1) return;
    Place p = placeOf(ctx);
    const auto& flag = ctx.storyFlags;
    // The first three exits return after offering. The north and south gates do not, so the event
    // and storage checks below still run on those tiles.
    if (p.x == 0 && (p.y == 5 || p.y == 6)) {
        if (flag[16] == 1)
            offer(ctx, {{"道無き道へ", kEnterMotto}, {"西へ", kEnterWest}, {"やめる", DISPOSE_NON}});
        else
            offer(ctx, {{"進む", kEnterWest}, {"やめる", DISPOSE_NON}});
        return;
    }
    if (p.x == 0 && (p.y == 12 || p.y == 13)) {
        offer(ctx, {{"進む", kEnterSouthWest}, {"やめる", DISPOSE_NON}});
        return;
    }
    if (p.x == 16 && (p.y == 5 || p.y == 6) && p.facing == 0) {
        offer(ctx, {{"進む", kEnterEast}, {"やめる", DISPOSE_NON}});
        return;
    }
    // The north gate offers nothing until flag 4 is set.
    if ((p.x == 9 || p.x == 10) && p.y == 0 && flag[4] == 1) {
        if (flag[16] == 1)
            offer(ctx, {{"団結の道へ", kEnterItti},
                        {"北へ", kEnterNorth},
                        {"ブレンナの家へ", DISPOSE_IN_SABEL},
                        {"やめる", DISPOSE_NON}});
        else
            offer(ctx, {{"北へ", kEnterNorth}, {"ブレンナの家へ", DISPOSE_IN_SABEL}, {"やめる", DISPOSE_NON}});
    }
    if ((p.x == 8 || p.x == 9) && p.y == 14) {
        // Without flag 16 or flag 5, stepping here offers nothing.
        if (flag[16] == 1)
            offer(ctx, {{"試練の道へ", kEnterSiren}, {"進む", kEnterSouth}, {"やめる", DISPOSE_NON}});
        else if (flag[5] == 1)
            offer(ctx, {{"進む", kEnterSouth}, {"やめる", DISPOSE_NON}});
    }
    if ((p.x == 3 || p.x == 4) && p.y == 4 && p.facing == 6) ctx.event->load(ctx, "sabel2house.csv");
    if ((p.x == 40 || p.x == 41) && p.y == 16 && p.facing == 2) ctx.event->load(ctx, "house2sabel.csv");
    // Entering storage needs no particular facing.
    if ((p.x == 13 || p.x == 14) && p.y == 11) dispatch(ctx, kEnterStorage);
}

CDungeonStrage::CDungeonStrage(GameContext& ctx) : CDungeonHub(ctx, "倉庫", "vesk\\md_strage.map", 40, 34) {
    ApplyAreaData(*this, "strage");
}

void CDungeonStrage::OnStep(GameContext& ctx) {
    if (floorIndex != 1) return;
    Place p = placeOf(ctx);
    // Matches the storage start tile, but only while facing direction 2, so arriving there does
    // not send the player straight back out.
    if ((p.x == 40 || p.x == 41) && p.y == 34 && p.facing == 2) dispatch(ctx, kLeaveStorage);
}

} // namespace vesk
