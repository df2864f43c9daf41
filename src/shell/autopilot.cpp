#include "shell/autopilot.h"

#include "actors/chara.h"
#include "actors/player.h"
#include "actors/player_spells.h"
#include "items/abilities.h"
#include "items/item_store.h"
#include "items/xmenu.h"
#include "shell/game_context.h"
#include "story/choice.h"
#include "story/message.h"
#include "story/title.h"
#include "world/areas.h"
#include "world/dungeon.h"
#include "world/map.h"

#include <algorithm>
#include <queue>
#include <vector>

namespace vesk {

namespace {

constexpr int kItemInterval = 40; // every so many moves the item menu is opened
constexpr int kMenuPatience = 40;
constexpr int kFilm = 500;                        // a blank film, or a photo once its first slot names a monster
constexpr int kCastsPerBook = 3;                  // then the caster takes the next spell grimoire in hand
constexpr int kCastReach = 5;                     // how far ahead a monster is worth a spell
constexpr int kHouseDoorX = 40, kHouseDoorY = 33; // the house's door: two tiles wide, walked through southward
constexpr int kHungry = 20;                       // fullness at which carried food is eaten

// The keys that point in direction d: one arrow or two.
void pressDirection(std::array<bool, key::Count>& k, int d) {
    int dx = kDirX[d & 7], dy = kDirY[d & 7];
    if (dx > 0) k[key::Right] = true;
    if (dx < 0) k[key::Left] = true;
    if (dy > 0) k[key::Down] = true;
    if (dy < 0) k[key::Up] = true;
}

// The living hostile monster on (x, y), or null.
const CChara* hostileOn(const GameContext& ctx, int x, int y) {
    for (const auto& npc : ctx.npcs)
        if (npc && !npc->isAlly && npc->GetLevel() != 100 && npc->GetLevel() != 200 && npc->GetPendingHp() > 0 &&
            static_cast<int>(npc->x) == x && static_cast<int>(npc->y) == y)
            return npc.get();
    return nullptr;
}

bool hostileAt(const GameContext& ctx, int x, int y) { return hostileOn(ctx, x, y) != nullptr; }

// Whether an actor stands on (x, y): allies too, unless they are to be walked past.
bool occupied(const GameContext& ctx, int x, int y, bool alliesToo = true) {
    for (const auto& npc : ctx.npcs)
        if (npc && (alliesToo || !npc->isAlly) && static_cast<int>(npc->x) == x && static_cast<int>(npc->y) == y)
            return true;
    return false;
}

// One step in direction d; an ally standing there is swapped with.
void stepOrSwap(const GameContext& ctx, std::array<bool, key::Count>& k, int d) {
    const CChara& p = *ctx.player;
    int x = static_cast<int>(p.x) + kDirX[d & 7], y = static_cast<int>(p.y) + kDirY[d & 7];
    if (occupied(ctx, x, y) && !occupied(ctx, x, y, false)) k[key::X] = true;
    pressDirection(k, d);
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
            if (occupied(ctx, nx, ny, false) && !goal(nx, ny)) continue;
            from[static_cast<std::size_t>(id(nx, ny))] = d;
            todo.emplace(nx, ny);
        }
    }
    return -1;
}

// The first carried spell grimoire after the one in hand (in slot order, round
// the end), or -1 when there is no other.
int nextSpellbook(const GameContext& ctx, const CCharaPlayer& p) {
    int n = CCharaPlayer::kInventorySlots;
    for (int i = 1; i <= n; ++i) {
        int slot = (std::max(p.weaponSlot, -1) + i + n) % n;
        if (slot == p.weaponSlot) continue;
        int item = p.inventory[static_cast<std::size_t>(slot)];
        if (item >= 0 && IsSpellGrimoire(ctx.items->defOf(item))) return slot;
    }
    return -1;
}

// The carried film, blank or a photo as asked; -1 when none.
int filmSlot(const GameContext& ctx, const CCharaPlayer& p, bool photo) {
    for (int slot = 0; slot < CCharaPlayer::kInventorySlots; ++slot) {
        const ItemInstance* it = ctx.items->instance(p.inventory[static_cast<std::size_t>(slot)]);
        if (it && it->def == kFilm && (it->slotValues[0] >= 0) == photo) return slot;
    }
    return -1;
}

// Whether the monster is weak enough to sit for the player's photo.
bool weakEnough(const CCharaPlayer& p, const CChara& m) {
    if (p.plCode == PL_BRENNA) return 2 * m.GetHp() < m.GetMaxHp();
    return p.plCode == PL_ORLA && 4 * m.GetHp() < m.GetMaxHp();
}

} // namespace

void Autopilot::visitMenu(std::array<bool, key::Count>& k, int slot, int option) {
    wantedSlot_ = slot;
    wantedOption_ = option;
    menuFrames_ = 0;
    k[key::V] = true;
}

