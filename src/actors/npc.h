#pragma once
#include "actors/bestiary/bestiary.h"
#include "actors/chara.h"

#include <functional>
#include <memory>

namespace vesk {

class MonsterTable;

// A monster on a floor, hostile or recruited as an ally. Its statistics come
// from the monster-table row of its species and variant; each species may
// replace some of the steps it takes in a phase.
class CCharaNpc : public CChara {
public:
    // A fresh monster of the species: born dormant half of the time (always
    // while the equipment puts every monster to sleep), facing anywhere.
    CCharaNpc(GameContext& ctx, const SpeciesDef& species, int variant, bool ally, int allyLevel, int allyExp);

    void PlaceOnFloor(GameContext& ctx) override;
    void Draw(GameContext& ctx) override;
    bool CanSee(int tx, int ty) const override;
    int GetHp() const override { return hp; }
    int GetPendingHp() const override { return pendingHp; }
    int GetMaxHp() const override { return maxHp; }
    void SetHp(int v) override { hp = v < maxHp ? v : maxHp; }
    void SetMaxHp(int v) override { maxHp = v; }
    void AddExperience(int v) override;
    int GetLevel() const override { return isAlly ? allyLevel : variant; }
    void LevelUp() override;
    void LevelDown() override;
    void SetCondition(int code, int turns) override;
    int ComputeDamage(GameContext& ctx, const CChara& target, bool primary) override;
    void ReserveDamage(int v) override;
    void TakeDamage(int v) override;
    void OnDeath(GameContext& ctx, ActorRef killer, int flag) override;
    int GetHeldItem(int) const override { return heldItem; }
    ActorAttributes Attributes() const override { return {element, season, light, race}; }
    void PhaseAction(GameContext& ctx) override;
    void OpenAllyMenu(GameContext& ctx) override { AllyMenu(ctx); }
    int ShadowCounterDivisor(const GameContext& ctx) const override;
    bool Evasive() const override { return species.has(kEvasive); }
    int DefenceValue() const override { return defence; }
    CompanionRecord CompanionOf() const override;
    bool Regenerates() const override { return !species.has(kStone); }

    // The ally's steps of a phase: true lets the next one run.
    virtual bool AllyUpkeep(GameContext& ctx);
    virtual bool AllyAct(GameContext& ctx);
    virtual bool AllyChooseGoal(GameContext& ctx);
    virtual bool AllyMove(GameContext& ctx);
    virtual void AllyMenu(GameContext& ctx);
    // The hostile steps of a phase, chained the same way.
    virtual bool HostileUpkeep(GameContext& ctx);
    virtual bool HostileAttack(GameContext& ctx);
    virtual bool HostileChooseGoal(GameContext& ctx);
    virtual bool HostileMove(GameContext& ctx);

    // The monster-table row it fights with.
    int Record() const { return recordBase + variant; }
    const MonsterTable& Table() const;

    const SpeciesDef& species;
    std::vector<Image> iconMatch; // marks under a monster whose attributes match the floor's
    float goalX = 0, goalY = 0;
    int heldItem = -1;
    uint8_t sawPlayer = 0;
    int maxVariant = 0;
    int maxHp = 0, hp = 0, pendingHp = 0;
    int expValue = 0;
    int variant = 0;
    int attack = 0;
    int defence = 0;
    int element = 0, season = 0, light = 0, race = 0;
    int allyLevel = 1, allyExp = 0;
    int forcedDirection = -1;
    int makeCounter = 0;
    uint8_t visible = 1;
    int recordBase = 0;

protected:
    using Target = bool (*)(const CCharaNpc& self, const CChara& t, const GameContext& ctx);
    // Whom a hostile monster strikes: the player, or anyone while confused; then allies that are noticed.
    static bool playerOrAnyInChaos(const CCharaNpc& self, const CChara& t, const GameContext& ctx);
    static bool allyOrAnyInChaos(const CCharaNpc& self, const CChara& t, const GameContext& ctx);
    // Strikes the first neighbour that qualifies, once or as many times as the turn allows; false when it did.
    bool strikeNeighbour(GameContext& ctx, Target qualifies, bool once = false);
    // What every hostile upkeep does before its own test: the position kept, the floor's
    // attributes and season, waking by sight (not while the room is silenced, when asked),
    // the ghosts' confusion, and the pending hit points.
    void commonUpkeep(GameContext& ctx, bool silenceKeepsItDormant);
    // One step toward the goal, sidestepping by up to two directions; false when none was possible.
    bool stepTowardGoal(GameContext& ctx);
    // Stands on a random room tile with the skills its level allows and looks
    // round, as every placing does; a hostile one then chooses its goal.
    void placeWithoutGoal(GameContext& ctx);
    // Whether the phase is one in which its speed lets it act.
    bool speedAllows(const GameContext& ctx) const;

