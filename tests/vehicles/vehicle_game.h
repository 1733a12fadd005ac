#pragma once

#include <gmock/gmock.h>

#include "support/level_game.h"
#include "vehicles/bike.h"
#include "vehicles/boat.h"
#include "vehicles/heli.h"

namespace vandrell {

/// A level of the boat, the motorbike or the helicopter, and the ways in which their suspects end.
class VehicleGame : public LevelGame {
public:
    using LevelGame::LevelGame;

    const vandrell::Run& TheRun() {
        if (const Boat* boat = TheWorld().Find<Boat>()) return boat->TheRun();
        if (const Bike* bike = TheWorld().Find<Bike>()) return bike->TheRun();
        return The<Heli>().TheRun();
    }
    bool IsBike() { return TheWorld().Find<Bike>() != nullptr; }
    bool IsHeli() { return TheWorld().Find<Heli>() != nullptr; }

    /// Waits for the radio to send the player after a suspect.
    Object& AwaitSuspect(double seconds = 40) {
        EXPECT_TRUE(RunUntil([&] { return TheRun().chasing && TheRun().CurCarChoosen; }, seconds));
        return *TheRun().CurCarChoosen;
    }
    /// Rams the suspect, or lets the helicopter's guns shoot it down. False if it was not paid.
    [[nodiscard]] bool Smash(Object& suspect) {
        if (IsHeli()) {
            Face(suspect, 150);
        } else if (IsBike()) {
            // The suspect keeps to its own lane, so the rider goes there.
            SteerTo(LaneAt(suspect.Position().x));
            suspect.SetZ(Player().Position().z - 3);
            MakeSolid();
        } else if (!Ram(suspect)) {
            return false;
        }
        const bool paid = RunUntil(
            [&] {
                if (IsBike()) suspect.Move(kAxisZ * 0.2);
                return Count(msg::HitCar) > 0;
            },
            3);
        DriveThrough();
        return paid;
    }
    /// Back to touching only pickups, as at the start.
    void DriveThrough() { Player().Get<Collider>()->touches = LayerMask::Of(layer::Pickup); }
    /// Puts the suspect far enough behind to have got away from any of the three.
    void LetEscape(Object& suspect) { suspect.SetZ(Player().Position().z + 16); }
    /// Taps a half of the screen, as a player does, and waits for the glide into that lane.
    void SteerTo(Lane lane) {
        Tap({lane == Lane::Left ? 200.0F : 1080.0F, 360});
        EXPECT_TRUE(RunUntil(
            [&] { return std::abs(Player().Position().x - LaneX(lane, LaneOffset())) < 0.05; }, 2));
    }
    void PassTheGoal() { AddTrip(TheRun().Row().tripdistance + 1); }

    /// The messages sent to that object since the `from`th of all.
    std::vector<std::string> SentTo(const Object& to, std::size_t from = 0) {
        std::vector<std::string> names;
        for (std::size_t i = from; i < Messages().size(); ++i) {
            if (Messages()[i].to.Get() == &to) names.push_back(Messages()[i].name);
        }
        return names;
    }

private:
    double LaneOffset() { return IsBike() || IsHeli() ? kRoadLane : kPlayerBoatLane; }
};

}  // namespace vandrell
