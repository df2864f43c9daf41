#pragma once
#include "actors/actor_ref.h"
#include "platform/graphics.h"

#include <vector>

namespace vesk {

struct GameContext;
class CChara;

// An effect animation drawn over the floor: a kind, the actor it comes from,
// the actor or tile it goes to, and the frames it has left. One plays at a
// time, and the game waits while it does; the frame loop counts it down and
// deletes it when its frames run out. The kind decides the pictures, the
// length and the drawing (see animation_kinds.cpp for the table).
//
// The projectiles fly from their source to their end at a fixed speed and end
// on arrival: kind 2 beans, 7 a fire bolt, 11 a rod's bolt, 13 a thrown item
// (its icon). Kind 8 throws flames all round and ends when they are 480 pixels
// out. Their arrival is worked out in every drawn frame, pictures or not, so
// an effect lasts as long whether or not the game paints pixels.
//
// An actor that leaves the floor while its effect plays is not looked at
// again: the effect keeps the tile and facing it last saw it with.
class CAnimation {
public:
    static constexpr int kPause = 0, kBeans = 2, kFireBolt = 7, kFlames = 8, kRodBolt = 11, kThrownItem = 13,
                         kThunder = 14, kGroundStrike = 10, kCameraFlash = 50;
    static constexpr int kMaxCells = 25;

    // Towards an actor.
    CAnimation(GameContext& ctx, const CChara* source, const CChara* target, int kind);
    // Towards a tile.
    CAnimation(GameContext& ctx, const CChara* source, float tileX, float tileY, int kind);
    virtual ~CAnimation() = default;
    CAnimation(const CAnimation&) = delete;
    CAnimation& operator=(const CAnimation&) = delete;

    // Draws the frame `framesLeft` names, after the actors.
    void draw(GameContext& ctx);

    ActorRef source, target;
    float tileX = 0, tileY = 0; // (0, 0): none
    int framesLeft = 0;
    int kind = 0;
    std::vector<Image> cells; // only the kind's cells; none when no pixels are painted
    int iconIndex = 0;        // the item icon a thrown item shows

private:
    // Where an actor was last seen.
    struct Seen {
        float x = 0, y = 0;
        int facing = 0;
        bool known = false;
    };
    static void see(Seen& seen, const CChara* actor);
    void load(GameContext& ctx);
    void playSounds(GameContext& ctx) const;

    Seen sourceSeen_, targetSeen_;
};

} // namespace vesk
