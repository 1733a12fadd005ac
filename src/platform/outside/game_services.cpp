/*
 * Answers a sign-in with a failure that BeginFrame raises through ConnectionResult, and turns
 * reports and screen requests into debug lines.
 */
#include "platform/outside/game_services.h"

#include <utility>

#include "platform/base/log.h"

namespace vandrell {
namespace {

void NoSuchScreen(std::string_view screen) {
    log::Debug("Game services have no {} screen here", screen);
}

}  // namespace

void GameServices::ReportScore(std::string_view leaderboard, int score) {
    log::Debug("Score {} for {}", score, leaderboard);
}

void GameServices::ReportAchievement(std::string_view achievement, double percent) {
    log::Debug("Achievement {} at {} %", achievement, percent);
}

void GameServices::ShowAchievements() {
    NoSuchScreen("achievements");
}

void GameServices::ShowLeaderboard() {
    NoSuchScreen("leaderboard");
}

void GameServices::ShowFriendRequests() {
    NoSuchScreen("friend requests");
}

void GameServices::BeginFrame() {
    // The flag falls before the signal goes out, so a listener that calls Connect() again is
    // answered in the next frame.
    if (std::exchange(connecting_, false)) ConnectionResult.Raise(false);
}

}  // namespace vandrell
