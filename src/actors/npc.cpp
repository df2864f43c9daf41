/*
 * Builds floor monsters and sets them up for play. The constructor draws a dormant state and a
 * facing, takes statistics from the monster-table row of its species and variant through
 * ApplyRecord, applies the species flags, and lays out its animation frames. ApplyRecord either
 * copies a hostile row's base values or grows an ally's values from its level, and both paths
 * restore full hit points. Placing goes through placeWithoutGoal, which stands the monster in a
 * room, grants an ally the skills its level reaches and refreshes sight; only a hostile monster
 * then picks a goal.
 */
#include "actors/npc.h"

#include "actors/chara.h"
#include "actors/condition_immunity.h"
#include "items/abilities.h"
#include "shell/game_context.h"
#include "world/dungeon.h"
#include "world/map.h"

#include <cmath>
#include <cstdlib>

namespace vesk {

namespace {
constexpr int kSightReach = 2; // a monster sees a 5 x 5 box around itself
} // namespace

CCharaNpc::CCharaNpc(GameContext& ctx, const SpeciesDef& def, int v, bool ally, int level, int exp)
    : CChara(ctx.gfx), species(def), game_(ctx) {
    if (ctx.gfx) iconMatch = ctx.gfx->loadSheet("vesk\\itti.tga", 3, 3, 64, 64);
    bool dormant = ctx.rng.rand(1) == 0;
    if (AbilityCount(ctx, DA_ALLSLEEP) > 0) dormant = true;
    condition = dormant ? COND_DORMANT : COND_NONE;
    // 9999 turns is the length given to dormancy; the upkeeps and TakeDamage clear it well before
    // that.
    conditionTurns = dormant ? 9999 : 0;
    animKind = 0;
    facing = ctx.rng.rand(7);
    plCode = PL_ENEMY;

    allyLevel = level;
    maxVariant = def.maxVariant;
    variant = v;
    allyExp = exp;
    isAlly = ally ? 1 : 0;
    // ApplyRecord reads variant, isAlly and allyLevel, so they must be assigned before this call:
    // it stores recordBase as n - variant and grows an ally's values from allyLevel.
    ApplyRecord(*this, def.firstRecord + v);
    // Species flags come after the record so they override it; kAwake cancels the dormancy drawn
    // above.
    if (def.has(kAwake)) condition = conditionTurns = 0;
    if (def.has(kBurning)) burning = 1;
    if (def.has(kInvisible)) visible = 0;

    // Without graphics no frames are loaded, but every statistic above is already set.
    if (!ctx.gfx) return;
    std::string sheet = std::string("vesk\\") + def.sheet;
    if (def.has(kOneLook)) {
        // One row of three cells per facing, shown for every variant.
        std::vector<Image> look = ctx.gfx->loadSheet(sheet, 12, 3, def.cellW, def.cellH);
        // Four rows of (maxVariant + 1) * 3 cells, all variants sharing one look. With maxVariant
        // 1, across is 6, and cell r 2, vv 1, c 0 is frame 2*6+3 = 15, copied from look[6].
        int across = (maxVariant + 1) * 3;
        frames.assign(static_cast<std::size_t>(across * 4), Image());
        for (int r = 0; r < 4; ++r)
            for (int vv = 0; vv <= maxVariant; ++vv)
                for (int c = 0; c < 3; ++c)
                    frames[static_cast<std::size_t>(r * across + vv * 3 + c)] =
                        look[static_cast<std::size_t>(r * 3 + c)];
    } else {
        frames = ctx.gfx->loadSheet(sheet, def.cells(), def.across(), def.cellW, def.cellH);
    }
}

const MonsterTable& CCharaNpc::Table() const { return game_.monsters; }

void ApplyRecord(CCharaNpc& m, int n) {
    const MonsterRecord& rec = m.Table().record(n);
    // With firstRecord 40 and variant 2 the row is 42 and recordBase is 40, so Record() gives back
    // 42.
    m.recordBase = n - m.variant;
    if (m.isAlly) {
        double level = m.allyLevel;
        // Ally values grow linearly with level. At level 10 with growthHp 50 this is 10 * 3.5 + 15
        // = 50 hit points; growthAttack 50 gives 10 * 1 + 5 = 15; growthDefence 50 gives 1.5 + 5,
        // truncated to 6.
        m.maxHp = static_cast<int>(level * (rec.growthHp * 7 / 100.0) + 15);
        m.attack = static_cast<int>(level * (rec.growthAttack * 2 / 100.0) + 5);
        m.defence = static_cast<int>(level * (rec.growthDefence * 0.3 / 100) + level * 0.5);
        // An ally's kill is worth no experience, and its speed and actions are fixed at 1 whatever
        // the row holds.
        m.expValue = 0;
        m.speed = 1;
        m.actionsPerTurn = 1;
    } else {
        m.maxHp = rec.hpBase;
        m.attack = rec.attackBase;
        m.defence = rec.defenceBase;
        m.expValue = rec.expBase;
        m.speed = rec.speedBase;
        m.actionsPerTurn = rec.actionsBase;
    }
    // Both hp and the reserved pendingHp restart full, so reapplying a row also heals.
    m.hp = m.pendingHp = m.maxHp;
    // snprintf cuts the row's name to the buffer and always terminates it.
    std::snprintf(m.name, sizeof m.name, "%s", rec.name);
    m.element = rec.element;
    m.season = rec.season;
    m.light = rec.light;
    m.race = rec.race;
}

void CCharaNpc::PlaceOnFloor(GameContext& ctx) {
    placeWithoutGoal(ctx);
    if (!isAlly) HostileChooseGoal(ctx);
    // The first ranking dungeon is fought without experience.
    if (ctx.dungeon->Ranking() == CDungeon::RankingClass::Ir1) expValue = 0;
}

void CCharaNpc::placeWithoutGoal(GameContext& ctx) {
    standOnRandomRoomTile(ctx, false);
    // Skills are cleared on every placing. A hostile monster keeps none; an ally gains each row
    // entry whose skillCode is not negative and whose skillValue is within allyLevel.
    skills.fill(0);
    if (isAlly) {
        const MonsterRecord& rec = Table().record(Record());
        for (int k = 0; k < 4; ++k)
            if (rec.skillCode[k] >= 0 && rec.skillValue[k] <= allyLevel)
                skills[static_cast<std::size_t>(rec.skillCode[k])] = 1;
    }
    UpdateSight(ctx);
}

bool CCharaNpc::CanSee(int tx, int ty) const {
    // Ignoring walls is checked first, so it beats narrow sight; without either, the base class
    // decides.
    if (skills[SK_IGNOREWALL]) return true;
    if (narrowSight)
        return std::abs(tx - static_cast<int>(x)) <= kSightReach && std::abs(ty - static_cast<int>(y)) <= kSightReach;
    return CChara::CanSee(tx, ty);
}

void CCharaNpc::SetCondition(int code, int turns) {
    // A condition the monster is immune to is dropped before the base class records anything.
    if (MonsterIgnoresCondition(*this, code)) return;
    CChara::SetCondition(code, turns);
}

int CCharaNpc::ShadowCounterDivisor(const GameContext& ctx) const {
    // Only the Hitoe species has a divisor; every other species answers 0.
    if (species.id != SpeciesId::Hitoe) return 0;
    bool sameLight = light == EffectiveLight(ctx);
    // At level 0 the divisor is 3 when the monster's light equals the floor's effective light,
    // else 4. Each level lowers both by one, and from level 3 on it is 1.
    switch (GetLevel()) {
    case 0:
        return sameLight ? 3 : 4;
    case 1:
        return sameLight ? 2 : 3;
    case 2:
        return sameLight ? 1 : 2;
    default:
        return 1;
    }
}

CompanionRecord CCharaNpc::CompanionOf() const {
    CompanionRecord r;
    r.present = 1;
    r.monsterRecord = Record();
    r.level = allyLevel;
    r.allyExp = allyExp;
    r.heldItem = heldItem;
    r.makeCounter = makeCounter;
    return r;
}

CCharaNpc* NpcAt(GameContext& ctx, int slot) {
    // An out-of-range slot gives null without indexing. dynamic_cast gives null both for an empty
    // slot and for an actor of another kind.
    if (slot < 0 || slot >= kNpcSlots) return nullptr;
    return dynamic_cast<CCharaNpc*>(ctx.npcs[static_cast<std::size_t>(slot)].get());
}

} // namespace vesk
