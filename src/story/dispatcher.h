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
// The internet ranking: its four dungeons, entering a score, asking for the period.
constexpr int kEnterIr1 = 98, kEnterIr2 = 99, kEnterIr3 = 100, kEnterIrFinal = 101;
constexpr int kEnterScore = 102, kAskPeriod = 103;
constexpr int kShowStatus = 105;

// Carries out an action code: every menu choice, choice-box decision and
// script command ends here.
void dispatch(GameContext& ctx, int code);

} // namespace vesk
