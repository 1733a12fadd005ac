// Whole games in processes of their own, against a real server.
#include <gmock/gmock.h>

#include <csignal>
#include <deque>
#include <optional>

#include "net_support/double_greeter.h"
#include "net_support/relay.h"
#include "net_support/siege.h"
#include "online/remote_game.h"

namespace vandrell {
namespace {

using namespace std::chrono_literals;
using testing::IsEmpty;
using Names = std::vector<std::string>;

constexpr const char* kMatchmaking = "Sellect2Photon";
constexpr const char* kChase = "Scene01Photon";
constexpr int kSlowCar = 1, kFastCar = 14;
constexpr int kCash = 1000, kPrize = 500;
constexpr const char* kOpponentStopped = "Your opponent stopped racing.";

Saved Veteran(int car) {
    return {{"MyPatrol", car}, {"MyCash", kCash}, {"Slot2Prize", kPrize}, {"FirstTimePatrol", 1}};
}
Saved Novice(int car) {
    Saved saved = Veteran(car);
    saved.pop_back();
    return saved;
}

/// Until it lists a race, which it then joins.
void Join(RemoteGame& suspect, const std::vector<RemoteGame*>& others) {
    std::vector<RemoteGame*> all = others;
    all.push_back(&suspect);
    ASSERT_TRUE(PlayUntil(all, [&] { return suspect.Shows("PlayerName"); }));
    suspect.Do("click Join");
}

/// The first opens a room and so drives the police car; the second finds it in the list.
void Meet(RemoteGame& police, RemoteGame& suspect) {
    for (RemoteGame* game : {&police, &suspect}) game->Do("click Slot02Medium");
    ASSERT_NO_FATAL_FAILURE(OpenARace(police));
    ASSERT_NO_FATAL_FAILURE(Join(suspect, {&police}));
    ASSERT_TRUE(PlayUntil({&police, &suspect},
                          [&] { return police.Scene() == kChase && suspect.Scene() == kChase; }));
}

RemoteGame::Json Position(RemoteGame& game, const std::string& tag) {
    return game.Do("objects " + tag)["objects"].at(0)["position"];
}

/// +x is on the left of the screen.
void TapTowards(RemoteGame& game, double x) {
    game.Do(x > 0 ? "tap 300 300" : "tap 900 300");
}

/// The x of the next roadblock ahead, or 0 when there is none so near.
double NextRoadblock(RemoteGame& game, const std::string& ownTag, double within = 1e9) {
    const double own = Position(game, ownTag)[2];
    std::map<double, double> sideByDistance;
    const auto traffic = game.Do("objects Cars");
    for (const auto& car : traffic["objects"]) {
        const double ahead = own - car["position"][2].get<double>();
        if (ahead > 0 && ahead < within) sideByDistance[ahead] = car["position"][0];
    }
    return sideByDistance.empty() ? 0 : sideByDistance.begin()->second;
}

void SteerIntoTraffic(RemoteGame& game, const std::string& ownTag) {
    TapTowards(game, NextRoadblock(game, ownTag));
}

Names Banners(RemoteGame& game) {
    Names shown{"SuspectRunaway", "SuspectGotCought", "GotCought",  "Runaway",
                "PoliceCrashed",  "SuspectCrashed",   "Crossed50k", "SuspectCrossed50k",
                "Crashed",        "PrizeGO"};
    std::erase_if(shown, [&](const std::string& name) { return !game.Shows(name); });
    return shown;
}

enum class Driving { Well, IntoTraffic, NotAtAll };

void Race(RemoteGame& police, Driving policeDrives, RemoteGame& suspect, Driving suspectDrives) {
    const auto drive = [](RemoteGame& game, Driving driving) {
        game.WriteLine(driving == Driving::Well       ? "autoplay 8"
                       : driving == Driving::NotAtAll ? "step 8"
                                                      : "step 6");
    };
    ASSERT_TRUE(Eventually(
        [&] {
            if (policeDrives == Driving::IntoTraffic) SteerIntoTraffic(police, "PlayerPolice");
            if (suspectDrives == Driving::IntoTraffic) SteerIntoTraffic(suspect, "Player");
            drive(police, policeDrives);
            drive(suspect, suspectDrives);
            police.Answer();
            suspect.Answer();
            return !police.Shows("Speed") && !suspect.Shows("Speed");
        },
        400));
    // Past the tally, whose last line stores the cash once more.
    ASSERT_TRUE(PlayUntil({&police, &suspect},
                          [&] { return police.Shows("Restart") && suspect.Shows("Restart"); }));
}

struct End {
    const char* name;
    int policeCar, suspectCar;
    Driving policeDrives, suspectDrives;
    Names policeSees, suspectSees;
};
using enum Driving;
const End kEnds[]{
    {"SuspectPasses50",
     kSlowCar,
     kFastCar,
     Well,
     Well,
     {"SuspectRunaway", "SuspectCrossed50k"},
     {"Runaway", "Crossed50k", "PrizeGO"}},
    {"PoliceCrashes",
     kSlowCar,
     kFastCar,
     IntoTraffic,
     Well,
     {"SuspectRunaway", "Crashed"},
     {"Runaway", "PoliceCrashed", "PrizeGO"}},
    {"SuspectCrashes",
     kSlowCar,
     kFastCar,
     Well,
     IntoTraffic,
     {"SuspectGotCought", "SuspectCrashed", "PrizeGO"},
     {"GotCought", "Crashed"}},
    {"CarsTouch", kFastCar, kSlowCar, Well, Well, {"SuspectGotCought", "PrizeGO"}, {"GotCought"}},
};

class LongChase : public testing::Test {
protected:
    TempFolder data_;
    ServerProcess server_{data_};

