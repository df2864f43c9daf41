#include "shell/autopilot.h"

#include "actors/chara.h"
#include "actors/player.h"
#include "items/item_store.h"
#include "items/xmenu.h"
#include "shell/game_context.h"
#include "story/choice.h"
#include "story/message.h"
#include "story/title.h"
#include "world/areas.h"
#include "world/dungeon.h"
#include "world/map.h"

#include <queue>
#include <vector>

namespace vesk {

namespace {

constexpr int kItemInterval = 40; // every so many moves the item menu is opened
constexpr int kMenuPatience = 40;
constexpr int kHouseDoorX = 40, kHouseDoorY = 33; // the house's door: two tiles wide, walked through southward

// The keys that point in direction d: one arrow or two.
void pressDirection(std::array<bool, key::Count>& k, int d) {
    int dx = kDirX[d & 7], dy = kDirY[d & 7];
    if (dx > 0) k[key::Right] = true;
    if (dx < 0) k[key::Left] = true;
    if (dy > 0) k[key::Down] = true;
    if (dy < 0) k[key::Up] = true;
}

bool hostileAt(const GameContext& ctx, int x, int y) {
    for (const auto& npc : ctx.npcs)
        if (npc && !npc->isAlly && npc->GetLevel() != 100 && npc->GetLevel() != 200 && npc->GetPendingHp() > 0 &&
            static_cast<int>(npc->x) == x && static_cast<int>(npc->y) == y)
            return true;
    return false;
}

bool occupied(const GameContext& ctx, int x, int y) {
    for (const auto& npc : ctx.npcs)
        if (npc && static_cast<int>(npc->x) == x && static_cast<int>(npc->y) == y) return true;
    return false;
}

// The first step of a shortest walk to the nearest tile the goal accepts; -1 when none is reachable.
template <class Goal> int firstStepToward(const GameContext& ctx, int sx, int sy, Goal goal) {
    std::vector<int> from(kMapWidth * kMapHeight, -2);
    auto id = [](int x, int y) { return x * kMapHeight + y; };
    std::queue<std::pair<int, int>> todo;
    from[static_cast<std::size_t>(id(sx, sy))] = -1;
    todo.emplace(sx, sy);
    while (!todo.empty()) {
        auto [x, y] = todo.front();
        todo.pop();
        if ((x != sx || y != sy) && goal(x, y)) {
            // Walk back to the tile next to the start.
            int cx = x, cy = y;
            for (;;) {
                int d = from[static_cast<std::size_t>(id(cx, cy))];
                int px = cx - kDirX[d], py = cy - kDirY[d];
                if (px == sx && py == sy) return d;
                cx = px;
                cy = py;
            }
        }
        for (int d = 0; d < 8; ++d) {
            int nx = x + kDirX[d], ny = y + kDirY[d];
            if (nx < 0 || ny < 0 || nx >= kMapWidth || ny >= kMapHeight) continue;
            if (from[static_cast<std::size_t>(id(nx, ny))] != -2 || !ctx.map->CanStepFrom(d, x, y)) continue;
            if (occupied(ctx, nx, ny) && !goal(nx, ny)) continue;
            from[static_cast<std::size_t>(id(nx, ny))] = d;
            todo.emplace(nx, ny);
        }
    }
    return -1;
}

} // namespace

bool Autopilot::menuKeys(const GameContext& ctx, std::array<bool, key::Count>& k) {
    if (ctx.mode != MODE_ITEMMENU) return false;
    const CXMenu& menu = *ctx.itemMenu;
    // A visit that goes nowhere is given up.
    if (++menuFrames_ > kMenuPatience || menu.explaining) {
        k[key::X] = true;
        return true;
    }
    if (ctx.choice->active) {
        if (ctx.choice->cursor < wantedOption_ && wantedOption_ < ctx.choice->count)
            k[key::Down] = true;
        else
            k[key::Z] = true;
        return true;
    }
    if (menu.insertMode != CXMenu::kBrowsing) {
        // Putting into a box or a slot: the item below the cursor's first place.
        k[menu.row == 0 ? key::Down : key::Z] = true;
        return true;
    }
    if (menu.cursorIndex() < wantedSlot_ && menu.page != CXMenu::kUnderfootPage)
        k[key::Down] = true;
    else
        k[key::Z] = true;
    return true;
}

std::array<bool, key::Count> Autopilot::keys(const GameContext& ctx) {
    std::array<bool, key::Count> k{};
    ++frame_;
    // Every other frame nothing is held, so each press is a fresh one.
    if (frame_ % 2 == 0) return k;
    // On the title: a new game.
    if (ctx.mode == MODE_TITLE) {
        if (ctx.choice->active || ctx.title->cursor == CTitle::kNewGame)
            k[ctx.choice->active ? key::X : key::Z] = true;
        else
            k[ctx.title->cursor < CTitle::kNewGame ? key::Right : key::Left] = true;
        return k;
    }
    // A line of the story waits for the decide button.
    if (ctx.message->holdsGame()) {
        k[key::Z] = true;
        return k;
    }
    if (usesItems_ && menuKeys(ctx, k)) return k;
    if (ctx.choice && ctx.choice->active) {
        k[key::Z] = true; // the first option: down the stairs
        return k;
    }
    const CCharaPlayer& p = *ctx.player;
    if (!ctx.actionQueue.empty() || ctx.dungeon->Changing() || p.homeCountdown > 0) return k;
    int px = static_cast<int>(p.x), py = static_cast<int>(p.y);
    for (int d = 0; d < 8; ++d) {
        if (!hostileAt(ctx, px + kDirX[d], py + kDirY[d]) || !ctx.map->CanStepFrom(d, px, py)) continue;
        if ((p.facing & 7) == d) {
            k[key::Z] = true;
        } else {
            k[key::C] = true;
            pressDirection(k, d);
        }
        return k;
    }
    // Now and then, with nothing to fight, a carried item is used or thrown.
    if (usesItems_ && p.carriedCount() > 0 && frame_ / 2 % kItemInterval == 0 && p.condition != COND_SEAL) {
        wantedSlot_ = uses_ % p.carriedCount();
        wantedOption_ = uses_ % 4 == 3 ? 1 : 0;
        ++uses_;
        menuFrames_ = 0;
        k[key::V] = true;
        return k;
    }
    const CDungeon& dungeon = *ctx.dungeon;
    // The house has no stairs: its south door leads to the mountain path.
    if (dynamic_cast<const CDungeonSabel*>(&dungeon)) {
        auto beforeDoor = [](int x, int y) {
            return (x == kHouseDoorX || x == kHouseDoorX + 1) && y == kHouseDoorY - 1;
        };
        int step = beforeDoor(px, py) ? 2 : firstStepToward(ctx, px, py, beforeDoor);
        pressDirection(k, step >= 0 ? step : static_cast<int>(frame_ / 2 % 8));
        return k;
    }
    // With every slot taken only the stairs are worth walking to.
    bool room = p.firstFreeSlot() >= 0;
    int d = firstStepToward(ctx, px, py, [&](int x, int y) {
        return room && ctx.items->floorItemAt(x, y) >= 0 && !dungeon.InShop(x, y) && !hostileAt(ctx, x, y);
    });
    if (d < 0) d = firstStepToward(ctx, px, py, [&](int x, int y) { return ctx.map->TileAt(x, y) == TILE_STAIRS; });
    if (d < 0) d = static_cast<int>(frame_ / 2 % 8);
    pressDirection(k, d);
    return k;
}

} // namespace vesk
