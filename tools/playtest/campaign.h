#pragma once

#include <ostream>

#include "playtest/routes.h"
#include "playtest/session.h"

namespace vandrell::playtest {

/// Every offline level, in the order in which a campaign plays them.
std::vector<Level> CampaignLevels();

/// Whether a line of the log shows a fault. It was logged in that scene.
bool IsFault(const log::Line& line, std::string_view scene);

struct LevelResult {
    bool won = false;
    int tries = 0;
    int stars = 0;
    int smashes = 0;  ///< In the run-away mode, police cars passed.
    int cash = 0;     ///< The balance afterwards.
    std::vector<std::string> faults;
};

/// Plays the game from its start-up screen on, by touches alone. It throws Refusal where a player
/// would be stuck.
class Campaign {
public:
    /// Takes a session in which no scene is open yet.
    explicit Campaign(Session& session);

    /// Clicks each button as soon as it can be reached, skipping any video that is in the way.
    void Follow(const Route& route);
    /// From the menu into a level.
    void Enter(const Level& level);
    /// From the menu through a level and back to the menu. A lost run is tried again, a few times.
    LevelResult Play(const Level& level);
    /// Plays every level and prints a line for each. True when all were won without a fault.
    bool PlayAll(std::ostream& table);

private:
    void WaitForButton(const std::string& handler);
    void CollectFaults(LevelResult& result);

    Session& session_;
    World& world_;
};

}  // namespace vandrell::playtest