    void PlayTo(const End& end, const std::string& policeServer, const std::string& suspectServer) {
        RemoteGame police(kMatchmaking, policeServer, Veteran(end.policeCar));
        RemoteGame suspect(kMatchmaking, suspectServer, Veteran(end.suspectCar));
        ASSERT_NO_FATAL_FAILURE(Meet(police, suspect));
        EXPECT_EQ(police.Stored("EnemyCar"), end.suspectCar);
        EXPECT_EQ(suspect.Stored("EnemyCar"), end.policeCar);
        ASSERT_NO_FATAL_FAILURE(Race(police, end.policeDrives, suspect, end.suspectDrives));
        ExpectResult(police, end.policeSees);
        ExpectResult(suspect, end.suspectSees);

        suspect.Do("click RestartClicked");
        EXPECT_TRUE(PlayUntil({&police, &suspect}, [&] {
            return police.Scene() == kMatchmaking && suspect.Scene() == kMatchmaking;
        }));
    }
    void PlayTo(const End& end) { PlayTo(end, server_.Address(), server_.Address()); }
    void PlayOnABadLineTo(const End& end) {
        const Relay first(server_.Port(), 100ms, 0.05), second(server_.Port(), 100ms, 0.05);
        PlayTo(end, first.Address(), second.Address());
    }

