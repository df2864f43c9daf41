#pragma once
#include "world/areas.h"

#include <optional>

namespace vesk {

// The dungeons of the internet ranking, one for each of its periods. Their
// floors are those of the village's dungeons (the first period's the east's,
// then the south's, the south-west's and the west's); they keep no local table,
// open no story, and a cleared last floor asks whether to enter the score.
// The game's own dungeons' clearing flags are left alone.

class CDungeonIr1 : public CDungeonEast {
public:
    explicit CDungeonIr1(GameContext& ctx);
    int DungeonId() const override { return -1; }
    RankingClass Ranking() const override { return RankingClass::Ir1; }
    void OnLastFloor(GameContext& ctx) override;
};

class CDungeonIr2 : public CDungeonSouth {
public:
    explicit CDungeonIr2(GameContext& ctx);
    int DungeonId() const override { return -1; }
    RankingClass Ranking() const override { return RankingClass::Ir2; }
    void OnLastFloor(GameContext& ctx) override;
    // The ranking host's time as the run began: the start of its time score.
    std::optional<long long> startServerTime;
};

class CDungeonIr3 : public CDungeonSouthWest {
public:
    explicit CDungeonIr3(GameContext& ctx);
    int DungeonId() const override { return -1; }
    RankingClass Ranking() const override { return RankingClass::Ir3; }
    void OnLastFloor(GameContext& ctx) override;
};

class CDungeonIrFinal : public CDungeonWest {
public:
    explicit CDungeonIrFinal(GameContext& ctx);
    int DungeonId() const override { return -1; }
    RankingClass Ranking() const override { return RankingClass::IrFinal; }
    void OnLastFloor(GameContext& ctx) override;
};

// The finished run's last floor: the bonus, then the choice to enter the score.
void OfferScoreEntry(GameContext& ctx);

} // namespace vesk
