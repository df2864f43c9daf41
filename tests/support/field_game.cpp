/*
 * Builds the real game headless in the game's folder, standing on a floor drawn from text rows and
 * driven one frame at a time. The constructor makes the platform and context, then the subsystems,
 * character, buttons, fonts and monster and skill tables. It marks the tutorials as seen and hands
 * the rows to useMap. useMap turns the rows into tiles, finds rooms by flood fill, clears floor
 * items and queued actions, and places the player on '@'. frame() maps logical buttons to scripted
 * keys and runs update and draw. The item helpers create instances through the item store and
 * place them on the floor, in the pack or in a hand.
 */
#include "support/field_game.h"

#include "actors/player.h"
#include "items/item_store.h"
#include "platform/platform.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/subsystems.h"
#include "story/message.h"
#include "turn/turn.h"
#include "world/dungeon.h"
#include "world/map.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vesk::test {
namespace {

// Story flags 2 to 9 mark the tutorials of the mountain path, the first pick-ups and the photo as seen.
constexpr int kFirstTutorialFlag = 2, kLastTutorialFlag = 9;

// A floor drawn by hand, whose rooms are its blocks of room floor.
class DrawnMap : public CMapShuffle {
public:
    using CMapShuffle::CMapShuffle;
    // Each unseen tile of room floor starts a flood fill over its four neighbours, and the block's
    // bounding box becomes one room; kSmallRoom's floor from (1, 1) to (8, 3) gives the single
    // room {1, 1, 8, 3}.
    void findRooms() {
        rooms.clear();
        bool seen[kMapWidth][kMapHeight] = {};
        for (int x = 0; x < kMapWidth; ++x)
            for (int y = 0; y < kMapHeight; ++y) {
                if (seen[x][y] || !roomFloor(x, y)) continue;
                MapRoom r{x, y, x, y};
                std::vector<std::pair<int, int>> todo{{x, y}};
                // Tiles are marked when pushed rather than when popped, so no tile enters the
                // stack twice.
                seen[x][y] = true;
                while (!todo.empty()) {
                    auto [cx, cy] = todo.back();
                    todo.pop_back();
                    r.x1 = std::min(r.x1, cx), r.y1 = std::min(r.y1, cy);
                    r.x2 = std::max(r.x2, cx), r.y2 = std::max(r.y2, cy);
                    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                        int nx = cx + dx, ny = cy + dy;
                        // Neighbours off the map edge are skipped before the seen array or TileAt
                        // is indexed.
                        if (nx < 0 || ny < 0 || nx >= kMapWidth || ny >= kMapHeight) continue;
                        if (seen[nx][ny] || !roomFloor(nx, ny)) continue;
                        seen[nx][ny] = true;
                        todo.emplace_back(nx, ny);
                    }
                }
                rooms.push_back(r);
            }
    }

private:
    // Stairs count as room floor, so a staircase inside a room neither splits it nor leaves a hole
    // in its block.
    bool roomFloor(int x, int y) const { return TileAt(x, y) == TILE_ROOM || TileAt(x, y) == TILE_STAIRS; }
};

} // namespace

FieldGame::FieldGame(int character, const std::vector<std::string>& rows, uint32_t seed, Pixels pixels)
    : here_(VESK_GAME_DIR) {
    PlatformOptions options;
    options.screen = PlatformOptions::Screen::Headless;
    // Only Drawn sets renderPixels; frame() calls draw either way.
    options.renderPixels = pixels == Pixels::Drawn;
    platform_ = Platform::create(options);
    ctx_ = std::make_unique<GameContext>();
    GameContext& c = *ctx_;
    c.platform = platform_.get();
    c.gfx = &platform_->graphics();
    c.rng.seed(seed);
    c.characterIndex = character;
    createSubsystems(c);
    rebuildCharacter(c);
    installButtonAssignments(c);
    createFonts(c);
    c.monsters.load();
    c.skills.load();
    c.mode = MODE_FIELD;
    // The tutorials have been seen: no tutorial script holds the test's floor
    // (a test of a tutorial clears its flag).
    for (int flag = kFirstTutorialFlag; flag <= kLastTutorialFlag; ++flag) c.storyFlags[flag] = 1;
    // Comes last because it uses the item store, dungeon, turn state and player made above.
    useMap(rows);
}

FieldGame::~FieldGame() {
    // The context is released before the platform that its platform and gfx pointers refer to.
    ctx_.reset();
    platform_.reset();
}

