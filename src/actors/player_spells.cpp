/*
 * Casts the spell of a spell grimoire for the player. CastSpell finds the grimoire's entry in
 * kSpells by its row, gathers targets for its Reach with targetsOf, and applies its Effect.
 * Effects are blows, conditions, wards, a rock, a warp, the full map, healing or a sacrifice.
 * Blows come from blow, which spends ward 5 to double one result. Damage is reserved on each
 * target and recorded in the hit records, which go with the animation into a single queued action.
 */
#include "actors/player_spells.h"

#include "actors/npc.h"
#include "actors/player.h"
#include "items/item_store.h"
#include "items/use_common.h"
#include "items/use_effects.h"
#include "shell/game_context.h"
#include "story/animation.h"
#include "story/message.h"
#include "turn/action_queue.h"
#include "world/map.h"
#include "world/tiles.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vesk {

namespace {

constexpr int kRockId = 57; // the rock that stands in the way and does nothing else
constexpr int kSpread = 10; // a blow is base + rand(kSpread)
constexpr int kPushTiles = 5;
constexpr int kBandLength = 5;
// Hit points the healing spell adds, capped at maxHp.
constexpr int kHeal = 50;
// The blow dealt to each target of the sacrifice spell.
constexpr int kSacrifice = 9999;
// Animation kinds: the first spell uses kBoltKind, and spell n uses kFirstSpellKind + n.
constexpr int kBoltKind = 11, kFirstSpellKind = 15;

// Who a spell reaches.
enum class Reach {
    // targetsOf returns no one for this; a Condition spell with this reach adds the caster itself.
    Self,
    Ahead,        // the tile in front, unless it is a wall
    Line5,        // up to 5 tiles ahead, ending before a wall
    Neighbours,   // the eight tiles around
    // Only actors in the npc slots are checked, so the player is never among them.
    InSight,      // every actor the player can see
    MonstersSeen, // every hostile actor the player can see
    Band,         // 3 tiles wide and 5 long ahead
    EveryoneElse, // every actor in the npc slots
};

enum class Effect { Damage, Push, Drain, Condition, Ward, Obstacle, Warp, Map, Heal, Sacrifice };

struct Spell {
    Effect effect;
    Reach reach;
    int value = 0; // the base of a blow, a condition, or a ward
    int turns = 0; // how long a condition lasts
    // A format with two %s: the spell's name, then the name of the one affected. Only Condition,
    // Ward, Map and Heal spells use it.
    const char* line = nullptr;
};

// Indexed by the grimoire's row less the first spell grimoire's.
constexpr Spell kSpells[] = {
    {Effect::Damage, Reach::Ahead, 5},
    {Effect::Damage, Reach::Line5, 45},
    {Effect::Damage, Reach::Ahead, 75},
    {Effect::Condition, Reach::InSight, COND_SPEEDDOWN, 25, "%sを使った！\n%sはのろい状態になった。"},
    {Effect::Condition, Reach::Neighbours, COND_SLEEP, 10, "%sを使った！\n%sは睡眠状態になった。"},
    {Effect::Ward, Reach::Self, 1, 0, "%sを使った！\n%sは回避率が上がった。"},
    {Effect::Ward, Reach::Self, 2, 0, "%sを使った！\n%sは回復速度が上がった。"},
    {Effect::Damage, Reach::Neighbours, 30},
    {Effect::Damage, Reach::MonstersSeen, 20},
    {Effect::Ward, Reach::Self, 3, 0, "%sを使った！\n%sはダメージ半減になった。"},
    {Effect::Ward, Reach::Self, 4, 0, "%sを使った！\n%sはダメージ半減になった。"},
    {Effect::Damage, Reach::Band, 40},
    {Effect::Obstacle, Reach::Ahead},
    {Effect::Warp, Reach::Ahead},
    {Effect::Push, Reach::Line5, 25},
    {Effect::Drain, Reach::Ahead, 35},
    {Effect::Condition, Reach::Self, COND_SPEEDUP, 9999, "%sを使った！\n%sは加速状態になった。"},
    {Effect::Map, Reach::Self, 0, 0, "%sを使った！\n%sはマップが見えるようになった。"},
    {Effect::Damage, Reach::MonstersSeen, 115},
    {Effect::Ward, Reach::Self, 5, 0, "%sを使った！\n%sは次のダメージが2倍。"},
    {Effect::Ward, Reach::Self, 7, 0, "%sを使った！\n%sは3回までダメージ無効。"},
    {Effect::Heal, Reach::Self, kHeal, 0, "%sを使った！\n%sは回復した。"},
    {Effect::Sacrifice, Reach::EveryoneElse, kSacrifice},
};
// Keeps exactly one entry per spell grimoire row.
static_assert(std::size(kSpells) == kLastSpellGrimoire - kFirstSpellGrimoire + 1);

bool blocks(int tile) { return tile == TILE_OUTSIDE || tile == TILE_WALL; }

void addIfThere(GameContext& ctx, const CCharaPlayer& p, int x, int y, std::vector<CChara*>& out) {
    CChara* a = ActorAt(ctx, x, y);
    // The caster is never its own target.
    if (a && a != &p) out.push_back(a);
}

void addLine(GameContext& ctx, const CCharaPlayer& p, int length, std::vector<CChara*>& out) {
    const int f = p.facing & 7, px = static_cast<int>(p.x), py = static_cast<int>(p.y);
    for (int k = 1; k <= length; ++k) {
        int tx = px + k * kDirX[f], ty = py + k * kDirY[f];
        // A wall or outside tile ends the line before itself. Example: with a wall 3 ahead, only
        // tiles 1 and 2 are searched.
        if (blocks(ctx.map->TileAt(tx, ty))) break;
        addIfThere(ctx, p, tx, ty, out);
    }
}

std::vector<CChara*> targetsOf(GameContext& ctx, const CCharaPlayer& p, Reach reach) {
    std::vector<CChara*> out;
    const int f = p.facing & 7, px = static_cast<int>(p.x), py = static_cast<int>(p.y);
    switch (reach) {
    case Reach::Self:
        break;
    case Reach::Ahead:
        addLine(ctx, p, 1, out);
        break;
    case Reach::Line5:
        addLine(ctx, p, 5, out);
        break;
    case Reach::Neighbours:
        for (int d = 0; d < 8; ++d) addIfThere(ctx, p, px + kDirX[d], py + kDirY[d], out);
        break;
    case Reach::Band: {
        // Two direction steps from the facing give the crosswise direction, so the band is 5 rows
        // of 3 tiles, 15 in all, with no wall check.
        const int across = (f + 2) & 7;
        for (int k = 1; k <= kBandLength; ++k)
            for (int o = -1; o <= 1; ++o)
                addIfThere(ctx, p, px + k * kDirX[f] + o * kDirX[across], py + k * kDirY[f] + o * kDirY[across], out);
        break;
    }
    case Reach::InSight:
    case Reach::MonstersSeen:
        for (auto& slot : ctx.npcs) {
            // InSight keeps allies; MonstersSeen drops them.
            if (!slot || !p.CanSee(static_cast<int>(slot->x), static_cast<int>(slot->y))) continue;
            if (reach == Reach::MonstersSeen && slot->isAlly) continue;
            out.push_back(slot.get());
        }
        break;
    case Reach::EveryoneElse:
        for (auto& slot : ctx.npcs)
            if (slot) out.push_back(slot.get());
        break;
    }
    return out;
}

// A spell's blow; the doubling ward is spent on the first one worked out.
int blow(GameContext& ctx, CCharaPlayer& p, int base) {
    // Example: with ward 5 and base 20, the blow is 2 × rand(10) + 40, and the ward is cleared for
    // later blows.
    if (p.ward == 5) {
        p.ward = 0;
        return 2 * ctx.rng.rand(kSpread) + 2 * base;
    }
    return ctx.rng.rand(kSpread) + base;
}

// Pushed sideways, to the facing's right, when there is room there.
void pushAside(GameContext& ctx, const CCharaPlayer& p, CChara& target) {
    const int across = (p.facing + 2) & 7;
    int tx = static_cast<int>(target.x) + kPushTiles * kDirX[across];
    int ty = static_cast<int>(target.y) + kPushTiles * kDirY[across];
    // A landing tile off the map, blocked, or taken by another actor leaves the target where it
    // is.
    if (tx < 0 || tx >= kMapWidth || ty < 0 || ty >= kMapHeight) return;
    if (blocks(ctx.map->TileAt(tx, ty)) || !IsCellFree(ctx, &target, tx, ty)) return;
    // prevX and prevY are set with the position, so the target jumps instead of sliding.
    target.x = target.prevX = static_cast<float>(tx);
    target.y = target.prevY = static_cast<float>(ty);
    target.UpdateSight(ctx);
}

// The rock raised in front of the player, in the first free npc slot; false
// when the tile is taken or a wall, or every slot is in use.
bool raiseObstacle(GameContext& ctx, const CCharaPlayer& p) {
    const int f = p.facing & 7;
    int tx = static_cast<int>(p.x) + kDirX[f], ty = static_cast<int>(p.y) + kDirY[f];
    // The tile ahead must be open and empty, and a free npc slot must exist, before a rock is
    // made.
    if (blocks(ctx.map->TileAt(tx, ty)) || ActorAt(ctx, tx, ty)) return false;
    auto free = std::find_if(ctx.npcs.begin(), ctx.npcs.end(), [](const auto& slot) { return !slot; });
    if (free == ctx.npcs.end()) return false;
    std::unique_ptr<CCharaNpc> rock = CreateSpeciesMonster(ctx, kRockId, false, 1, 0);
    if (!rock) return false;
    rock->x = rock->prevX = static_cast<float>(tx);
    rock->y = rock->prevY = static_cast<float>(ty);
    // The rock's goal is its own tile.
    rock->goalX = rock->x;
    rock->goalY = rock->y;
    rock->UpdateSight(ctx);
    *free = std::move(rock);
    return true;
}

void say(GameContext& ctx, const std::string& text) { ctx.message->push(text, MSG_PLAIN, 15); }

} // namespace

