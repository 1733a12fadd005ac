/*
 * Plays whole games against a server over loopback and compares what they hear. A Peer owns a
 * world whose Listener turns network callbacks into strings in the Peer's events, and the tests
 * wait for these strings or compare them. The peers' worlds must run frames for anything to
 * happen, so waiting goes through Until, which steps them together. Connected and Pair bring peers
 * to a known state and empty their logs, so that a test starts from a clear one. Some tests put a
 * relay or a sham server in the real one's way.
 */
#include "platform/net/network.h"

#include <gmock/gmock.h>

#include <deque>

#include "core/messages.h"
#include "net_support/double_greeter.h"
#include "net_support/real_time.h"
#include "net_support/relay.h"
#include "net_support/siege.h"
#include "server/server.h"
#include "support/test_game.h"

namespace vandrell {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using Events = std::vector<std::string>;

constexpr const char* kPuck = "PhotonVehicles/Puck";

/// Streams its position, and notes every z that it is sent.
struct Puck : NetBehaviour {
    NetState WriteState() const override { return {Owner().Position()}; }
    void ReadState(const NetState& state) override {
        // Only notes the value and leaves the copy where it is. A state that does not unpack into
        // a position is passed over.
        if (Vec3 position; Unpack(state, position)) heard.push_back(position.z);
    }
    using NetBehaviour::IsOwnedHere;
    std::vector<double> heard;
};

struct Listener : NetBehaviour {
    const Operations& Answers() const override {
        // Listed here but not in RemoteCalls, so a peer that calls it must not get through; "local
        // only" in a log would show that it did.
        static const Operations table{On(msg::LoadRace, [](Listener& l) { l.Note("local only"); })};
        return table;
    }
    const Operations& RemoteCalls() const override {
        static const Operations table{
            On(msg::UpdateTrack, [](Listener& l, int track) { l.Note(std::to_string(track)); })};
        return table;
    }
    void OnCreate() override {
        // Runs for the Listener of each scene, so the puck can be created by name in the Race as
        // well as in the Lobby.
        Net().Offer(kPuck, [](Object& object) { object.Add<Puck>(); });
    }
    void OnConnected() override { Note("connected"); }
    void OnConnectFailed() override { Note("failed"); }
    void OnConnectionLost() override { Note("lost"); }
    void OnLobbyJoined() override { Note(fmt::format("lobby of {}", Net().Rooms().size())); }
    void OnRoomCreated() override { Note("created"); }
    void OnRoomJoined() override { Note("joined"); }
    void OnRandomJoinFailed() override { Note("none"); }
    void OnPlayerJoined(const RoomPlayer& player) override { Note(player.name + " came"); }
    void OnPlayerLeft(const RoomPlayer& player) override { Note(player.name + " left"); }
    void Note(std::string event) { events->push_back(std::move(event)); }
    using NetBehaviour::CallRemote;
    // Belongs to the Peer, so one log runs on across scenes although each scene builds its own
    // Listener.
    Events* events;
};

struct Peer {
    Peer(const std::string& name, const EngineOptions& options) {
        // Holds this and runs again whenever a scene opens, so a Peer must stay at its address.
        const auto build = [this](World& scene) {
            Object& object = scene.Create("Listener");
            object.Add<NetIdentity>();
            object.Add<Listener>().events = &events;
        };
        world = MakeWorld({{"Lobby", build}, {"Race", build}}, options);
        world->OpenScene("Lobby");
        Net().SetPlayerName(name);
    }
    Network& Net() { return world->Use<Network>(); }
    Listener& Ear() { return *world->Find<Listener>(); }

