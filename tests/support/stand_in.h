#pragma once
#include "actors/chara.h"

#include <algorithm>

namespace vesk::test {

// A monster stand-in: hit points, a level and a record of its death, nothing else.
class StandIn : public CChara {
public:
    int GetHp() const override { return hp; }
    int GetPendingHp() const override { return pendingHp; }
    int GetMaxHp() const override { return maxHp; }
    void SetHp(int v) override { hp = pendingHp = std::min(v, maxHp); }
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

} // namespace vesk::test
