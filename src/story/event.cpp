/*
 * Runs event scripts one command per call to step. load parses a file into commands and resets pc.
 * step ends the script past its last line or at EV_END, and otherwise executes the command and
 * advances. execute applies each command to the shared game context. EV_EVENT swaps in another
 * script within the same runner; quietChain_ counts such swaps until a visible command resets it,
 * and the run ends past kChainLimit.
 */
#include "story/event.h"

#include "actors/player.h"
#include "platform/files.h"
#include "shell/bgm.h"
#include "shell/game_context.h"
#include "story/background.h"
#include "story/choice.h"
#include "story/dispatcher.h"
#include "story/message.h"
#include "story/transition.h"
#include "turn/action_queue.h"
#include "turn/turn.h"
#include "world/map.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

namespace vesk {

namespace {

constexpr int kPlayerActor = -1;
constexpr int kTracks = 32;
constexpr int kMaxOptions = 3; // the fields of a line hold three action codes

// The player for -1, the actor in npc slot n, or nobody.
CChara* actorOf(GameContext& ctx, int n) {
    if (n == kPlayerActor) return ctx.player.get();
    // Slots outside 0 to kNpcSlots - 1, and empty slots, give nullptr, so callers skip the
    // command.
    if (n < 0 || n >= kNpcSlots) return nullptr;
    return ctx.npcs[static_cast<std::size_t>(n)].get();
}

bool onFloor(int x, int y) { return x >= 0 && x < kMapWidth && y >= 0 && y < kMapHeight; }

void standOn(GameContext& ctx, CChara& actor, int x, int y) {
    // Previous and current positions both take the new cell, unlike EV_SETMOVE, which keeps the
    // old one in prev.
    actor.x = actor.prevX = static_cast<float>(x);
    actor.y = actor.prevY = static_cast<float>(y);
    if (&actor == ctx.player.get()) ctx.player->inputX = actor.x, ctx.player->inputY = actor.y;
    actor.UpdateSight(ctx);
}

// What is wrong with a script goes to the standard error, once a script per run
// of the program: a hint read ten times says so once.
void reportOnce(const std::string& path, const std::vector<ScriptProblem>& problems) {
    static std::set<std::string> reported;
    // insert fails for a path already seen; a read with no problems does not mark its path, so a
    // later faulty read still reports.
    if (problems.empty() || !reported.insert(path).second) return;
    for (const ScriptProblem& p : problems) {
        std::string where = p.line > 0 ? " line " + std::to_string(p.line) : "";
        std::fprintf(stderr, "vesk: %s%s: %s\n", files::hostPath(path).c_str(), where.c_str(), p.what.c_str());
    }
}

} // namespace

void CEvent::load(GameContext&, std::string_view name) {
    // Cleared and started before the read, so a file that cannot be read leaves an empty running
    // script that the next step ends.
    commands.clear();
    running = true;
    pc = 0;
    std::string path = "vesk\\event\\" + std::string(name);
    std::vector<ScriptProblem> problems;
    // One byte past the limit tells the reader that the file is longer.
    if (auto bytes = files::readAll(path, kEventFileLimit + 1))
        commands =
            ParseEventScript(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &problems);
    else
        problems.push_back({0, "cannot be read: nothing plays"});
    reportOnce(path, problems);
}

void CEvent::step(GameContext& ctx) {
    if (!running) return;
    // A script that runs past its last line ends as if it said so.
    if (pc < 0 || pc >= static_cast<int>(commands.size())) {
        end(ctx);
        return;
    }
    // Copied, not referenced: EV_EVENT's load clears commands while this command's text is still
    // in use.
    const EventCommand c = commands[static_cast<std::size_t>(pc)];
    if (c.code == EV_END) {
        end(ctx);
        return;
    }
    execute(ctx, c);
    ++pc;
}

void CEvent::end(GameContext& ctx) {
    // Clears what a scene left on screen; the chain count restarts so a later script gets the full
    // limit.
    ctx.message->portraitLeft = ctx.message->portraitRight = -1;
    ctx.background->hide();
    commands.clear();
    running = false;
    quietChain_ = 0;
}

void CEvent::execute(GameContext& ctx, const EventCommand& c) {
    const int* a = c.args;
    // Something the player sees or answers breaks a chain of scripts.
    if (c.code == EV_TALK || c.code == EV_TIMETALK || c.code == EV_CHOICE || c.code == EV_DISPOSE ||
        c.code == EV_FADEOUT || c.code == EV_FADEIN || c.code == EV_WAIT)
        quietChain_ = 0;
    switch (c.code) {
    case EV_TALK:
    case EV_TIMETALK: {
        CMessage& m = *ctx.message;
        m.portraitLeft = a[1];
        m.portraitRight = a[2];
        m.setSpeaker(a[0]);
        // A timed line lasts a[3], but never less than 1.
        if (c.code == EV_TALK)
            m.push(c.text, MSG_WAITKEY, 15);
        else
            m.push(c.text, MSG_TIMED, std::max(a[3], 1));
        break;
    }
    case EV_CHOICE: {
        std::vector<std::string> texts = ChoiceTexts(c);
        // An a[0] of 5 still opens three options.
        int n = std::min({a[0], kMaxOptions});
        if (n <= 0) break; // nothing to choose from
        const char* shown[kMaxOptions];
        int codes[kMaxOptions];
        for (int i = 0; i < n; ++i) {
            // An option without its text shows as empty; the action codes sit in args 2, 4 and 6.
            shown[i] = i < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(i)].c_str() : "";
            codes[i] = a[2 + 2 * i];
        }
        ctx.choice->open(-1, codes, shown, n);
        break;
    }
    case EV_DISPOSE:
        dispatch(ctx, a[0]);
        break;
    case EV_SETBACKGROUND:
        ctx.background->show(*ctx.gfx);
        break;
    case EV_DELETEBACKGROUND:
        ctx.background->hide();
        break;
    case EV_FADEOUT:
        ctx.transition->fadeOut(a[0], a[1]);
        break;
    case EV_FADEIN:
        ctx.transition->fadeIn(a[0]);
        break;
    case EV_WAIT:
        ctx.transition->wait(a[0]);
        break;
    case EV_SETPOS:
        if (CChara* actor = actorOf(ctx, a[0]); actor && onFloor(a[1], a[2])) standOn(ctx, *actor, a[1], a[2]);
        break;
    case EV_PLAYBGM:
        // Track numbers outside 0 to 31 play nothing.
        if (a[0] >= 0 && a[0] < kTracks) ctx.bgm->play(a[0]);
        break;
    case EV_STOPBGM:
        ctx.bgm->stopAll();
        break;
    case EV_SETMOVE: {
        CChara* actor = actorOf(ctx, a[0]);
        int d = a[1];
        // Only the eight directions 0 to 7 index kDirX and kDirY; a step off the map leaves the
        // actor where it is.
        if (!actor || d < 0 || d > 7) break;
        int x = static_cast<int>(actor->x) + kDirX[d], y = static_cast<int>(actor->y) + kDirY[d];
        if (!onFloor(x, y)) break;
        // The old cell goes to prev before the move, and the player's input position follows the
        // new one.
        actor->prevX = actor->x, actor->prevY = actor->y;
        actor->x = static_cast<float>(x), actor->y = static_cast<float>(y);
        actor->facing = d;
        if (actor == ctx.player.get()) ctx.player->inputX = actor->x, ctx.player->inputY = actor->y;
        QueueAction(ctx, kStepFrames, *actor, actionOf(1));
        actor->UpdateSight(ctx);
        break;
    }
    case EV_NEXTTURN:
        AdvancePhase(ctx, *ctx.turn);
        break;
    case EV_EVENT:
        // load never resets quietChain_, so it counts every script chained since the last visible
        // command.
        if (++quietChain_ > kChainLimit) {
            ctx.message->push("イベントが循環しているので中断した。", MSG_PLAIN, 15);
            end(ctx);
            pc = -1; // the increment that follows leaves nothing to run
            break;
        }
        load(ctx, c.text);
        break;
    case EV_SETFLAG:
        // Flag numbers outside the table are ignored.
        if (a[0] >= 0 && a[0] < kStoryFlags) ctx.storyFlags[static_cast<std::size_t>(a[0])] = a[1];
        break;
    default:
        break; // EV_ANIME and names the table does not know do nothing
    }
}

} // namespace vesk
