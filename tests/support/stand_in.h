#pragma once
#include "actors/chara.h"

#include <algorithm>
#include <memory>

namespace vesk::test {

// A monster stand-in: hit points, a level and a record of its death, nothing else.
class StandIn : public CChara {
public:
    int GetHp() const override { return hp; }
    int GetPendingHp() const override { return pendingHp; }
    int GetMaxHp() const override { return maxHp; }
    void SetHp(int v) override { hp = std::min(v, maxHp); }
    void SetMaxHp(int v) override { maxHp = v; }
    int GetLevel() const override { return level; }
    int ComputeDamage(GameContext&, const CChara&, bool) override { return 0; }
    void ReserveDamage(int v) override { pendingHp -= v; }
    void TakeDamage(int v) override { hp -= v; }
    void OnDeath(GameContext&, ActorRef killer, int) override {
        ++deaths;
        lastKiller = killer;
    }
    int GetHeldItem(int) const override { return -1; }
    ActorAttributes Attributes() const override { return attributes; }

    int hp = 10, pendingHp = 10, maxHp = 10, level = 0;
    int deaths = 0;
    ActorRef lastKiller;
    ActorAttributes attributes;
};

// A stand-in with hp hit points in npc slot `slot`, standing on (x, y).
template <class Game> StandIn& addStandIn(Game& g, int slot, int x, int y, int hp = 10) {
    auto a = std::make_unique<StandIn>();
    a->hp = a->pendingHp = a->maxHp = hp;
    StandIn& ref = *a;
    g.ctx().npcs[slot] = std::move(a);
    g.put(ref, x, y);
    return ref;
}

} // namespace vesk::test
