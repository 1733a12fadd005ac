// The helicopter's guns: when they open fire, where they aim, and when they stop.
#include "vehicles/vehicle_game.h"

namespace vandrell {
namespace {

struct Armament {
    int model;
    const char* start;  ///< What the guns are told to open fire.
    double GunRate;
    double range;  ///< They open fire nearer than this.
    double lead;   ///< They aim this far beyond the suspect.
};
const Armament kArmaments[]{{0, "StartShooting", 0.7, 180, 3},
                            {5, "StartShootingRocket", 0.9, 250, 5}};

/// What the first gun and the second were told.
using Told = std::pair<std::vector<std::string>, std::vector<std::string>>;

class Guns : public testing::TestWithParam<Armament> {};

TEST_P(Guns, FireByTheirRangeAlongTheHelicoptersOwnLane) {
    const Armament& guns = GetParam();
    VehicleGame game("Scene13", {{"MyHeli", guns.model}});
    Heli& heli = game.The<Heli>();
    Object& suspect = game.AwaitSuspect();
    game.Face(suspect, 300);
    const Lane suspectLane = LaneAt(suspect.Position().x);
    game.SteerTo(Other(suspectLane));

    // Holds the suspect about that far from the helicopter, and counts what each gun is told. The
    // guns measure within a step, when both have moved on a little.
    const auto hold = [&](double distance, double seconds) {
        const std::size_t from = game.Messages().size();
        for (int frame = 0; frame < RoundToInt(seconds / kTick); ++frame) {
            suspect.SetZ(game.Player().Position().z - distance);
            game.Step();
        }
        return Told{game.SentTo(*heli.Guns[0], from), game.SentTo(*heli.Guns[1], from)};
    };
    const auto once = [](const char* message) { return Told{{message}, {message}}; };
    // Where the aim of a gun crosses the suspect's path.
    const auto aimedAtX = [&](const Object& gun) {
        const Vec3 ahead = gun.Forward();
        return gun.Position().x +
               ahead.x / ahead.z * (suspect.Position().z - guns.lead - gun.Position().z);
    };

    const Quat idle = heli.Guns[0]->Rotation();
    EXPECT_EQ(hold(guns.range + 5, 1), Told{});
    EXPECT_EQ(heli.Guns[0]->Rotation(), idle) << "not aimed out of range";

    EXPECT_EQ(hold(guns.range - 4, 2), once(guns.start));
    EXPECT_THAT(game.Arguments(Message<double>{guns.start}), testing::Each(guns.GunRate));
    for (const Ref<Object>& gun : heli.Guns) {
        EXPECT_NEAR(aimedAtX(*gun), LaneX(Other(suspectLane), 2), 0.2);
    }
    EXPECT_EQ(game.Count(msg::HitCar), 0) << "it fired past the suspect";

    // Bullets that have started go on between their range and the rockets'.
    EXPECT_EQ(hold(215, 0.5), Told{});
    EXPECT_EQ(hold(260, 0.5), once("StopShooting"));
    EXPECT_EQ(hold(guns.range - 4, 0.5), once(guns.start));

    game.SteerTo(suspectLane);
    ASSERT_TRUE(game.RunUntilSent(msg::HitCar, 3));
    for (const Ref<Object>& gun : heli.Guns) {
        EXPECT_EQ(game.SentTo(*gun).back(), "StopShooting");
    }

    // The next suspect starts in range and stays there: the kill has readied the guns for it.
    const Subscription placing = game.TheWorld().MessageSent.Subscribe(
        [&](Object& to, std::string_view name, const Argument&) {
            if (name == msg::Choosen.name) game.Face(to, guns.range - 4);
        });
    const std::size_t from = game.Messages().size();
    ASSERT_TRUE(game.RunUntilSent(msg::Choosen, 20));
    game.Step(3);
    EXPECT_EQ(game.SentTo(*heli.Guns[0], from), std::vector<std::string>{guns.start});
}

INSTANTIATE_TEST_SUITE_P(Heli, Guns, testing::ValuesIn(kArmaments),
                         [](const testing::TestParamInfo<Armament>& info) {
                             return std::string(info.param.start);
                         });

}  // namespace
}  // namespace vandrell