    // Declared before world and so destroyed after it: the Listeners point here for as long as the
    // world exists.
    Events events;
    std::unique_ptr<World> world;
};

class NetworkTest : public testing::Test {
protected:
    std::string Address() { return fmt::format("127.0.0.1:{}", server_->Port()); }
    Peer& Add(const std::string& name, const EngineOptions& options) {
        return peers_.emplace_back(name, options);
    }
    // Steps every peer once before each look at the condition, since one peer's progress may
    // depend on another's. False means that the condition was not met in the time Eventually
    // allows.
    bool Until(const std::function<bool()>& done) {
        return Eventually([&] {
            for (Peer& peer : peers_) peer.world->RunFrame();
            return done();
        });
    }
    bool Hears(Peer& peer, const std::string& event) {
        // Searches the whole log, so an event from before the call counts too. Clear the log first
        // to wait for a new one.
        return Until([&] { return std::ranges::count(peer.events, event) > 0; });
    }
    Peer& Connected(const std::string& name, const EngineOptions& options) {
        Peer& peer = Add(name, options);
        EXPECT_TRUE(Until([&] {
            // Called again on every round, so an attempt that fails is followed by another. One
            // failure is let pass, for instance while a peer's own server is still starting.
            peer.Net().Connect("test");
            return peer.Net().IsConnected();
        }));
        EXPECT_LE(std::ranges::count(peer.events, "failed"), 1);
        peer.events.clear();
        return peer;
    }
    /// Ann's room, with Bob in it.
    std::pair<Peer&, Peer&> Pair(const EngineOptions& annsWay, const EngineOptions& bobsWay) {
        Peer& ann = Connected("Ann", annsWay);
        Peer& bob = Connected("Bob", bobsWay);
        ann.Net().CreateRoom({"Ann"});
        // The room has to exist before Bob can join it by name.
        EXPECT_TRUE(Hears(ann, "joined"));
        bob.Net().JoinRoom("Ann");
        // Waits for both sides, or Ann's "Bob came" could turn up after the logs are cleared.
        EXPECT_TRUE(Hears(bob, "joined") && Hears(ann, "Bob came"));
        ann.events.clear();
        bob.events.clear();
        return {ann, bob};
    }

