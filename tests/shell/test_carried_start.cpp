// A run entered from the command line may bring items along, as a player brings
// them from the village: they are part of the run's start, so its record plays
// back exactly, and a row that names no item stops the game with a word.
#include "support/game_root.h"
#include "support/run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace vesk::test;

TEST(CarriedStart, ItemsBroughtIntoADungeonPlayBackAndAnUnknownRowIsSaid) {
    LinkedGameRoot root("carried-start");
    const std::string replay = (root.path() / "carried.rpy").string();
    const std::string run = root.root() + " --headless --render none --enter 98 --autopilot --seed 7";
    // A sword, a healing herb and a lunch box: taken up, drunk and eaten by the autopilot as it goes.
    ASSERT_EQ(runVesk(run + " --carry 170,409,107 --save-replay " + replay), 0);
    ASSERT_TRUE(std::filesystem::exists(replay));
    EXPECT_EQ(runVesk(root.root() + " --headless --render none --replay " + replay), 0) << "ends as recorded";

    VeskRun unknown = runVeskSaying(run + " --carry 170,1023 --frames 100");
    EXPECT_NE(unknown.code, 0);
    EXPECT_NE(unknown.err.find("--carry"), std::string::npos) << unknown.err;
}