    /// The winner's car only stops, so it stores no takings: the prize is all that it gains.
    static void ExpectResult(RemoteGame& game, const Names& banners) {
        const bool won = banners.back() == "PrizeGO";
        EXPECT_EQ(Banners(game), banners);
        EXPECT_EQ(game.Stored("WonCount"), won ? 1 : 0);
        EXPECT_EQ(game.Stored("Slot2Prize"), won ? 0 : kPrize);
        if (won) {
            EXPECT_EQ(game.Stored("MyCash"), kCash + kPrize);
        }
        EXPECT_THAT(game.Errors(), IsEmpty());
    }
};

class LongChaseEnds : public LongChase, public testing::WithParamInterface<End> {};

TEST_P(LongChaseEnds, OnAGoodLine) {
    PlayTo(GetParam());
}
TEST_P(LongChaseEnds, WithDelayAndLoss) {
    PlayOnABadLineTo(GetParam());
}
INSTANTIATE_TEST_SUITE_P(, LongChaseEnds, testing::ValuesIn(kEnds),
                         [](const auto& each) { return each.param.name; });

TEST_F(LongChase, AnEndThatComesDuringATutorialClosesItAndPays) {
    RemoteGame police(kMatchmaking, server_.Address(), Novice(kSlowCar));
    RemoteGame suspect(kMatchmaking, server_.Address(), Veteran(kSlowCar));
    ASSERT_NO_FATAL_FAILURE(Meet(police, suspect));
    ASSERT_TRUE(police.InTutorial() && police.TimeScale() < 1);
    ASSERT_NO_FATAL_FAILURE(Race(police, NotAtAll, suspect, IntoTraffic));
    ExpectResult(police, {"SuspectGotCought", "SuspectCrashed", "PrizeGO"});
    EXPECT_FALSE(police.InTutorial());
    EXPECT_EQ(police.TimeScale(), 1);
}

/// The race has left no trace in the save: no prize paid or taken, no win counted.
void ExpectNoResult(RemoteGame& game) {
    EXPECT_EQ(game.Stored("WonCount"), 0);
    EXPECT_EQ(game.Stored("LevelProgress"), 0);
    EXPECT_EQ(game.Stored("Slot2Prize"), kPrize);
    EXPECT_EQ(game.Stored("MyCash"), kCash);
}

TEST_F(LongChase, TwoMoreMeetWhileARaceRunsAndAKilledPeerEndsOnlyItsOwn) {
    // In their tutorials the cars stand still, so neither race ends by itself.
    std::deque<RemoteGame> games;
    for (int i = 0; i < 4; ++i) {
        games.emplace_back(kMatchmaking, server_.Address(), Novice(kSlowCar));
        if (i % 2 == 1) {
            ASSERT_NO_FATAL_FAILURE(Meet(games[i - 1], games[i]));
        }
    }
    games[0].Stop(SIGKILL);
    ASSERT_TRUE(PlayUntil(
        {&games[1], &games[2], &games[3]}, [&] { return games[1].Scene() == kMatchmaking; }, 12));
    EXPECT_EQ(games[1].TimeScale(), 1);
    EXPECT_EQ(games[1].Stored("WonCount"), 0);
    // Until the player looks for the next race.
    EXPECT_FALSE(PlayUntil(
        {&games[1]}, [&] { return games[1].Texts("ConnectionStatus") != Names{kOpponentStopped}; },
        5));
    ASSERT_TRUE(PlayUntil({&games[1]}, [&] { return games[1].Shows("CreateRoomButton"); }));
    games[1].Do("click CreateGame");
    EXPECT_TRUE(PlayUntil({&games[1]}, [&] {
        return games[1].Texts("ConnectionStatus") == Names{"Waiting for Opponents to Challenge..."};
    }));
    EXPECT_EQ(games[2].Scene(), kChase);
    EXPECT_EQ(games[3].Scene(), kChase);
}

/// Taps away from the next roadblock when it stands in the car's lane, near enough to matter.
void SteerClear(RemoteGame& game, const std::string& ownTag) {
    const double roadblock = NextRoadblock(game, ownTag, 60);
    if (roadblock * Position(game, ownTag)[0].get<double>() > 0) TapTowards(game, -roadblock);
}

class LongChaseLosses : public LongChase, public testing::WithParamInterface<double> {};

// The police player sees the suspect's car drive on by its last state until its silence ends the
// race.
TEST_P(LongChaseLosses, ASuspectKilledAtSpeedDecidesNothing) {
    RemoteGame police(kMatchmaking, server_.Address(), Veteran(kFastCar));
    RemoteGame suspect(kMatchmaking, server_.Address(), Veteran(kSlowCar));
    ASSERT_NO_FATAL_FAILURE(Meet(police, suspect));
    ASSERT_TRUE(PlayUntil({&police, &suspect}, [&] {
        return Position(police, "PlayerPolice")[2] < -1 && Position(suspect, "Player")[2] < -61;
    }));
    const double start = suspect.Time();
    ASSERT_TRUE(PlayUntil({&police, &suspect}, [&] {
        SteerClear(police, "PlayerPolice");
        SteerClear(suspect, "Player");
        return suspect.Time() - start >= GetParam();
    }));
    ASSERT_TRUE(police.Shows("Speed") && suspect.Shows("Speed"));

    suspect.Stop(SIGKILL);
    // The police car goes some five units between two looks, and the copy leaps back to its last
    // state now and then, so what shows the police reaching it is passing it in its lane.
    std::optional<double> behind;
    bool drewLevel = false, ended = false;
    ASSERT_TRUE(PlayUntil(
        {&police},
        [&] {
            if (police.Scene() != kChase) return true;
            const auto own = Position(police, "PlayerPolice"), copy = Position(police, "Player");
            const double x = own[0], z = own[2], copyX = copy[0], copyZ = copy[2];
            const bool inLane = std::abs(x - copyX) < 2;
            drewLevel |= inLane && behind && *behind > 0 && z <= copyZ;
            behind = z - copyZ;
            if (x * copyX < 0) TapTowards(police, copyX);
            ended |= !police.Shows("Speed");
            return false;
        },
        15));
    EXPECT_EQ(police.Scene(), kMatchmaking);
    EXPECT_EQ(police.Texts("ConnectionStatus"), Names{kOpponentStopped});
    EXPECT_FALSE(ended);
    EXPECT_TRUE(drewLevel);
    ExpectNoResult(police);
}
// Seconds into the race. The slow suspect starts 60 ahead, and the fast police car is up with it
// in about four seconds.
INSTANTIATE_TEST_SUITE_P(, LongChaseLosses, testing::Values(0.5, 1.5, 3), [](const auto& each) {
    return fmt::format("After{}ms", static_cast<int>(each.param * 1000));
});

/// Plays as a player does who means to race on, until `done`.
bool DriveUntil(const std::vector<RemoteGame*>& games, const std::function<bool()>& done,
                double seconds) {
    return MoveUntil(
        games,
        [](const RemoteGame& game) {
            return std::string(game.Scene() == kChase ? "autoplay 4" : "step 4");
        },
        done, seconds);
}

/// Whether the police's game is the one that freezes.
class LongChaseFreezes : public LongChase, public testing::WithParamInterface<bool> {};

// A game stopped in the middle of a race sends nothing more, while its connection holds for some
// seconds yet. The other player is back at the list within five seconds, is told why and can open
// a race again; once the stopped game goes on, it has won nothing either.
TEST_P(LongChaseFreezes, TheOtherIsBackAtTheListWithNoResult) {
    RemoteGame police(kMatchmaking, server_.Address(), Veteran(kSlowCar));
    RemoteGame suspect(kMatchmaking, server_.Address(), Veteran(kSlowCar));
    ASSERT_NO_FATAL_FAILURE(Meet(police, suspect));
    RemoteGame& frozen = GetParam() ? police : suspect;
    RemoteGame& left = GetParam() ? suspect : police;
    ASSERT_TRUE(DriveUntil(
        {&police, &suspect}, [&] { return police.Time() > 2 && suspect.Time() > 2; }, 30));
    ASSERT_TRUE(police.Shows("Speed") && suspect.Shows("Speed"));

    ASSERT_EQ(kill(frozen.Id(), SIGSTOP), 0);
    const Stopwatch stopped;
    ASSERT_TRUE(DriveUntil(
        {&left}, [&] { return left.Scene() == kMatchmaking; }, 10));
    EXPECT_LT(stopped.Seconds(), 5);
    EXPECT_EQ(left.Texts("ConnectionStatus"), Names{kOpponentStopped});
    ExpectNoResult(left);
    EXPECT_THAT(left.Errors(), IsEmpty());
    ASSERT_NO_FATAL_FAILURE(OpenARace(left));

    ASSERT_EQ(kill(frozen.Id(), SIGCONT), 0);
    EXPECT_TRUE(DriveUntil(
        {&frozen}, [&] { return frozen.Scene() == kMatchmaking; }, 15));
    ExpectNoResult(frozen);
}
INSTANTIATE_TEST_SUITE_P(, LongChaseFreezes, testing::Bool(),
                         [](const auto& each) { return each.param ? "ThePolice" : "TheSuspect"; });

struct Vanishing {
    const char* name;
    bool hostGoes;
    bool killed;  ///< Else it stays in the room and says nothing.
};
class LongMatchmakingVanishings : public LongChase,
                                  public testing::WithParamInterface<Vanishing> {};

TEST_P(LongMatchmakingVanishings, TheOneWhoIsLeftFindsAnotherRace) {
    const Vanishing& vanishing = GetParam();
    RemoteGame host(kMatchmaking, server_.Address(), Veteran(kSlowCar));
    RemoteGame guest(kMatchmaking, server_.Address(), Veteran(kSlowCar));
    ASSERT_NO_FATAL_FAILURE(OpenARace(host));
    RemoteGame& gone = vanishing.hostGoes ? host : guest;
    RemoteGame& left = vanishing.hostGoes ? guest : host;
    // From here on the one that goes runs no more frames, so it never tells its car.
    ASSERT_NO_FATAL_FAILURE(
        Join(guest, vanishing.hostGoes ? std::vector<RemoteGame*>{} : std::vector{&host}));
    const auto says = [&](const char* status) {
        return PlayUntil(
            {&left}, [&] { return left.Texts("ConnectionStatus") == Names{status}; }, 20);
    };
    ASSERT_TRUE(says("Found an Opponent..."));
    // Moments after its join, before it has run a frame to answer.
    if (vanishing.killed) gone.Stop(SIGKILL);

    if (vanishing.hostGoes) {
        EXPECT_TRUE(says("Connected, Finding an Opponent..."));
        return;
    }
    ASSERT_TRUE(says("Waiting for Opponents to Challenge..."));
    EXPECT_TRUE(left.Shows("JoinOthers"));
    RemoteGame next(kMatchmaking, server_.Address(), Veteran(kSlowCar));
    ASSERT_NO_FATAL_FAILURE(Join(next, {&left}));
    EXPECT_TRUE(PlayUntil({&left, &next},
                          [&] { return left.Scene() == kChase && next.Scene() == kChase; }));
}
INSTANTIATE_TEST_SUITE_P(, LongMatchmakingVanishings,
                         testing::Values(Vanishing{"GuestKilledAtTheHandshake", false, true},
                                         Vanishing{"GuestSaysNothing", false, false},
                                         Vanishing{"HostKilledAtTheHandshake", true, true},
                                         Vanishing{"HostSaysNothing", true, false}),
                         [](const auto& each) { return each.param.name; });

/// Rooms of other players that never race: each address opens one, "Race" and its number, and
/// keeps it heard, until the test takes it away.
class StandingRaces {
public:
    StandingRaces(std::uint16_t port, int firstAddress, int count)
        : siege_(port, firstAddress, count, 1, "Corvantis V2.6",
                 [this](Siege::Peer& peer, const wire::Packet* packet) { Act(peer, packet); }) {}

