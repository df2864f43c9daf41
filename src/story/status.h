#pragma once
#include "actors/actor_ref.h"

namespace vesk {

struct GameContext;

// The status screen: one actor, usually an ally, with its level, experience,
// movement, hit points, condition, attack, defence and four skills, over the floor.
class CStatus {
public:
    virtual ~CStatus() = default;

    void update(GameContext& ctx);
    void draw(GameContext& ctx);

    int cursor = 0; // moved by the player, not shown
    ActorRef subject;
};

// Shows the actor standing in front of the player, if there is one.
void OpenStatus(GameContext& ctx);

// The experience an ally of this level needs for the next one.
int AllyExpToNextLevel(int allyExpFactor, int allyLevel);

} // namespace vesk
