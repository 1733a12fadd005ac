/*
 * Lets cars drive unsteered and compares their speeds with known figures, first at each change of
 * gear and at the top end, then for one model after another. The second test also makes sure that
 * the car stays on the ground.
 */
#include "car/car_game.h"
#include "core/progress.h"

namespace vandrell {
namespace {

TEST(Drive, TheFreeCarShiftsAndTopsOutAtItsSpeeds) {
    CarGame game("Scene01");
    const Engine& engine = game.The<Car>().TheEngine();
    for (const auto& [gear, speed] : {std::pair{2, 20.3}, {3, 30.3}, {4, 41.5}}) {
        ASSERT_TRUE(game.RunUntil([&] { return engine.gear == gear; }, 5));
        // The gearbox goes by the revs of the step before, and has pushed on for two since.
        EXPECT_NEAR(game.Speed(), speed + 0.5, 0.5) << "into gear " << gear;
    }
    game.Run(8);
    EXPECT_NEAR(game.Speed(), 58.8, 0.2);
}

TEST(Drive, EveryModelStandsOnItsWheelsAndReachesItsTopSpeed) {
    const auto check = [](const char* scene, const char* key, int stored, int model) {
        SCOPED_TRACE(fmt::format("{} {}", key, stored));
        CarGame game(scene, {{key, stored}});
        game.LeaveOnly(nullptr);
        game.Run(12);
        // Worked out, model 0 gives 6000 / 102 = 58.8 and model 10 gives 8000 / 102 = 78.4; a
        // higher model would gain nothing more.
        EXPECT_NEAR(game.Speed(), (6000 + 200 * std::min(model, 10)) / (30 * 3.4), 0.2);
        EXPECT_TRUE(game.The<Car>().IsOnGround());
        EXPECT_NEAR(game.Player().Position().y, 0, 0.03);
        EXPECT_THAT(game.Errors(), testing::IsEmpty());
    };
    // Stored numbers start at 1, models at 0.
    for (int model = 0; model < kCivilianCarModels; ++model) {
        check("PatrolScene01", "MyPatrol", model + 1, model);
    }
    // A stored number out of range must drive as the first model.
    check("PatrolScene01", "MyPatrol", 99, 0);
    check("Scene01", "MyTruck", 10, 10);
    check("Scene01", "MyTruck", 14, 10);
}

}  // namespace
}  // namespace vandrell
