#pragma once

namespace vesk {

// Status conditions an actor can be in (0: none).
enum Condition : int {
    COND_NONE = 0,
    COND_POWERUP = 1,
    COND_POWERDOWN = 2,
    COND_STUN = 3,
    COND_STOP = 4,
    COND_POISON = 5,
    COND_PHANTOM = 6,
    COND_DARK = 7,
    COND_CHAOS = 8,
    COND_DORMANT = 9,
    COND_SLEEP = 10,
    COND_SEAL = 11,
    COND_SPEEDUP = 12,
    COND_SPEEDDOWN = 13,
    COND_ICE = 14,
    COND_LEAVING = 16,
    COND_DEATH_SENTENCE = 17,
    COND_PUPPET = 18,
    COND_DREAM_FIRST = 19, // foretold dreams 19 to 24
    COND_DREAM_LAST = 24,
};

} // namespace vesk
