#pragma once

namespace vesk {

// The local ranking tables and their screen. Its rules are not built yet: the game
// owns one so that the start-up and shutdown orders stand as they will.
class CRanking {};

} // namespace vesk