    /// Races that the server has opened for them.
    int Open() const { return open_; }
    /// From now on the race of that address is given up.
    void TakeAway(int address) { gone_ = address; }
    static std::string Shown(int address) { return fmt::format("Race {} - 600", address); }

private:
    void Act(Siege::Peer& peer, const wire::Packet* packet) {
        const int address =
            static_cast<int>(ntohl(peer.peer->host->address.host) - INADDR_LOOPBACK);
        if (packet && std::holds_alternative<wire::Joined>(*packet)) {
            ++open_;
        } else if (packet && std::holds_alternative<wire::Welcome>(*packet)) {
            const std::string name = fmt::format("Race {}", address);
            transport::Send(*peer.peer, wire::CreateRoom{{name, 2, {{"car", 600}}, {"car"}}});
        } else if (!packet && peer.seated && gone_ == address) {
            transport::Send(*peer.peer, wire::LeaveRoom{});
            peer.seated = false;
        } else if (!packet && peer.seated && peer.ticks % 5 == 0) {
            transport::Send(*peer.peer, wire::States{peer.id});
        }
    }

    std::atomic<int> gone_ = 0;
    std::atomic<int> open_ = 0;
    const Siege siege_;
};

/// Joins the first race of a real game that it sees, and says nothing there.
void SilentGuest(Siege::Peer& peer, const wire::Packet* packet) {
    if (packet && std::holds_alternative<wire::Welcome>(*packet)) {
        transport::Send(*peer.peer, wire::JoinLobby{});
    } else if (packet && std::holds_alternative<wire::RoomList>(*packet) && !peer.seated) {
        for (const RoomInfo& room : peer.rooms) {
            if (room.name.starts_with("Racer") && room.playerCount < room.maxPlayers) {
                transport::Send(*peer.peer, wire::JoinRoom{room.name});
                peer.seated = true;
                break;
            }
        }
    }
}

/// Joins the first race of a real game that it sees and races it as a game would, with its car
/// out of the way, for 0.8 s; then it stands still in the room, connected, and sends nothing.
/// Of this machine: the server puts a stranger whose car stops out of the room sooner, and leaves
/// one of the player's own household to the game.
class StalledRacer {
public:
    explicit StalledRacer(std::uint16_t port)
        : siege_(port, 0, 1, 1, "Corvantis V2.6",
                 [this](Siege::Peer& peer, const wire::Packet* packet) { Act(peer, packet); }) {}

