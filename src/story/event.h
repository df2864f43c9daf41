#pragma once

namespace vesk {

struct GameContext;

// The event script runner. Scripts arrive with the story; until then there
// is never a script running, so a step does nothing.
class CEvent {
public:
    virtual ~CEvent() = default;
    void step(GameContext&) {}
    // Starts a script by file name; the scripts come with the story.
    void start(GameContext&, const char*) {}
    bool running() const { return false; }
};

} // namespace vesk
