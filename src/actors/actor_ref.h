#pragma once
#include <cstdint>

namespace vesk {

struct GameContext;
class CChara;

// How an actor is remembered by anything that may outlive it: attackers,
// killers, queued actions and animations. Every actor carries a serial that
// is never reused, and the reference finds the actor again through the
// context, so an actor that has left the floor reads as gone instead of as
// freed memory. A death without an attacker is remembered as a cause code
// (3 poison, 4 death sentence, 7 time limit, 8 foretold dream, 9 inside a wall).
class ActorRef {
public:
    ActorRef() = default;
    static ActorRef to(const CChara* actor);
    static ActorRef cause(int code) {
        ActorRef r;
        r.cause_ = code;
        return r;
    }

    // The actor while it is the player or stands in an npc slot; null otherwise.
    CChara* get(GameContext& ctx) const;
    const CChara* get(const GameContext& ctx) const;
    bool isActor() const { return serial_ != 0; }
    int causeCode() const { return cause_; }
    bool operator==(const ActorRef&) const = default;

private:
    uint32_t serial_ = 0;
    int cause_ = 0;
};

} // namespace vesk