void FieldGame::useMap(const std::vector<std::string>& rows) {
    GameContext& c = *ctx_;
    // Every tile starts as wall, so anything beyond the given rows and row ends stays wall.
    std::vector<uint8_t> tiles(kMapWidth * kMapHeight, TILE_WALL);
    int px = -1, py = -1;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            char t = rows[y][x];
            uint8_t kind = t == '.' || t == '@' ? TILE_ROOM
                           : t == ','           ? TILE_CORRIDOR
                           : t == '>'           ? TILE_STAIRS
                                                : TILE_WALL;
            // Tiles are stored column by column, so (x, y) is at x * kMapHeight + y, the order
            // tilesOf reads them in.
            tiles[x * kMapHeight + y] = kind;
            // With several '@' the last one read wins; with none the player stays where it was.
            if (t == '@') px = x, py = y;
        }
    auto map = std::make_unique<DrawnMap>(c, 1);
    map->SetTiles(tiles.data());
    map->findRooms();
    c.map = std::move(map);
    c.items->clearFloor();
    c.actionQueue.clear();
    // Whatever floor the area was about to set up, the test's floor stands.
    c.dungeon->floorChangeCountdown = 0;
    c.dungeon->bannerCountdown = 0;
    c.turn->turnCount = 0;
    c.turn->phase = 1;
    if (px >= 0) put(*c.player, px, py);
}

void FieldGame::put(CChara& actor, int x, int y) {
    actor.x = actor.prevX = static_cast<float>(x);
    actor.y = actor.prevY = static_cast<float>(y);
    // For the player the input position is set as well, so it agrees with the new tile.
    if (&actor == ctx_->player.get()) ctx_->player->inputX = actor.x, ctx_->player->inputY = actor.y;
    // Sight is recomputed at once, so what the actor sees matches its new place before the next
    // frame.
    actor.UpdateSight(*ctx_);
}

void FieldGame::frame(std::initializer_list<int> held) {
    std::array<bool, key::Count> keys{};
    // Logical buttons go through player one's key assignments; for example Pad::Z (4) sets
    // keys[keyCode[0][4]].
    for (int b : held) keys[ctx_->input->keyCode[0][b]] = true;
    platform_->setScriptedKeys(keys);
    update(*ctx_);
    draw(*ctx_);
}

void FieldGame::settle() {
    // At most 600 frames while actions remain queued, then one more frame, so a queue that never
    // empties cannot hang the test.
    for (int i = 0; i < 600 && !ctx_->actionQueue.empty(); ++i) frame();
    frame();
}

void FieldGame::type(std::u8string_view text) {
    // The char8_t bytes are passed on unchanged as a char string view.
    platform_->scriptedTyping()->type(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

void FieldGame::press(Keystroke::Kind key) { platform_->scriptedTyping()->press(key); }

bool FieldGame::logged(std::string_view text) const {
    const CMessage& m = *ctx_->message;
    auto has = [&](std::string_view s) { return s.find(text) != std::string_view::npos; };
    // The message on screen counts only while showing is set; queued entries and history lines are
    // searched as plain substrings.
    if (m.showing && has(m.current.text)) return true;
    for (const MessageEntry& e : m.queue)
        if (has(e.text)) return true;
    for (const auto& line : m.history)
        if (has(line.data())) return true;
    return false;
}

CCharaPlayer& FieldGame::player() { return *ctx_->player; }
int FieldGame::px() { return static_cast<int>(player().x); }
int FieldGame::py() { return static_cast<int>(player().y); }

int FieldGame::dropItem(int def, int x, int y, int bonusCode) {
    int item = ctx_->items->createItem(def, bonusCode, false, false);
    ctx_->items->placeOnFloor(item, x, y);
    return item;
}

int FieldGame::giveItem(int def, int bonusCode) {
    int slot = player().firstFreeSlot();
    player().inventory[slot] = ctx_->items->createItem(def, bonusCode, false, false);
    return slot;
}

int FieldGame::equip(int def, bool weapon, std::initializer_list<int> abilities) {
    int slot = giveItem(def);
    int item = player().inventory[slot];
    ItemInstance* it = ctx_->items->instance(item);
    it->extraSlot = 1;
    int usable = ctx_->items->usableSlots(item);
    int k = 0;
    // Abilities beyond usableSlots are dropped silently; given three with two usable, the first
    // two are kept.
    for (int code : abilities)
        if (k < usable) it->slotValues[k++] = code;
    (weapon ? player().weaponSlot : player().shieldSlot) = slot;
    // Rebuilt at once, so the held item's abilities count before the next frame.
    RebuildAbilityCounts(*ctx_);
    return item;
}

} // namespace vesk::test