bool Autopilot::casterKeys(const GameContext& ctx, std::array<bool, key::Count>& k) {
    const CCharaPlayer& p = *ctx.player;
    if (p.plCode != PL_OMBRA || p.condition == COND_SEAL) return false;
    int inHand = ItemInHand(ctx, p, p.weaponSlot);
    bool readied = inHand >= 0 && IsSpellGrimoire(ctx.items->defOf(inHand)) && p.attackBonus > -p.attack;
    if (!readied || casts_ >= kCastsPerBook) {
        if (int slot = nextSpellbook(ctx, p); slot >= 0) {
            casts_ = 0;
            visitMenu(k, slot, 0);
            return true;
        }
        if (!readied) return false;
    }
    int px = static_cast<int>(p.x), py = static_cast<int>(p.y);
    for (int d = 0; d < 8; ++d) {
        int x = px, y = py;
        for (int r = 1; r <= kCastReach; ++r) {
            x += kDirX[d];
            y += kDirY[d];
            int tile = ctx.map->TileAt(x, y);
            if (tile == TILE_WALL || tile == TILE_OUTSIDE) break;
            if (hostileAt(ctx, x, y)) {
                if ((p.facing & 7) == d) {
                    k[key::LeftShift] = k[key::Z] = true;
                    ++casts_;
                } else {
                    k[key::C] = true;
                    pressDirection(k, d);
                }
                return true;
            }
            if (occupied(ctx, x, y)) break;
        }
    }
    return false;
}

bool Autopilot::photoKeys(const GameContext& ctx, std::array<bool, key::Count>& k) {
    const CCharaPlayer& p = *ctx.player;
    if (p.condition == COND_SEAL) return false;
    int px = static_cast<int>(p.x), py = static_cast<int>(p.y);
    bool threatened = false;
    for (int d = 0; d < 8; ++d) {
        const CChara* m = hostileOn(ctx, px + kDirX[d], py + kDirY[d]);
        if (!m || !ctx.map->CanStepFrom(d, px, py)) continue;
        threatened = true;
        int film = filmSlot(ctx, p, false);
        if (film < 0 || !weakEnough(p, *m) || m->serial == triedPhoto_) continue;
        if ((p.facing & 7) == d) {
            triedPhoto_ = m->serial;
            visitMenu(k, film, 0);
        } else {
            k[key::C] = true;
            pressDirection(k, d);
        }
        return true;
    }
    if (int photo = filmSlot(ctx, p, true); photo >= 0 && !threatened) {
        int item = p.inventory[static_cast<std::size_t>(photo)];
        if (item == triedRelease_) return false;
        triedRelease_ = item;
        visitMenu(k, photo, 0);
        return true;
    }
    return false;
}

bool Autopilot::survivalKeys(const GameContext& ctx, std::array<bool, key::Count>& k) {
    const CCharaPlayer& p = *ctx.player;
    if (p.condition == COND_SEAL) return false;
    // Each item is tried once: one the menu would not use is not tried again and again.
    auto tryFirst = [&](int kind) {
        for (int slot = 0; slot < CCharaPlayer::kInventorySlots; ++slot) {
            int item = p.inventory[static_cast<std::size_t>(slot)];
            if (item < 0 || ctx.items->definition(ctx.items->defOf(item)).kind != kind) continue;
            if (std::find(tried_.begin(), tried_.end(), item) != tried_.end()) continue;
            tried_.push_back(item);
            visitMenu(k, slot, 0);
            return true;
        }
        return false;
    };
    // A badly hurt player drinks a carried herb, hoping it heals; a hungry one eats.
    if (3 * p.hp < p.maxHp && tryFirst(ITEM_HERB)) return true;
    if (p.fullness <= kHungry && tryFirst(ITEM_FOOD)) return true;
    // Empty hands take up a carried weapon or shield (the caster keeps hers for grimoires).
    if (p.plCode == PL_OMBRA) return false;
    if (p.weaponSlot < 0 && tryFirst(ITEM_WEAPON)) return true;
    return p.shieldSlot < 0 && tryFirst(ITEM_SHIELD);
}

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
    if (menuKeys(ctx, k)) return k;
    if (ctx.choice && ctx.choice->active) {
        k[key::Z] = true; // the first option: down the stairs
        return k;
    }
    const CCharaPlayer& p = *ctx.player;
    if (!ctx.actionQueue.empty() || ctx.dungeon->Changing() || p.homeCountdown > 0) return k;
    if (survivalKeys(ctx, k) || casterKeys(ctx, k) || photoKeys(ctx, k)) return k;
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
        visitMenu(k, uses_ % p.carriedCount(), uses_ % 4 == 3 ? 1 : 0);
        ++uses_;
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
    stepOrSwap(ctx, k, d);
    return k;
}

} // namespace vesk