void CastSpell(GameContext& ctx, CCharaPlayer& p, int grimoire) {
    // n is the grimoire's row offset; any row outside the table casts nothing and queues no
    // action.
    const int n = ctx.items->defOf(grimoire) - kFirstSpellGrimoire;
    if (n < 0 || n >= static_cast<int>(std::size(kSpells))) return;
    const Spell& spell = kSpells[n];
    // The name is kept in a local string so spellName stays valid for the whole cast.
    const std::string name = ctx.items->spellName(grimoire);
    const char* spellName = name.c_str();
    std::vector<CChara*> targets = targetsOf(ctx, p, spell.reach);
    std::vector<HitRecord> hits;

    switch (spell.effect) {
    case Effect::Damage:
    case Effect::Push:
    case Effect::Drain:
        for (CChara* t : targets) {
            // Each target gets its own blow, so under ward 5 only the first target's blow is
            // doubled.
            int damage = blow(ctx, p, spell.value);
            t->ReserveDamage(damage);
            if (spell.effect == Effect::Drain) {
                // Drain heals by the damage dealt, capped at maxHp: hp 80 of 100 draining 40 ends
                // at 100.
                p.SetHp(static_cast<int>(std::min<long long>(static_cast<long long>(p.hp) + damage, p.maxHp)));
                hits.emplace_back(t,
                                  Format("%sを使った！\n%sは%sに\n%dポイントのダメージを吸収した。", spellName, p.name,
                                         t->name, damage),
                                  damage);
            } else {
                hits.emplace_back(t,
                                  Format("%sを使った！\n%sは%sに\n%dポイントのダメージを与えた。", spellName, p.name,
                                         t->name, damage),
                                  damage);
            }
            // The push happens after the damage is reserved, and only when pushAside finds room.
            if (spell.effect == Effect::Push) pushAside(ctx, p, *t);
        }
        break;
    case Effect::Condition:
        // With Self reach, the only target of the condition is the caster.
        if (spell.reach == Reach::Self) targets.push_back(&p);
        for (CChara* t : targets) {
            t->SetCondition(spell.value, spell.turns);
            say(ctx, Format(spell.line, spellName, t->name));
        }
        break;
    case Effect::Ward:
        // A ward replaces the current one, including an unspent ward 5.
        p.ward = spell.value;
        say(ctx, Format(spell.line, spellName, p.name));
        break;
    case Effect::Obstacle:
        say(ctx, raiseObstacle(ctx, p) ? Format("%sを使った！\n目の前に障害物が出来た。", spellName)
                                       : Format("%sを使った！\nしかし、失敗した。", spellName));
        break;
    case Effect::Warp:
        // Only the first target is warped. An empty tile ahead, or a failed warp, prints just the
        // casting line.
        if (!targets.empty() && WarpActor(ctx, *targets.front()))
            say(ctx, Format("%sを使った！\n。%sはワープした。", spellName, targets.front()->name));
        else
            say(ctx, Format("%sを使った！", spellName));
        break;
    case Effect::Map:
        ctx.map->SetAllExplored(true);
        say(ctx, Format(spell.line, spellName, p.name));
        break;
    case Effect::Heal:
        p.SetHp(static_cast<int>(std::min<long long>(static_cast<long long>(p.hp) + spell.value, p.maxHp)));
        say(ctx, Format(spell.line, spellName, p.name));
        break;
    case Effect::Sacrifice: {
        // The doubling ward doubles every blow of this one spell.
        const int damage = p.ward == 5 ? 2 * spell.value : spell.value;
        if (p.ward == 5) p.ward = 0;
        p.SetHp(1);
        for (CChara* t : targets) {
            t->ReserveDamage(damage);
            // The sacrifice's hit records carry no message text.
            hits.emplace_back(t, "", damage);
        }
        break;
    }
    }

    const int f = p.facing & 7;
    // Example: n = 0 uses kind 11, and n = 3 uses kind 18.
    const int kind = n == 0 ? kBoltKind : kFirstSpellKind + n;
    ActionParams cast = actionOf(3, std::move(hits));
    // Only the first spell with a target aims its animation at that actor; every other cast aims
    // at the tile ahead.
    if (n == 0 && !targets.empty())
        cast.animation = std::make_unique<CAnimation>(ctx, &p, targets.front(), kind);
    else
        cast.animation = std::make_unique<CAnimation>(ctx, &p, p.x + static_cast<float>(kDirX[f]),
                                                      p.y + static_cast<float>(kDirY[f]), kind);
    // The hit records, and the damage reserved above, travel with this one queued action of
    // kSpellFrames frames.
    QueueAction(ctx, kSpellFrames, p, std::move(cast));
}

} // namespace vesk
