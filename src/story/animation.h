#pragma once
#include "actors/actor_ref.h"
#include "platform/graphics.h"

#include <vector>

namespace vesk {

struct GameContext;
class CChara;

// An effect animation drawn over the floor: a kind, the actor it comes from,
// the actor or tile it goes to, and the frames it has left. One plays at a
// time, and the game waits while it does; the frame loop counts it down.
// The projectiles fly from their source to their end at a fixed speed and end
// on arrival: kind 7 a fire bolt, 11 a rod's bolt, 13 a thrown item (its icon).
class CAnimation {
public:
    static constexpr int kFireBolt = 7, kRodBolt = 11, kThrownItem = 13;

    // Towards an actor.
    CAnimation(GameContext& ctx, const CChara* source, const CChara* target, int kind);
    // Towards a tile.
    CAnimation(GameContext& ctx, const CChara* source, float tileX, float tileY, int kind);
    virtual ~CAnimation() = default;
    CAnimation(const CAnimation&) = delete;
    CAnimation& operator=(const CAnimation&) = delete;

    void draw(GameContext& ctx);

    ActorRef source, target;
    float tileX = 0, tileY = 0; // (0, 0): none
    int framesLeft = 0;
    int kind = 0;
    std::vector<Image> cells;
    int iconIndex = 0; // the item icon a thrown item shows

private:
    void load(GameContext& ctx);
    void drawProjectile(GameContext& ctx);
};

} // namespace vesk