    // Port 0 lets the system pick a free port, which Address then reads. An optional, so that a
    // test can shut the server down early.
    std::optional<Server> server_{ServerOptions{.listen = {"127.0.0.1", 0}}};
    // Its initializer asks server_ for the port, so it must stay below it.
    EngineOptions direct_{.server = Address()};
    // A deque, because growing at the end leaves its elements in place: tests hold references to
    // earlier peers, and each peer's scene builder holds its this. Declared last, the peers go
    // before the server does.
    std::deque<Peer> peers_;
};

TEST_F(NetworkTest, PeersMeetThroughTheLobbyAndTheMastersPlacePassesOn) {
    Peer& ann = Connected("Ann", direct_);
    ann.Net().JoinLobby();
    // There is no room yet, so this fails and is noted as "none". The requests are made in one go,
    // and their answers must come in the same order.
    ann.Net().JoinRandomRoom();
    ann.Net().CreateRoom({"Ann", 2, {{"car", 640}}, {"car"}});
    ASSERT_TRUE(Hears(ann, "joined"));
    EXPECT_THAT(ann.events, ElementsAre("lobby of 0", "none", "created", "joined"));
    EXPECT_TRUE(ann.Net().InLobby());
    ann.Net().LeaveLobby();
    EXPECT_FALSE(ann.Net().InLobby());

    Peer& bob = Connected("Bob", direct_);
    bob.Net().JoinLobby();
    ASSERT_TRUE(Hears(bob, "lobby of 1"));
    EXPECT_EQ(FindProperty(bob.Net().Rooms()[0].properties, "car"), 640);
    bob.Net().JoinRandomRoom();
    ASSERT_TRUE(Hears(bob, "joined") && Hears(ann, "Bob came"));
    EXPECT_TRUE(ann.Net().IsMaster() && !bob.Net().IsMaster());
    // The list of rooms belongs to the lobby, and is empty once Bob is in a room.
    EXPECT_TRUE(bob.Net().Rooms().empty());

    ann.Net().LeaveRoom();
    // Connected emptied Ann's log, so this "connected" is a new one, raised by her return from the
    // room.
    ASSERT_TRUE(Hears(bob, "Ann left") && Hears(ann, "connected"));
    EXPECT_TRUE(bob.Net().IsMaster());
}

TEST_F(NetworkTest, WhatAQuickerPeerDoesInTheNextSceneWaitsForIt) {
    auto [ann, bob] = Pair(direct_, direct_);
    ann.Net().LoadScene("Race");
    // Takes Ann into the Race while Bob stays in the Lobby, so what she does next belongs to a
    // scene that he has not loaded.
    ann.world->RunFrame();
    Object& puck = ann.Net().Create(kPuck, {1, 2, 3});
    ann.Ear().CallRemote(CallTarget::All, msg::UpdateTrack, 4);
    // No frame has run since the call: CallTarget::All runs it on the caller at once.
    EXPECT_THAT(ann.events, ElementsAre("4"));
    ann.Net().SetProperties(ann.Net().LocalPlayer(), {{"car", 1}});
    // Properties are tied to no scene and reach Bob in the Lobby. They were sent after the puck
    // and the call, so once they are here, the empty log and the missing puck show that those two
    // are being held back.
    ASSERT_TRUE(Until([&] { return !bob.Net().Players()[0].properties.empty(); }));
    EXPECT_TRUE(bob.events.empty() && !bob.world->Find<Puck>());

    bob.Net().LoadScene("Race");
    ASSERT_TRUE(Hears(bob, "4"));
    // The puck was created before the call, so it must be there by the time "4" is heard.
    const Ref<Puck> copy = bob.world->Find<Puck>();
    EXPECT_EQ(copy->Owner().Position(), Vec3(1, 2, 3));
    EXPECT_TRUE(puck.Get<Puck>()->IsOwnedHere() && !copy->IsOwnedHere());

    // Bob does not own the puck, so this must change nothing: the copy goes on hearing states
    // until Ann, the owner, destroys hers. The Ref then tests false.
    bob.Net().Destroy(copy->Owner());
    ASSERT_TRUE(Until([&] { return copy->heard.size() > 1; }));
    ann.Net().Destroy(puck);
    EXPECT_TRUE(Until([&] { return !copy; }));
}

TEST_F(NetworkTest, APeerReachesOnlyTheOperationsThatAreOpenToIt) {
    auto [ann, bob] = Pair(direct_, direct_);
    ann.Ear().CallRemote(CallTarget::Others, msg::LoadRace);
    ann.Ear().CallRemote(CallTarget::Others, msg::UpdateTrack, 2);
    // Follows the calls without a frame between, so they must still be delivered before the
    // farewell. That "2" arrives also shows that the closed LoadRace before it was passed over
    // without cutting Ann off.
    ann.Net().HangUp();
    ASSERT_TRUE(Hears(bob, "Ann left"));
    EXPECT_THAT(bob.events, ElementsAre("2", "Ann left"));
    EXPECT_TRUE(ann.events.empty());
}

TEST_F(NetworkTest, AnOffenderIsCutOffAndLogged) {
    log::Recorder log;
    auto [ann, bob] = Pair(direct_, direct_);
    // GameWon is in neither of the Listener's tables. Unlike LoadRace, which is known but closed,
    // it costs the caller its connection.
    bob.Ear().CallRemote(CallTarget::Others, msg::GameWon, 3);
    ASSERT_TRUE(Hears(ann, "Bob left") && Hears(bob, "lost"));
    EXPECT_THAT(log.Take(), testing::Contains(testing::Field(
                                &log::Line::text, testing::HasSubstr("an unlisted call"))));
}

TEST_F(NetworkTest, TheFirstGameOnAMachineRunsTheServerForTheSecond) {
    // The port is read while the server still runs. Resetting it then frees that port for the
    // peers to host on.
    EngineOptions local{.hostServer = HostServer, .localServerPort = server_->Port()};
    server_.reset();
    Add("Idle", local).world->RunFrame();
    // A peer that has not called Connect must leave the port alone, so another server can still
    // take it.
    EXPECT_TRUE(HostServer({"127.0.0.1", local.localServerPort}, ""))
        << "the port was opened early";

    auto [ann, bob] = Pair(local, local);
    EXPECT_EQ(bob.Net().Players().size(), 2u);
}

// The game hangs up on a server that welcomes it twice, and would otherwise call it again at once.
TEST_F(NetworkTest, AServerThatTheGameHangsUpOnIsCalledAgainTwoSecondsAfterTheLastCallBegan) {
    DoubleGreeter server;
    Peer& ann = Add("Ann", {.server = server.Address()});
    std::chrono::steady_clock::time_point now{};
    // The game's clock now moves only when the test moves it, so the two-second wait can be
    // checked to the millisecond.
    ann.Net().TellTimeBy([&now] { return now; });
    ann.Net().Connect("test");
    ASSERT_TRUE(Hears(ann, "lost"));
    ann.Net().Connect("test");
    now += 1999ms;
    // Half a second of real time with the clock held at 1999 ms gives a call that comes too soon
    // the chance to show. One more millisecond makes 2000, and the second call is due.
    for (const Stopwatch watch; watch.Seconds() < 0.5;) {
        ann.world->RunFrame();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(server.Calls().size(), 1u);
    now += 1ms;
    EXPECT_TRUE(Until([&] { return server.Calls().size() == 2; }));
}

using LongNetwork = NetworkTest;

TEST_F(LongNetwork, AFailedAttemptTakesTwoSecondsButHoldsUpNoFrame) {
    // A socket that never answers, so that this attempt ends by running out of time, where the
    // other is refused outright. Both must be reported no sooner than 2 s after the call.
    const LoopbackSocket deaf(SOCK_DGRAM);
    // The real server answers at once, and throws out a game with so long a version.
    for (const std::string& address : {deaf.Address(), Address()}) {
        Peer& ann = Add("Ann", {.server = address});
        const Stopwatch watch;
        ann.Net().Connect(std::string(wire::kMaxNameBytes + 1, 'v'));
        ASSERT_TRUE(Hears(ann, "failed"));
        EXPECT_GE(watch.Seconds(), 2);
        EXPECT_LT(watch.Seconds(), 5);
        // Frames went on being run during the attempt.
        EXPECT_GT(ann.world->Frame(), 10);
    }
}

// It has nothing to stream, but the server lists only the rooms of those it hears from.
TEST_F(LongNetwork, AGameThatWaitsInItsRoomKeepsItListed) {
    Peer& ann = Connected("Ann", direct_);
    ann.Net().CreateRoom({"Ann"});
    ASSERT_TRUE(Hears(ann, "joined"));
    for (const Stopwatch watch; watch.Seconds() < 5;) {
        ann.world->RunFrame();
        std::this_thread::sleep_for(16ms);
    }
    // Bob comes only after the wait, so the list he gets shows whether the room outlasted those
    // five seconds.
    Peer& bob = Connected("Bob", direct_);
    bob.Net().JoinLobby();
    EXPECT_TRUE(Hears(bob, "lobby of 1"));
}

TEST_F(LongNetwork, OnABadLineCallsAllArriveAndStatesNeverGoBack) {
    // One relay each, so that Bob's line can be cut while Ann's stays up.
    Relay annsLine(server_->Port(), 100ms, 0.05), bobsLine(server_->Port(), 100ms, 0.05);
    auto [ann, bob] = Pair({.server = annsLine.Address()}, {.server = bobsLine.Address()});
    Object& puck = ann.Net().Create(kPuck, Vec3(0));
    ASSERT_TRUE(Until([&] { return bob.world->Find<Puck>(); }));
    Events sent;
    for (int i = 0; i < 150; ++i) {
        puck.SetZ(i);
        // The numbers run from 0 to 14 ten times over. Comparing the whole sequence catches a call
        // that is lost, doubled or out of turn.
        ann.Ear().CallRemote(CallTarget::Others, msg::UpdateTrack, i % 15);
        sent.push_back(std::to_string(i % 15));
        for (Peer& peer : peers_) peer.world->RunFrame();
        std::this_thread::sleep_for(17ms);
    }
    ASSERT_TRUE(Until([&] { return bob.events.size() >= sent.size(); }));
    EXPECT_EQ(bob.events, sent);
    const Ref<Puck> copy = bob.world->Find<Puck>();
    ASSERT_TRUE(copy);
    // States may go missing, so only a fair share of the 150 is asked for. As z rises with every
    // step, a sorted list means that no older state came after a newer one.
    EXPECT_GT(copy->heard.size(), 30u);
    EXPECT_TRUE(std::ranges::is_sorted(copy->heard));

    bobsLine.Cut();
    const Stopwatch watch;
    // Nobody says goodbye here: both sides have to conclude it from the silence. Bob hears that
    // Ann left as well, and loses his copy of her puck, because his own connection is gone.
    ASSERT_TRUE(Hears(ann, "Bob left") && Hears(bob, "Ann left"));
    EXPECT_LT(watch.Seconds(), 10);
    EXPECT_TRUE(bob.Net().WasLost() && !copy);
}

/// Welcomes a game, and from then on only streams states to it and reads nothing: the game's
/// pings go unanswered, as they may for seconds on a bad line, while all that it is sent arrives.
class DeafServer {
public:
    DeafServer() {
        const ENetAddress own{.host = LoopbackHost(0), .port = 0};
        host_ = transport::MakeHost(&own, 1);
        thread_ = std::jthread([this](const std::stop_token& stop) {
            while (!stop.stop_requested()) {
                if (!peer_) {
                    Serve(host_, [&](const ENetEvent& event, const wire::Packet* packet) {
                        // Events without a packet, and packets other than a Hello, are passed
                        // over.
                        if (!packet || !std::holds_alternative<wire::Hello>(*packet)) return;
                        transport::Send(*event.peer, wire::Welcome{7});
                        // Ends the reading for good: from the next round on, the loop no longer
                        // calls Serve.
                        peer_ = event.peer;
                    });
                } else if (streaming_) {
                    transport::Send(*peer_, wire::States{8});
                }
                // Sends what is queued without receiving anything, so the game's pings stay
                // unanswered.
                enet_host_flush(host_.get());
                std::this_thread::sleep_for(30ms);
            }
        });
    }
    std::string Address() const { return fmt::format("127.0.0.1:{}", host_->address.port); }
    void Hush() { streaming_ = false; }

private:
    transport::Host host_{nullptr, nullptr};
    ENetPeer* peer_ = nullptr;
    // Atomic, as Hush is called on the test's thread while the loop reads it on its own.
    std::atomic<bool> streaming_ = true;
    // Declared last and so destroyed first: a jthread asks its loop to stop and joins it, and only
    // then does the host that the loop uses go.
    std::jthread thread_;
};

TEST_F(LongNetwork, AServerThatIsHeardIsNotGivenUpThoughItAnswersNothingUntilItGoesQuiet) {
    DeafServer server;
    Peer& ann = Connected("Ann", {.server = server.Address()});
    for (const Stopwatch watch; watch.Seconds() < 10;) {
        ann.world->RunFrame();
        std::this_thread::sleep_for(16ms);
    }
    // Ten seconds without an answer, yet no "lost": the states that came in were enough. After
    // Hush nothing comes any more, and the game must give up.
    EXPECT_TRUE(ann.events.empty() && ann.Net().IsConnected());
    server.Hush();
    EXPECT_TRUE(Hears(ann, "lost"));
}

}  // namespace
}  // namespace vandrell
