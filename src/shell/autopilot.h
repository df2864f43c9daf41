#pragma once
#include "platform/platform.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vesk {

struct GameContext;

// A simple player for making recordings: it picks up what lies on the floor,
// fights whatever stands beside it, heads for the stairs and takes them; told
// to, it also opens the item menu now and then and uses or throws a carried
// item. The caster takes her spell grimoires in hand in turn and casts them at
// monsters in line; a photographer photographs weakened monsters and releases
// them as allies. It only reads the game and answers keys, so its runs replay like any other.
class Autopilot {
public:
    explicit Autopilot(bool usesItems = false) : usesItems_(usesItems) {}
    std::array<bool, key::Count> keys(const GameContext& ctx);

private:
    // Keys for the item menu, or false when the menu is not open.
    bool menuKeys(const GameContext& ctx, std::array<bool, key::Count>& k);
    // The caster's keys: a spell grimoire taken in hand and cast at a monster
    // in line, the next one after a few casts; false when she has none to cast.
    bool casterKeys(const GameContext& ctx, std::array<bool, key::Count>& k);
    // Keys that keep the player going: a herb drunk when badly hurt, carried food eaten when hungry, and a
    // carried weapon and shield taken up when none is in hand; false when none is needed.
    bool survivalKeys(const GameContext& ctx, std::array<bool, key::Count>& k);
    // The photographer's keys: a weakened monster beside the player is
    // photographed with a blank film, and a photo carried is released once
    // nothing hostile stands beside the player; false when there is nothing to do.
    bool photoKeys(const GameContext& ctx, std::array<bool, key::Count>& k);
    // Opens the item menu for the carried item in `slot`, to use it (option 0) or throw it (1).
    void visitMenu(std::array<bool, key::Count>& k, int slot, int option);

    long long frame_ = 0;
    bool usesItems_ = false;
    int uses_ = 0;            // item-menu visits so far
    int wantedSlot_ = 0;      // the carried item this visit is for
    int wantedOption_ = 0;    // its command: 0 the first (use), 1 throw
    int menuFrames_ = 0;      // frames spent in the menu this visit
    int casts_ = 0;           // spells cast with the grimoire in hand
    uint32_t triedPhoto_ = 0; // the monster last photographed: one that would not sit is not tried again
    int triedRelease_ = -1;   // the photo last released: one that found no place is not tried again
    std::vector<int> tried_;  // the carried items already eaten, drunk or taken up (or tried to be)
};

} // namespace vesk
