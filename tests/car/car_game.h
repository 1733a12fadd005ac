#pragma once

#include <gmock/gmock.h>

#include "car/car.h"
#include "support/level_game.h"

namespace vandrell {

class CarGame : public LevelGame {
public:
    using LevelGame::LevelGame;

    const vandrell::Run& TheRun() { return The<Car>().TheRun(); }
    Object& AwaitSuspect() {
        EXPECT_TRUE(RunUntilSent(msg::Choosen));
        return *TheRun().CurCarChoosen;
    }
    /// Passes the distance goal, and has the car notice at once.
    void PassTheGoal() {
        AddTrip(TheRun().Row().tripdistance + 1);
        Send(Player(), msg::CheckProgress);
    }
    void Win() {
        PassTheGoal();
        EXPECT_TRUE(RunUntilSent(msg::SetFinishedLevel, 3));
    }
};

}  // namespace vandrell
