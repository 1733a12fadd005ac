#include "world/tiles.h"

#include <gtest/gtest.h>

#include "support/level_game.h"

namespace vandrell {
namespace {

// The tiles are moved in place of the vehicle, which would pass all the traffic on its way.
TEST(Tiles, LeapAheadOfEachVehicleOncePassedAndCatchUpFromFarBehind) {
    for (const char* scene : {"Scene01", "Scene13", "Scene22", "Scene37"}) {
        SCOPED_TRACE(scene);
        LevelGame game(scene);
        std::vector<Ref<Object>> tiles;
        for (const auto& object : game.TheWorld().Objects()) {
            if (object->name == "Ground") tiles.emplace_back(*object);
        }
        ASSERT_EQ(tiles.size(), 2u);
        // Sets the first tile's origin so far behind the vehicle, and returns how far each leaps.
        const auto leaps = [&](double behind, int frames) {
            const double z = game.Player().Position().z + behind;
            tiles[0]->SetZ(z);
            tiles[1]->SetZ(z - kTileLength);
            game.Step(frames);
            return std::pair(RoundToInt(z - tiles[0]->Position().z),
                             RoundToInt(z - kTileLength - tiles[1]->Position().z));
        };
        EXPECT_EQ(leaps(1400, 1), std::pair(0, 0));
        EXPECT_EQ(leaps(1412, 3), std::pair(2822, 0));
        EXPECT_EQ(leaps(7500, 1), std::pair(2822, 2822));
        EXPECT_EQ(leaps(7500, 5), std::pair(3 * 2822, 2 * 2822));
    }
}

}  // namespace
}  // namespace vandrell
