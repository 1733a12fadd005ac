#pragma once

#include <string>
#include <string_view>

#include "platform/base/signal.h"
#include "platform/scene/service.h"

namespace vandrell {

/// Sign-in, leaderboards and achievements. A Linux desktop has no such service: a sign-in fails,
/// and reports and screens only leave a debug line.
class GameServices final : public Service {
public:
    /// The answer to Connect(), in a later frame: whether it succeeded.
    Signal<bool> ConnectionResult;
    /// What the service calls the player once signed in.
    std::string playerAlias;

    bool IsConnected() const { return false; }
    void Connect() { connecting_ = true; }
    void ReportScore(std::string_view leaderboard, int score);
    void ReportAchievement(std::string_view achievement, double percent);
    void ShowAchievements();
    void ShowLeaderboard();
    void ShowFriendRequests();

    void BeginFrame() override;

private:
    bool connecting_ = false;
};

}  // namespace vandrell
