#pragma once
#include "story/event_script.h"

#include <string_view>
#include <vector>

namespace vesk {

struct GameContext;

// The event script runner: story scenes, tutorials and hints, one command a
// field frame. A talk line holds the script until it is dismissed, a fade or a
// wait until the screen has turned; a choice until it is made.
class CEvent {
public:
    // Chained scripts that start one another without ever showing anything
    // are taken for a loop and ended after this many.
    static constexpr int kChainLimit = 64;

    virtual ~CEvent() = default;

    // Reads "vesk\event\<name>" and starts it at its first command (a missing
    // file starts an empty script, which ends at its first step). Replaces a
    // script that is running.
    void load(GameContext& ctx, std::string_view name);
    // Runs the command at pc and moves on.
    void step(GameContext& ctx);

    std::vector<EventCommand> commands;
    bool running = false;
    int pc = 0;

private:
    void execute(GameContext& ctx, const EventCommand& c);
    void end(GameContext& ctx);
    int quietChain_ = 0; // scripts chained since something last showed
};

} // namespace vesk
