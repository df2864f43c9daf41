#pragma once

namespace vesk {

struct GameContext;

// The event script runner. Scripts arrive with the story; until then there
// is never a script running, so a step does nothing.
class CEvent {
public:
    virtual ~CEvent() = default;
    void step(GameContext&) {}
};

} // namespace vesk
