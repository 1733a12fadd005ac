// The boat's own rule of the road: it may ram the vessel it chases, and nothing else.
#include "vehicles/vehicle_game.h"

namespace vandrell {
namespace {

enum class Rammed { Suspect, OtherVessel, NextSuspect, Heavy };

TEST(Boat, OnlyTheChasedVesselMayBeRammed) {
    const struct {
        const char* what;
        Rammed rammed;
        bool loses;
    } cases[]{
        {"the chased vessel", Rammed::Suspect, false},
        {"another vessel during the chase", Rammed::OtherVessel, true},
        {"the next suspect before its chase", Rammed::NextSuspect, true},
        {"a workboat or a barge", Rammed::Heavy, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        VehicleGame game("Scene38");
        Ref<Object> rammed;
        // This case has to act in the short time when a suspect is already on the road but its
        // chase has not begun, so it waits for CurCar and not for AwaitSuspect.
        if (each.rammed == Rammed::NextSuspect) {
            ASSERT_TRUE(game.RunUntil([&] { return bool(game.TheRun().CurCar); }, 10));
            rammed = game.TheRun().CurCar;
            ASSERT_FALSE(game.TheRun().chasing);
        } else {
            Object& suspect = game.AwaitSuspect();
            rammed = &suspect;
            if (each.rammed != Rammed::Suspect) {
                const auto kind = game.TheWorld().AllTagged(
                    each.rammed == Rammed::Heavy ? tag::Buses : tag::Cars);
                // The suspect may itself be first in the list of its kind. The last one is taken
                // then, which needs a second vessel of that kind.
                rammed = kind.front().Get() == &suspect ? kind.back() : kind.front();
            }
        }
        ASSERT_TRUE(game.Ram(*rammed));
        // From here on the boat passes through traffic, so a GameOver in the next 3 seconds can
        // come from this ram alone.
        game.DriveThrough();
        // RunUntilSent gives false when its time runs out, so the harmless case has to last the
        // full 3 seconds.
        EXPECT_EQ(game.RunUntilSent(msg::GameOver, 3), each.loses);
        EXPECT_EQ(game.TheRun().smashed, each.loses);
        EXPECT_EQ(game.Count(msg::HitCar), each.loses ? 0 : 1);
    }
}

}  // namespace
}  // namespace vandrell
