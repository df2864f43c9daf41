#pragma once

namespace vesk {

struct GameContext;

// The action codes that only the program uses, and so have no name of their own.
constexpr int kEnterStorage = 28, kLeaveStorage = 29;
constexpr int kEnterEast = 45, kEnterWest = 46, kEnterSouth = 47, kEnterSouthWest = 48, kEnterNorth = 49;
constexpr int kEnterItti = 50, kEnterSiren = 51, kEnterMotto = 52;
constexpr int kBackToBrenna = 69;
constexpr int kFreeTextEntry = 17, kFortuneEntry = 18;
constexpr int kFirstHint = 85, kLastHint = 96;
constexpr int kGoHome = 97;
constexpr int kShowStatus = 105;

// Carries out an action code: every menu choice, choice-box decision and
// script command ends here.
void dispatch(GameContext& ctx, int code);

} // namespace vesk
