// Two games in this process, for what needs a look inside or a finger on the scales.
#include <gmock/gmock.h>

#include "core/messages.h"
#include "core/online_rules.h"
#include "core/tags.h"
#include "hud/car_ngui.h"
#include "net_support/real_time.h"
#include "online/race_spawner.h"
#include "online/room_joiner.h"
#include "platform/audio/mixer.h"
#include "platform/net/network.h"
#include "platform/physics/collider.h"
#include "scenes/catalog.h"
#include "server/server.h"
#include "support/test_game.h"

namespace vandrell {
namespace {

std::size_t Arrows(TestGame& game) {
    return game.TheWorld().AllTagged(tag::SlowDown).size() +
           game.TheWorld().AllTagged(tag::SpeedUp).size();
}

std::string StatusOf(TestGame& game) {
    return game.Named("ConnectionStatus").Get<Label>()->text;
}

class Chase : public testing::Test {
protected:
    void SetUp() override { Meet({{"FirstTimePatrol", 1}}); }

    /// Both have made their calls.
    void Join(const Saved& saved) {
        const EngineOptions options{.server = fmt::format("127.0.0.1:{}", server_.Port())};
        police_.emplace(MakeGame(options), "Sellect2Photon", saved);
        ASSERT_TRUE(Until([&] { return police_->Use<Network>().InRoom(); }));
        suspect_.emplace(MakeGame(options), "Sellect2Photon", saved);
        ASSERT_TRUE(Until([&] { return suspect_->TheWorld().Find<RoomJoiner>(); }));
        Deliver(suspect_->The<RoomJoiner>().Owner(), "Join", {}, Form::Reporting);
        ASSERT_TRUE(Until([&] {
            return StatusOf(*police_) == "Found an Opponent..." &&
                   suspect_->Count(msg::UpdateTrack);
        }));
    }
    /// Goes as far as the second before the police's race loads. The suspect goes first, and its
    /// call reaches the police once it streams its car, a second of the server's clock later: the
    /// frames keep to real time meanwhile, as the police's patience is counted in game time.
    void Match(const Saved& saved) {
        ASSERT_NO_FATAL_FAILURE(Join(saved));
        ASSERT_TRUE(Until([&] { return police_->Count(msg::UpdateTrack) > 0; }, true));
    }
    void Meet(Saved saved) {
        saved.insert(saved.end(),
                     {{"MyCash", 100}, {"CurrentSlot", 3}, {"Slot3Prize", 70}, {"WonCount", 4}});
        ASSERT_NO_FATAL_FAILURE(Match(saved));
        ASSERT_TRUE(Until([&] {
            return police_->TheWorld().FindTagged(tag::Cars) &&
                   suspect_->Count(msg::StartPhotonRace);
        }));
    }
    /// Frames outrun the network here, unless `inRealTime`, so the cars are held back from the
    /// first roadblock.
    bool Until(const std::function<bool()>& done, bool inRealTime = false) {
        return Eventually([&] {
            for (auto* game : {&police_, &suspect_}) {
                if (!*game) continue;
                (*game)->TheWorld().ForEachLive<Body>([](Body& body) { body.velocity.z = 0; });
                (*game)->Step();
            }
            if (inRealTime) std::this_thread::sleep_for(std::chrono::milliseconds(16));
            return done();
        });
    }

    /// Runs only the network, so that the cars stay where they are.
    static bool Hears(TestGame& game, const std::function<bool()>& done) {
        return Eventually([&] {
            game.Use<Network>().BeginFrame();
            return done();
        });
    }