    // The attack of a species with a special action, in its two steps; each
    // answers false when the monster acted. First: the first neighbour that is
    // the player (anyone, in chaos) is faced, the chance of one in `oneIn` is
    // drawn, and when it came up outside chaos and seal and `ready` holds,
    // `special` acts in place of the single strike it makes otherwise.
    bool specialOrStrike(GameContext& ctx, int oneIn, const std::function<bool()>& ready,
                         const std::function<void()>& special);
    // The first step for a species whose special comes later (a shot): the
    // first neighbour that is the player (anyone, in chaos) is struck once; no chance is drawn.
    bool strikePlayerBeside(GameContext& ctx) { return strikeNeighbour(ctx, playerOrAnyInChaos, true); }
    // Then: the first ally beside it (anyone, in chaos) is struck as often as
    // the turn allows, whether or not the ally asks to be ignored.
    bool strikeAllyBeside(GameContext& ctx);
    // The ranged step, tried only in a room: with one chance in `oneIn`, outside
    // chaos and seal, when it sees the player standing in line, it answers the
    // first actor on the line toward the player; null when it does not shoot.
    CChara* rangedTarget(GameContext& ctx, int oneIn);
    // The one a death counts for: the player when the player dealt the blow,
    // otherwise whoever last hurt the monster (null when nobody living did).
    CChara* killerOf(GameContext& ctx, ActorRef killer) const;
    // The score, the log lines and the experience of a kill by `who`.
    void awardKill(GameContext& ctx, CChara* who);
    // Empties its npc slot, which destroys it: nothing of it may be used after.
    void leaveFloor(GameContext& ctx);
    // Neither confused nor sealed: a special may act.
    bool mayUseSpecial() const { return condition != COND_CHAOS && condition != COND_SEAL; }

private:
    GameContext& game_; // what a blow taken without a context still consults
};

// Sets the monster's statistics from row n of the table (hostile: the row's
// own; ally: grown by its level) with full hit points, so that its species'
// first row plus its variant is n.
void ApplyRecord(CCharaNpc& monster, int n);

// The monster of a spawn id, or null: most ids name a species and variant by
// the monster-table row, a few name the shop's people.
std::unique_ptr<CCharaNpc> CreateSpeciesMonster(GameContext& ctx, int id, bool ally, int allyLevel, int allyExp);

// The first tile round (x, y) on which an item may lie: (x, y) itself, then
// ring after ring in the eight directions up to the floor's edge; false when none.
bool DropTile(const GameContext& ctx, int x, int y, int& outX, int& outY);
// With one chance in `oneIn`, an item of the floor's item list (money while the
// equipment turns every drop into money; an entry -1 gives nothing) on the
// first tile round the monster that takes it.
void DropFromFloorList(GameContext& ctx, const CChara& monster, int oneIn);

// The monster standing in npc slot i, or null when the slot is empty or holds another kind of actor.
CCharaNpc* NpcAt(GameContext& ctx, int slot);

} // namespace vesk