    /// Seconds since it sent its car's last state.
    double SilentFor() const {
        const std::chrono::steady_clock::time_point last{
            std::chrono::steady_clock::duration(lastState_)};
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - last).count();
    }

private:
    void Act(Siege::Peer& peer, const wire::Packet* packet) {
        if (packet && std::holds_alternative<wire::Joined>(*packet)) {
            CallStart(peer);
            StartStreaming(peer, 8);
        } else if (!peer.seated) {
            SilentGuest(peer, packet);
        } else if (Streams(peer, packet)) {
            lastState_ = std::chrono::steady_clock::now().time_since_epoch().count();
        }
    }

    std::atomic<std::chrono::steady_clock::rep> lastState_ = 0;
    const Siege siege_;
};

TEST_F(LongChase, ARivalThatRacesAMomentAndThenStandsStillEndsTheRaceWithNoResult) {
    RemoteGame police(kMatchmaking, server_.Address(), Veteran(kSlowCar));
    police.Do("click Slot02Medium");
    ASSERT_NO_FATAL_FAILURE(OpenARace(police));
    const StalledRacer rival(server_.Port());
    ASSERT_TRUE(PlayUntil(
        {&police}, [&] { return police.Scene() == kChase; }, 20));
    ASSERT_TRUE(DriveUntil(
        {&police}, [&] { return police.Scene() == kMatchmaking; }, 10));
    EXPECT_LT(rival.SilentFor(), 5);
    EXPECT_EQ(police.Texts("ConnectionStatus"), Names{kOpponentStopped});
    ExpectNoResult(police);
}

class LongMatchmakingList : public LongChase {
protected:
    /// Until the game lists exactly these, and no more than a second.
    static bool ListsWithinASecond(RemoteGame& game, const Names& races) {
        return PlayUntil(
            {&game}, [&] { return game.Texts("PlayerName") == races; }, 1);
    }
    static bool Says(RemoteGame& game, const std::string& status, double seconds = 20) {
        return PlayUntil(
            {&game}, [&] { return game.Texts("ConnectionStatus") == Names{status}; }, seconds);
    }
    static bool StopsSaying(RemoteGame& game, const std::string& status) {
        return PlayUntil({&game}, [&] { return game.Texts("ConnectionStatus") != Names{status}; });
    }
};

// The first race that it joins never starts, and the second is given up as the player taps it.
TEST_F(LongMatchmakingList,
       AGuestTurnedAwayOrBackFromAMatchThatFellThroughListsTheRacesAsTheyStand) {
    StandingRaces races(server_.Port(), 2, 3);
    // A game that finds the lobby empty opens a race of its own instead.
    ASSERT_TRUE(Eventually([&] { return races.Open() == 3; }));
    // Slow enough that the second race is gone before its join arrives.
    const Relay line(server_.Port(), 250ms, 0);
    RemoteGame guest(kMatchmaking, line.Address(), Veteran(kSlowCar));
    const Names all{StandingRaces::Shown(4), StandingRaces::Shown(3), StandingRaces::Shown(2)};
    ASSERT_TRUE(PlayUntil({&guest}, [&] { return guest.Texts("PlayerName") == all; }));

    guest.Do("click Join");
    ASSERT_TRUE(Says(guest, "Found an Opponent..."));
    ASSERT_TRUE(StopsSaying(guest, "Found an Opponent..."));
    EXPECT_TRUE(ListsWithinASecond(guest, {all[1], all[2]})) << guest.Do("ui").dump();

    races.TakeAway(3);
    guest.Do("click Join");
    ASSERT_TRUE(Says(guest, "That race is no longer open.", 5));
    EXPECT_TRUE(ListsWithinASecond(guest, {all[2]})) << guest.Do("ui").dump();
}

TEST_F(LongMatchmakingList, AHostBackFromAMatchThatFellThroughListsTheRacesAsTheyStand) {
    StandingRaces races(server_.Port(), 2, 2);
    // A game that opens its race in an empty lobby lists none that come later.
    ASSERT_TRUE(Eventually([&] { return races.Open() == 2; }));
    RemoteGame host(kMatchmaking, server_.Address(), Veteran(kSlowCar));
    ASSERT_NO_FATAL_FAILURE(OpenARace(host));
    const Names both{StandingRaces::Shown(3), StandingRaces::Shown(2)};
    ASSERT_TRUE(PlayUntil({&host}, [&] { return host.Texts("PlayerName") == both; }));

    const Siege guest(server_.Port(), 9, 1, 1, "Corvantis V2.6", SilentGuest);
    ASSERT_TRUE(Says(host, "Found an Opponent..."));
    races.TakeAway(3);
    ASSERT_TRUE(Says(host, "Waiting for Opponents to Challenge..."));
    EXPECT_TRUE(ListsWithinASecond(host, {both[1]})) << host.Do("ui").dump();
}

TEST_F(LongChase, AKilledServerSendsBothBackWithinTenSeconds) {
    RemoteGame police(kMatchmaking, server_.Address(), Novice(kSlowCar));
    RemoteGame suspect(kMatchmaking, server_.Address(), Novice(kSlowCar));
    ASSERT_NO_FATAL_FAILURE(Meet(police, suspect));
    server_.Stop(SIGKILL);
    ASSERT_TRUE(PlayUntil(
        {&police, &suspect},
        [&] { return police.Scene() == kMatchmaking && suspect.Scene() == kMatchmaking; }, 10));
    EXPECT_TRUE(PlayUntil({&police}, [&] {
        return police.Texts("ConnectionStatus") == Names{"Can't Connect to server! trying again."};
    }));
}

// The calls are spaced by the game's own clock in the network's tests. Here, where the game runs
// on the wall clock in a process of its own, the server sees each call some time after it began,
// never before. Counted from the first that it sees, however long the game took to start, each
// later call comes two seconds after the one before at the soonest, less the moment that the
// first took to arrive.
TEST(LongReconnects, AServerThatWelcomesTwiceIsCalledAgainNoSoonerThanTwoSecondsLater) {
    constexpr std::size_t kCalls = 4;
    constexpr double kFirstOnItsWay = 1;  // s, at most
    DoubleGreeter server;
    RemoteGame game(kMatchmaking, server.Address(), Veteran(kSlowCar));
    ASSERT_TRUE(PlayUntil({&game}, [&] { return server.Calls().size() >= kCalls; }));
    const std::vector<double> calls = server.Calls();
    const double spread = calls[kCalls - 1] - calls[0];
    EXPECT_GE(spread, 2.0 * (kCalls - 1) - kFirstOnItsWay)
        << kCalls << " calls in " << spread << " s";
    EXPECT_EQ(game.Texts("ConnectionStatus"), Names{"Can't Connect to server! trying again."});
}

using LongParty = LongChase;

TEST_F(LongParty, FourMeetChooseAndLoadATrackAndPlacesCloseUp) {
    std::deque<RemoteGame> games;
    std::vector<RemoteGame*> present;
    const auto arrive = [&](const std::string& name, const std::string& listed) {
        RemoteGame& game = games.emplace_back("WorkshopLobby", server_.Address());
        present.push_back(&game);
        const auto box = game.Do("ui")["inputs"][0]["rect"];
        game.Do(fmt::format("tap {} {}", box[0].get<int>() + 10, box[1].get<int>() + 10));
        game.Do("type " + name);
        game.Do("click EnteredNickname");
        ASSERT_TRUE(PlayUntil(present, [&] {
            return listed.empty() ? game.Shows("racesPanel")
                                  : game.Texts("PlayerName") == Names{listed};
        }));
        game.Do(listed.empty() ? "click CreateGame" : "click Join");
        ASSERT_TRUE(PlayUntil(present, [&] { return game.Shows("arrow-left"); }));
    };
    const auto allSee = [&](const Names& names, const Names& cars) {
        return PlayUntil(present, [&] {
            return std::ranges::all_of(present, [&](RemoteGame* game) {
                Names texts = game->Texts("Text");
                std::erase(texts, "");
                return texts == names && game->Shown("sprites", "Image", "sprite") == cars &&
                       game->Shown("sprites", "trackSprite", "sprite") == Names{"LobbyTrack1"};
            });
        });
    };
    ASSERT_NO_FATAL_FAILURE(arrive("Ann", ""));
    games[0].Do("click PreviousTrack");
    ASSERT_NO_FATAL_FAILURE(arrive("Bob", "Ann (1/4)"));
    ASSERT_NO_FATAL_FAILURE(arrive("Cat", "Ann (2/4)"));
    ASSERT_NO_FATAL_FAILURE(arrive("Dan", "Ann (3/4)"));
    const std::string hatch = "LobbyCarHatchback", muscle = "LobbyCarMuscle",
                      super = "LobbyCarSupercar";
    ASSERT_TRUE(allSee({"Ann", "Bob", "Cat", "Dan"}, {hatch, hatch, hatch, hatch}));
    games[2].Do("click NextCar");
    games[3].Do("click PreviousCar");
    ASSERT_TRUE(allSee({"Ann", "Bob", "Cat", "Dan"}, {hatch, hatch, muscle, super}));
    EXPECT_FALSE(games[1].Shows("btStart") || games[1].Shows("NextTrack"));

    games[1].Do("click ResetToMenu");
    EXPECT_EQ(games[1].Scene(), "Menu");
    std::erase(present, &games[1]);
    ASSERT_TRUE(allSee({"Ann", "Cat", "Dan"}, {hatch, muscle, super, "LobbyCarNone"}));
    ASSERT_NO_FATAL_FAILURE(arrive("Eve", "Ann (3/4)"));

    games[0].Do("click CallLoadRace");
    ASSERT_TRUE(PlayUntil(present, [&] {
        return std::ranges::all_of(present,
                                   [](RemoteGame* game) { return game->Scene() == "Race1"; });
    }));
    for (RemoteGame* game : present) EXPECT_THAT(game->Errors(), IsEmpty());
}

}  // namespace
}  // namespace vandrell