    Server server_{{.listen = {"127.0.0.1", 0}, .withAccounts = false}};
    std::optional<TestGame> police_, suspect_;
};

/// The police car, having taken 5, drives into a wall: its own loss, with a tally.
void CrashThePoliceCar(TestGame& police) {
    Object& car = police.Tagged(tag::PlayerPolice);
    Send(car, msg::AddCash, 5);
    Object& wall = police.TheWorld().Create("Wall", car.Position() + kAxisY);
    wall.tag = tag::DeathCollider;
    wall.Add<Collider>();
    ASSERT_TRUE(police.RunUntilSent(msg::StopAll, 1));
}

TEST_F(Chase, ACrashAMomentAfterTheWinKeepsThePrizeAndAddsTheTakings) {
    ASSERT_NO_FATAL_FAILURE(CrashThePoliceCar(*police_));

    Send(suspect_->The<CarNGUI>().Owner(), msg::GameOverPhoton, "Player");
    ASSERT_TRUE(Hears(*police_, [&] { return police_->Count(msg::EndPhotonGame) > 0; }));
    police_->Run(6);
    EXPECT_EQ(police_->Count(msg::GameOverPhoton), 1);
    EXPECT_FALSE(police_->Named("Crashed").IsActive());
    EXPECT_EQ(police_->Stored().GetInt("MyCash"), 100 + 70 + 5);
    EXPECT_EQ(police_->Stored().GetInt("WonCount"), 5);
    EXPECT_EQ(police_->Stored().GetInt("PlayerLevel"), 2);
}

// The suspect's game runs no more frames, and so sends nothing, but its connection holds. A race
// that is lost runs on to the tally all the same, whose last line saves the takings.
TEST_F(Chase, ARivalThatFallsSilentAfterTheEndLeavesThePlayerTheTally) {
    ASSERT_NO_FATAL_FAILURE(CrashThePoliceCar(*police_));
    const double pastTheSilence = std::chrono::duration<double>(kRivalSilence).count() + 1;
    for (const Stopwatch silence; silence.Seconds() < pastTheSilence;) {
        police_->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    ASSERT_EQ(police_->TheWorld().SceneName(), "Scene01Photon");
    EXPECT_TRUE(police_->Named("GameOverButtons").IsActive());
    EXPECT_EQ(police_->Stored().GetInt("MyCash"), 100 + 5);
}

TEST_F(Chase, ACopyGlidesToANearStateAndJumpsToAFarOne) {
    Object& copy = police_->Tagged(tag::Player);
    auto& sync = *copy.Get<PhotonPlayerCar>();
    for (const auto& [away, moved] : {std::pair(14.9, 14.9 * 4 / 60), std::pair(15.1, 15.1)}) {
        const Vec3 from = copy.Position();
        sync.ReadState({from - kAxisZ * away, Vec3(0)});
        sync.ReadState({Vec3(0), 7});
        sync.OnStep();
        EXPECT_NEAR(from.z - copy.Position().z, moved, 1e-6);
    }
}

TEST_F(Chase, PassedTrafficJumpsAheadOnBothPeersWithAnArrowThatGoesInTime) {
    Object& owned = *suspect_->TheWorld().AllTagged(tag::Cars).back();
    ASSERT_TRUE(Until([&] {
        const Object& copy = *police_->TheWorld().AllTagged(tag::Cars).back();
        return copy.Position().z < -1000 &&
               glm::distance(copy.Position(), owned.Position()) < 0.01 && Arrows(*police_) >= 7;
    }));
    const double x = owned.Position().x;
    EXPECT_NEAR(std::abs(x), 2.5, 1e-6);
    EXPECT_NEAR(EulerAngles(owned.Rotation()).y, x > 0 ? 330 : 30, 0.01);

    Send(suspect_->Tagged(tag::Player), msg::DetonatePhotonOther);
    for (const auto& car : suspect_->TheWorld().AllTagged(tag::Cars)) Send(car, msg::StopAll);
    suspect_->Run(41);
    EXPECT_TRUE(Until([&] { return Arrows(*police_) == 0; }));
}

TEST_F(Chase, APeerThatClaimsToBeFarAheadCannotFillTheRoadWithArrows) {
    for (int frame = 0; frame < 60; ++frame) {
        suspect_->Tagged(tag::PlayerPolice)
            .Get<PhotonPlayerCar>()
            ->ReadState({Vec3(0, 0, -1e6), Vec3(0)});
        suspect_->Step();
    }
    EXPECT_LE(Arrows(*suspect_), wire::kMaxObjects);
}

class ChaseStart : public Chase {
    void SetUp() override {}
};

TEST_F(ChaseStart, LosingFocusInATutorialSendsBothBackWithTimeAndSoundRunning) {
    ASSERT_NO_FATAL_FAILURE(Meet({}));
    ASSERT_TRUE(police_->Use<Mixer>().IsPaused());
    suspect_->TheWorld().SetFocused(false);
    for (TestGame* game : {&*suspect_, &*police_}) {
        ASSERT_TRUE(Until([&] { return game->TheWorld().SceneName() == "Sellect2Photon"; }));
        EXPECT_EQ(game->TheWorld().TimeScale(), 1);
        EXPECT_FALSE(game->Use<Mixer>().IsPaused());
    }
}

TEST_F(ChaseStart, TheOtherPlayersCarNeitherOpensNorEndsATutorial) {
    ASSERT_NO_FATAL_FAILURE(Meet({}));
    for (TestGame* game : {&*suspect_, &*police_}) {
        EXPECT_EQ(game->Count(msg::ShowTutorial01), 1);
        EXPECT_LT(game->TheWorld().TimeScale(), 1);
    }
}

TEST_F(ChaseStart, AnOpponentWhoGoesJustBeforeTheLoadDoesNotStrandThePlayer) {
    ASSERT_NO_FATAL_FAILURE(Match({}));
    suspect_.reset();
    ASSERT_TRUE(Hears(*police_, [&] { return police_->Use<Network>().Players().size() == 1; }));
    ASSERT_TRUE(police_->RunUntilSent(msg::SetPlayerCar, 2));
    police_->Step(2);
    EXPECT_EQ(police_->TheWorld().SceneName(), "Sellect2Photon");
}

// A second game in this process opens its lobby in the moment between the other player's leaving
// and this player's going back.
TEST_F(ChaseStart, AnOpponentWhoLeavesIsNamedOnThisPlayersOwnScreen) {
    ASSERT_NO_FATAL_FAILURE(Meet({}));
    suspect_.reset();
    ASSERT_TRUE(Hears(*police_, [&] { return police_->TheWorld().IsLoading(); }));
    const EngineOptions options{.server = fmt::format("127.0.0.1:{}", server_.Port())};
    TestGame newcomer(MakeGame(options), "Sellect2Photon");
    police_->Step();
    ASSERT_EQ(police_->TheWorld().SceneName(), "Sellect2Photon");
    EXPECT_EQ(StatusOf(*police_), "Your opponent left the race.");
    EXPECT_NE(StatusOf(newcomer), "Your opponent left the race.");
}

// Each copy opens with a radio call on the scene's one-shot source, which outlives it, and the
// tutorial holds every sound until it is closed.
TEST_F(ChaseStart, ARivalsCarsThatComeAndGoDuringATutorialLeaveNoSoundsWaiting) {
    ASSERT_NO_FATAL_FAILURE(Meet({}));
    ASSERT_TRUE(police_->Use<Mixer>().IsPaused());
    const std::size_t waiting = police_->Use<Mixer>().Playing().size();
    const auto& spawner = suspect_->The<PhotonInstansiatePoliceCar>();
    const std::string path = std::string(kNetTemplateFolder) + spawner.PlayerCar.name;
    const auto copies = [&] { return police_->TheWorld().AllTagged(tag::Player).size(); };
    for (int i = 0; i < 30; ++i) {
        Object& car = suspect_->Use<Network>().Create(path, Vec3(2.5, 0, -100));
        ASSERT_TRUE(Until([&] { return copies() == 2; }));
        suspect_->Use<Network>().Destroy(car);
        ASSERT_TRUE(Until([&] { return copies() == 1; }));
    }
    // One of each of the radio calls at most.
    EXPECT_LE(police_->Use<Mixer>().Playing().size(), waiting + 8);
}

class LongChaseStart : public ChaseStart {};

// The police stops after its first call, as a frozen one does, and keeps the connection. The
// suspect has gone first into the race.
TEST_F(LongChaseStart, AnOpponentWhoseCarNeverComesEndsTheRaceAndThePlayerIsBackInTheLobby) {
    ASSERT_NO_FATAL_FAILURE(Join({}));
    ASSERT_TRUE(
        suspect_->RunUntil([&] { return suspect_->TheWorld().SceneName() == "Scene01Photon"; }));
    const Stopwatch race;
    ASSERT_TRUE(Eventually(
        [&] {
            suspect_->Step();
            return suspect_->TheWorld().SceneName() == "Sellect2Photon" &&
                   suspect_->Use<Network>().InLobby();
        },
        15));
    EXPECT_LT(race.Seconds(), 15);
    EXPECT_EQ(StatusOf(*suspect_), "Your opponent never showed up.");
    EXPECT_EQ(suspect_->Count(msg::ShowTutorial01), 1);
    EXPECT_EQ(suspect_->TheWorld().TimeScale(), 1);
}

TEST(LongMatchmaking, KeepsTryingUntilALostServerIsBack) {
    std::optional<Server> server(ServerOptions{.listen = {"127.0.0.1", 0}, .withAccounts = false});
    const Endpoint address{"127.0.0.1", server->Port()};
    TestGame game(MakeGame({.server = address.ToString()}), "Sellect2Photon");
    const auto says = [&](std::string_view status) {
        return Eventually([&] {
            game.Step();
            return StatusOf(game) == status;
        });
    };
    ASSERT_TRUE(says("Waiting for Opponents to Challenge..."));
    server.reset();
    ASSERT_TRUE(says("Can't Connect to server! trying again."));
    std::this_thread::sleep_for(std::chrono::seconds(3));
    server.emplace(ServerOptions{.listen = address, .withAccounts = false});
    EXPECT_TRUE(says("Waiting for Opponents to Challenge..."));
}

}  // namespace
}  // namespace vandrell
