// One match on the test's own clock: what each side does, tenth by tenth, and who the judge finds
// behind, and when.
#include "server/match.h"

#include <gtest/gtest.h>

#include <functional>

namespace vandrell {
namespace {

using namespace std::chrono_literals;
using Side = Match::Side;
using Kind = Match::Verdict::Kind;
using Time = Match::Time;

constexpr Time kGiven = Time{} + 1h;
constexpr auto kTick = 100ms;

/// What each side does in one tick, after `at` since the match was given.
struct Player {
    bool calls = false;
    bool speaks = false;
    bool streams = false;
};
using Script = std::function<Player(Side side, std::chrono::milliseconds at)>;

/// The chase as a game plays it: the call at once, the car a second and a half after the other's
/// call reached it, and its states from then on, as long as `until`.
Script Honest(std::chrono::milliseconds hostUntil = 1h, std::chrono::milliseconds guestUntil = 1h) {
    return [=](Side side, std::chrono::milliseconds at) {
        // The guest's call reaches the host once the guest races, about two seconds in.
        const auto racesFrom = side == Side::kGuest ? 1500ms : 3500ms;
        const auto until = side == Side::kGuest ? guestUntil : hostUntil;
        return Player{.calls = at == 0ms,
                      .speaks = at % 500ms == 0ms,
                      .streams = at >= racesFrom && at < until};
    };
}

struct Judged {
    Match::Verdict verdict;
    /// Since the match was given.
    std::chrono::milliseconds at{};
    /// How often a start call of the guest was held.
    int held = 0;
};

/// Plays the script for up to `seconds`, until the first verdict.
Judged Play(const Script& script, std::chrono::milliseconds hostQuiet = 0ms,
            std::chrono::seconds seconds = 20s) {
    Match match(kMatchDeadlines, kGiven, kGiven - hostQuiet);
    Judged judged;
    for (auto at = 0ms; at < seconds; at += kTick) {
        const Time now = kGiven + at;
        for (const Side side : {Side::kHost, Side::kGuest}) {
            const Player player = script(side, at);
            if (player.speaks || player.calls || player.streams) match.Heard(side, now);
            if (player.calls) judged.held += match.Called(side, now);
            if (player.streams) match.Streamed(side, now);
        }
        judged.verdict = match.Judge(now);
        if (judged.verdict.kind != Kind::kPending) {
            judged.at = at;
            return judged;
        }
    }
    return judged;
}

TEST(Match, EachSideIsJudgedAtTheEndOfItsStep) {
    const auto quietAfterCall = [](Side quiet) {
        return [=](Side side, std::chrono::milliseconds at) {
            return Player{.calls = at == 0ms, .speaks = side != quiet && at % 500ms == 0ms};
        };
    };
    const struct {
        const char* name;
        Script script;
        std::chrono::milliseconds hostQuiet;
        Kind kind;
        Side side;
        std::chrono::milliseconds at;
    } kCases[]{
        {"Both race", Honest(), 0ms, Kind::kUnderWay, Side::kHost, 9000ms},
        {"The guest says nothing at all",
         [](Side side, auto at) { return Player{.calls = side == Side::kHost && at == 0ms}; }, 0ms,
         Kind::kNoShow, Side::kGuest, 1100ms},
        {"The guest speaks but never calls",
         [](Side side, auto at) {
             return Player{.calls = side == Side::kHost && at == 0ms, .speaks = at % 500ms == 0ms};
         },
         0ms, Kind::kNoShow, Side::kGuest, 5100ms},
        // A minimised game that runs again after three seconds.
        {"The host was stopped for three seconds",
         [](Side side, std::chrono::milliseconds at) {
             const auto shift = side == Side::kHost ? 2800ms : 0ms;
             return at < shift ? Player{} : Honest()(side, at - shift);
         },
         200ms, Kind::kUnderWay, Side::kHost, 11800ms},
        {"The host was stopped for good",
         [](Side side, auto at) { return Player{.calls = side == Side::kGuest && at == 0ms}; },
         200ms, Kind::kNoShow, Side::kHost, 3900ms},
        {"Neither calls", [](Side, auto) { return Player{.speaks = true}; }, 0ms, Kind::kBothBehind,
         Side::kHost, 5100ms},
        {"The guest calls and never races", quietAfterCall(Side::kGuest), 0ms, Kind::kNoShow,
         Side::kGuest, 4600ms},
        {"The host never follows", Honest(1500ms), 0ms, Kind::kNoShow, Side::kHost, 10100ms},
        // What an attacker's car does: the judge must tell the game left behind before that game
        // gives up, as it does after kRivalSilence.
        {"The guest races for 0.8 s and stops", Honest(1h, 2300ms), 0ms, Kind::kNoShow,
         Side::kGuest, 4300ms},
        {"The host races for 0.8 s and stops", Honest(4300ms), 0ms, Kind::kNoShow, Side::kHost,
         6300ms},
        {"The guest stops short of the race being under way", Honest(1h, 7000ms), 0ms,
         Kind::kNoShow, Side::kGuest, 9000ms},
        {"Both stop", Honest(5000ms, 5000ms), 0ms, Kind::kBothBehind, Side::kHost, 7000ms},
    };
    for (const auto& each : kCases) {
        SCOPED_TRACE(each.name);
        const Judged judged = Play(each.script, each.hostQuiet);
        EXPECT_EQ(judged.verdict.kind, each.kind);
        if (each.kind == Kind::kNoShow) {
            EXPECT_EQ(judged.verdict.side, each.side);
        }
        EXPECT_EQ(judged.at, each.at);
    }
}

// A guest that makes its start twice does not get the second through before its car streams.
TEST(Match, EveryStartOfTheGuestIsHeldUntilItRaces) {
    Match match(kMatchDeadlines, kGiven, kGiven);
    EXPECT_FALSE(match.Called(Side::kHost, kGiven));
    EXPECT_TRUE(match.Called(Side::kGuest, kGiven));
    EXPECT_TRUE(match.Called(Side::kGuest, kGiven + 100ms));
    EXPECT_FALSE(match.Streamed(Side::kGuest, kGiven + 1s));
    EXPECT_TRUE(match.Called(Side::kGuest, kGiven + 1200ms));
    EXPECT_TRUE(match.Streamed(Side::kGuest, kGiven + 1500ms));
    EXPECT_EQ(match.CurrentStage(), Match::Stage::kHostRaces);
    EXPECT_FALSE(match.Called(Side::kGuest, kGiven + 1600ms));
}

// Whoever leaves first pays, unless the other had already fallen behind; and once the race is
// under way, nobody does.
TEST(Match, WhoeverWalksOutPaysNeverTheOneLeftBehind) {
    Match match(kMatchDeadlines, kGiven, kGiven);
    match.Called(Side::kHost, kGiven);
    EXPECT_EQ(match.WhoWalkedOut(Side::kHost, kGiven + 1s), Side::kHost);
    EXPECT_EQ(match.WhoWalkedOut(Side::kGuest, kGiven + 500ms), Side::kGuest);
    // The guest said nothing for more than a second: the host that gives up is not to blame.
    EXPECT_EQ(match.WhoWalkedOut(Side::kHost, kGiven + 1500ms), Side::kGuest);

    Match raced(kMatchDeadlines, kGiven, kGiven);
    for (auto at = 0ms; at < 9s; at += kTick) {
        const Time now = kGiven + at;
        if (at == 0ms) {
            raced.Called(Side::kHost, now);
            raced.Called(Side::kGuest, now);
        }
        for (const Side side : {Side::kHost, Side::kGuest}) {
            raced.Heard(side, now);
            raced.Streamed(side, now);
        }
        if (at == 4s) {
            EXPECT_EQ(raced.WhoWalkedOut(Side::kGuest, now), Side::kGuest);
        }
    }
    EXPECT_EQ(raced.WhoWalkedOut(Side::kGuest, kGiven + 9s), std::nullopt);
}

TEST(MatchTally, ARefundTakesOffTheMatchThatFellThroughAndAMatchCountsForAMinute) {
    MatchTally tally(60s);
    const MatchTally::Origin home = 7;
    tally.Give(home, kGiven);
    tally.Give(home, kGiven + 50s);
    tally.Refund(home, kGiven);
    EXPECT_EQ(tally.Count(home, kGiven + 55s), 1u);
    // Had the newest been taken off, the one left would have aged out by now.
    EXPECT_EQ(tally.Count(home, kGiven + 100s), 1u);
    tally.Prune(kGiven + 111s);
    EXPECT_EQ(tally.Count(home, kGiven + 100s), 0u);
    EXPECT_EQ(tally.Count(8, kGiven), 0u);
}

}  // namespace
}  // namespace vandrell
