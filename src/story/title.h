#pragma once
#include "platform/graphics.h"

#include <array>
#include <cstdint>
#include <string>

namespace vesk {

struct GameContext;

// The title screen: four entries in a row (quit, continue, new game, the pad's
// buttons) over pictures that rise and tumble behind them. It is where the
// game starts and where it comes back to; entering it reads the save.
class CTitle {
public:
    static constexpr int kFlyers = 73;
    static constexpr int kParticles = 256;
    enum Entry : int { kQuit = 0, kContinue = 1, kNewGame = 2, kPadSetup = 3 };
    enum SubState : int { kMenu = 0, kAssigningPad = 1, kAskingToDelete = 3 };
    // Input waits until the title has faded in; the title music starts then.
    static constexpr int kQuietFrames = 32;

    struct Particle {
        bool active = false;
        int picture = 0;            // which flyer
        float spin = 0, tumble = 0; // degrees about the screen's normal and its horizontal
        float x = 0, y = 0, scale = 1;
    };

    explicit CTitle(Graphics* gfx = nullptr);
    virtual ~CTitle() = default;

    // Back at the title: the menu from its start, the save read again.
    void enter(GameContext& ctx);
    void update(GameContext& ctx);
    void draw(GameContext& ctx);

    // A game exists to continue: the save has begun a story, or a suspended run waits.
    bool gameExists(const GameContext& ctx) const;

    int cursor = kQuit; // while the pad's buttons are assigned: how many are done
    int subState = kMenu;
    int frames = 0;
    std::array<Particle, kParticles> particles{};
    uint32_t previousPad = 0;
    bool suspendedRun = false; // a suspended run was found on entering
    // A line under the menu when the save could not be read or written (Shift-JIS).
    std::string notice;

    Image background, padPicture, cursorPicture;
    std::array<Image, kFlyers> flyers;

private:
    void updateMenu(GameContext& ctx);
    void launchParticle(GameContext& ctx);
    void decide(GameContext& ctx);
    void drawParticles(Graphics& gfx) const;
};

// The notices of the title, in the game's words.
extern const char* const kSaveUnreadable;
extern const char* const kSaveUnwritten;

} // namespace vesk
