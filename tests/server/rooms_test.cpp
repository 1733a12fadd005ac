#include "server/rooms.h"

#include "core/online_rules.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace vandrell {
namespace {

using namespace wire;
using namespace std::chrono_literals;
using testing::ElementsAre;

const std::string kChase(kChaseStart.gameVersion);
/// The second lobby's, whose rooms are not judged.
const std::string kParty = "v1.0";

class RoomsTest : public testing::Test, Rooms::Outbox {
protected:
    void Send(PlayerId to, std::span<const std::uint8_t> bytes, bool reliable) override {
        inbox_[to].push_back(Decode(bytes).value());
        sent_[to].push_back({{bytes.begin(), bytes.end()}, reliable});
        sentFrom_[to].push_back(bytes.data());
    }
    void Expel(PlayerId player, std::string_view) override { expelled_.push_back(player); }
    void Dismiss(PlayerId player, wire::Farewell why) override { dismissed_.emplace(player, why); }

    void Say(PlayerId from, const Packet& packet) { rooms_.Receive(from, Encode(packet), now_); }
    /// Each from an address of its own.
    PlayerId Arrive(const std::string& version = kChase) {
        return ArriveFrom(++lastOrigin_, version);
    }
    PlayerId ArriveFrom(Rooms::Origin origin, const std::string& version = kChase) {
        const PlayerId id = rooms_.Admit(now_, origin);
        Say(id, Hello{.gameVersion = version});
        return id;
    }
    PlayerId Host(const std::string& name, int maxPlayers = 2,
                  const std::string& version = kChase) {
        const PlayerId id = Arrive(version);
        Say(id, CreateRoom{{name, maxPlayers, {{"car", 640}, {"secret", 1}}, {"car"}}});
        return id;
    }
    PlayerId Guest(const std::string& room, const std::string& version = kChase) {
        const PlayerId id = Arrive(version);
        Say(id, JoinRoom{room});
        return id;
    }
    template <class Kind>
    std::vector<Kind> Got(PlayerId player) {
        std::vector<Kind> found;
        for (const Packet& packet : inbox_[player]) {
            if (auto* each = std::get_if<Kind>(&packet)) found.push_back(*each);
        }
        return found;
    }
    /// Put out of its room for a no-show, and told so.
    bool WasPutOut(PlayerId player) {
        return std::ranges::any_of(Got<Barred>(player), &Barred::putOut);
    }
    std::vector<std::string> ListSeenBy(PlayerId player) {
        const std::vector<RoomList> lists = Got<RoomList>(player);
        std::vector<std::string> names;
        for (const RoomInfo& room : lists.at(lists.size() - 1).rooms) names.push_back(room.name);
        return names;
    }
    /// A minute and a little more on, in which that room's master has kept it listed.
    void AMinuteLater(PlayerId master) {
        now_ += 61s;
        Say(master, States{master});
        rooms_.Sweep(now_);
    }
    /// The call with which the chase starts a match.
    void Start(PlayerId player) {
        Say(player, Call{player, kChaseStart.target, std::string(kChaseStart.scene),
                         std::string(kChaseStart.call), 1});
    }
    static Create Car(PlayerId owner, std::uint32_t serial) {
        return {{owner, serial}, "Race", "PhotonVehicles/Car"};
    }

    Rooms rooms_{*this, {.rooms = 20}};
    Rooms::Time now_;
    Rooms::Origin lastOrigin_ = 0;
    std::map<PlayerId, std::vector<Packet>> inbox_;
    /// The same, as they would go on the wire, and whether reliably.
    std::map<PlayerId, std::vector<std::pair<Bytes, bool>>> sent_;
    /// Where the bytes that went out were kept.
    std::map<PlayerId, std::vector<const std::uint8_t*>> sentFrom_;
    std::vector<PlayerId> expelled_;
    std::map<PlayerId, Farewell> dismissed_;
};

TEST_F(RoomsTest, ListsOpenRoomsFirstUnderNamesOfTheirOwn) {
    const PlayerId racing = Host("");
    Host("Ann");
    Guest("Ann");
    Host("Ann");
    Host(" ");
    const PlayerId looker = Arrive(), stranger = Arrive("2");
    Say(looker, JoinLobby{});
    Say(stranger, JoinLobby{});
    EXPECT_EQ(Got<RoomList>(looker)[0].rooms[0].properties, (Properties{{"car", 640}}));

    Say(racing, CloseRoom{});
    rooms_.Sweep(now_);
    EXPECT_THAT(ListSeenBy(looker), ElementsAre("Racer 2", "Ann 2", "Ann", "Racer 1"));
    EXPECT_THAT(ListSeenBy(stranger), ElementsAre());
    rooms_.Remove(racing);
    rooms_.Sweep(now_);
    EXPECT_THAT(ListSeenBy(looker), ElementsAre("Racer 2", "Ann 2", "Ann"));
}

TEST_F(RoomsTest, RefusesRoomsThatAreFullClosedForeignOrTooMany) {
    Host("full");
    const PlayerId matched = Guest("full");
    Say(Host("closed"), CloseRoom{});
    Host("free");
    Say(matched, JoinRoom{"free"});
    for (int i = 3; i < 20; ++i) Host("");
    for (const PlayerId each : {Guest("full"), Guest("closed"), Guest("none"), Guest("free", "2"),
                                matched, Host("21st")}) {
        EXPECT_EQ(Got<JoinRefused>(each).size(), 1u) << each;
    }
    EXPECT_EQ(Got<Joined>(Guest("free")).size(), 1u);
    EXPECT_TRUE(expelled_.empty());
}

// One process with many connections opens rooms that it never means to race in.
TEST_F(RoomsTest, OneAddressHoldsOnlyAFewOpenRooms) {
    std::vector<PlayerId> fakes;
    for (int i = 0; i < 20; ++i) {
        fakes.push_back(ArriveFrom(7));
        Say(fakes.back(), CreateRoom{{"Fake"}});
    }
    const auto refused = std::ranges::count_if(
        fakes, [&](PlayerId each) { return Got<JoinRefused>(each).size() == 1; });
    EXPECT_EQ(refused, 16);
    const PlayerId looker = Arrive();
    Say(looker, JoinLobby{});
    EXPECT_THAT(ListSeenBy(looker), ElementsAre("Fake 4", "Fake 3", "Fake 2", "Fake"));

    // A room that races no longer waits in the list, and someone else's address is not bound.
    Say(fakes[0], CloseRoom{});
    Say(fakes[4], CreateRoom{{"Fake"}});
    EXPECT_EQ(Got<Joined>(fakes[4]).size(), 1u);
    EXPECT_EQ(Got<Joined>(Host("Ann")).size(), 1u);
    EXPECT_TRUE(expelled_.empty());
}

TEST_F(RoomsTest, ARoomIsListedAndJoinedOnlyWhileItsMasterIsHeard) {
    const PlayerId ann = Host("Ann"), mute = Host("Mute"), looker = Arrive();
    Say(looker, JoinLobby{});
    for (int i = 0; i < 8; ++i) {
        now_ += 500ms;
        Say(ann, States{ann});
        rooms_.Sweep(now_);
    }
    EXPECT_THAT(ListSeenBy(looker), ElementsAre("Ann"));
    const PlayerId bob = Guest("Mute"), cat = Arrive();
    Say(cat, JoinRandomRoom{});
    EXPECT_EQ(Got<JoinRefused>(bob).size(), 1u);
    EXPECT_EQ(Got<Joined>(cat).at(0).room.name, "Ann");

    Say(mute, States{mute});
    rooms_.Sweep(now_);
    EXPECT_THAT(ListSeenBy(looker), ElementsAre("Mute", "Ann"));
    EXPECT_EQ(Got<Joined>(Guest("Mute")).size(), 1u);
}

// A match is given the moment a room of two fills; each side's remote call is its first step.
TEST_F(RoomsTest, ASeatTakenAndNeverPlayedCostsItsOwnAddressAWhile) {
    using enum JoinRefused::Reason;
    const auto refusal = [&](PlayerId player) -> std::optional<JoinRefused::Reason> {
        const std::vector<JoinRefused> refusals = Got<JoinRefused>(player);
        if (refusals.empty()) return std::nullopt;
        return refusals.back().reason;
    };
    const auto start = [&](PlayerId player) { Start(player); };
    const PlayerId ann = Host("Ann"), sitter = ArriveFrom(50), family = Host("Family");
    const PlayerId sibling = ArriveFrom(lastOrigin_);
    // Another game of the sitter's address waits in a race of its own.
    const PlayerId waiting = ArriveFrom(50), looker = Arrive();
    Say(waiting, CreateRoom{{"Waiting"}});
    Say(looker, JoinLobby{});
    Say(sitter, JoinRoom{"Ann"});
    Say(sibling, JoinRoom{"Family"});
    start(ann);
    start(family);
    now_ += 6s;
    rooms_.Sweep(now_);
    const PlayerId free = Host("Free");
    Say(sibling, LeaveRoom{});

    // The sitter's address may neither join nor open a room; the family's may.
    const PlayerId neighbour = ArriveFrom(50);
    Say(neighbour, JoinRoom{"Free"});
    EXPECT_EQ(refusal(neighbour), kAddressBarred);
    Say(neighbour, CreateRoom{{"Mine"}});
    EXPECT_EQ(refusal(neighbour), kAddressBarred);
    Say(sibling, CreateRoom{{"Sibling"}});
    EXPECT_EQ(Got<Joined>(sibling).size(), 2u);
    // Its race has left the list, and it is told why, and for how long.
    Say(waiting, States{waiting});
    rooms_.Sweep(now_);
    EXPECT_THAT(ListSeenBy(looker), ElementsAre("Sibling", "Free"));
    ASSERT_EQ(Got<Barred>(waiting).size(), 1u);
    EXPECT_FALSE(Got<Barred>(waiting)[0].putOut);
    EXPECT_EQ(Got<Barred>(waiting)[0].minutes, 1);
    EXPECT_TRUE(WasPutOut(sitter));

    AMinuteLater(free);
    Say(waiting, States{waiting});
    rooms_.Sweep(now_);
    EXPECT_THAT(ListSeenBy(looker), ElementsAre("Free", "Waiting"));
    Say(neighbour, JoinRoom{"Free"});
    EXPECT_EQ(Got<Joined>(neighbour).size(), 1u);
    EXPECT_TRUE(expelled_.empty());
}

// A host whose game was stopped, as a minimised one is, for three seconds with its race open is
// listed for as long as the judge would let it answer a guest, and it is never barred: the match
// goes on, or, if the guest has gone meanwhile, the host finds its room open and listed again.
TEST_F(RoomsTest, AHostStoppedForThreeSecondsIsNeverBarredAndKeepsItsRoom) {
    for (const bool guestStays : {true, false}) {
        SCOPED_TRACE(guestStays);
        const std::string name = guestStays ? "Stays" : "Goes";
        const PlayerId host = Host(name), looker = Arrive();
        Say(looker, JoinLobby{});
        now_ += 2900ms;
        rooms_.Sweep(now_);
        const PlayerId guest = Guest(name);
        ASSERT_EQ(Got<Joined>(guest).size(), 1u);
        Start(guest);
        for (int tick = 0; tick < 30; ++tick) {
            now_ += 100ms;
            if (tick == 4 && !guestStays) Say(guest, LeaveRoom{});
            if (tick == 4 && guestStays) Say(guest, States{guest});
            // The host runs again after three seconds, and answers what it finds.
            if (tick == 1) {
                Say(host, States{host});
                if (!Got<PlayerJoined>(host).empty() && guestStays) Start(host);
            }
            if (tick > 1) Say(host, States{host});
            rooms_.Sweep(now_);
        }
        EXPECT_TRUE(Got<Barred>(host).empty());
        EXPECT_EQ(Got<Call>(guest).size(), guestStays ? 1u : 0u);
        if (!guestStays) {
            EXPECT_THAT(ListSeenBy(looker), ElementsAre(name));
            EXPECT_EQ(Got<Joined>(Guest(name)).size(), 1u);
        }
        rooms_.Remove(host);
        rooms_.Remove(guest);
        rooms_.Remove(looker);
    }
}

// Whoever kept a stranger waiting is put out of the room, so that the stranger can find another
// race: after a second when it has said nothing at all, after five when it spoke but did not
// start.
TEST_F(RoomsTest, ASitterIsPutOutAndOneThatSaysNothingSooner) {
    using namespace std::chrono_literals;
    const PlayerId ann = Host("Ann"), bob = Host("Bob");
    const PlayerId quiet = ArriveFrom(50), talker = ArriveFrom(60);
    Say(quiet, JoinRoom{"Ann"});
    Say(talker, JoinRoom{"Bob"});
    for (const PlayerId host : {ann, bob}) Start(host);
    now_ += 500ms;
    Say(talker, States{talker});
    now_ += 1s;
    rooms_.Sweep(now_);
    EXPECT_EQ(Got<PlayerLeft>(ann).size(), 1u);
    EXPECT_TRUE(WasPutOut(quiet));
    EXPECT_TRUE(Got<PlayerLeft>(bob).empty());
    now_ += 4s;
    rooms_.Sweep(now_);
    EXPECT_EQ(Got<PlayerLeft>(bob).size(), 1u);
    EXPECT_TRUE(expelled_.empty());
}

// The other game runs the start only in its matchmaking screen, at that screen's own identity.
// Any other call is held there for ever or dropped, and whoever makes one has not started, however
// well it streams its car after it.
TEST_F(RoomsTest, OnlyACallThatTheOtherGameRunsIsAStart) {
    const std::string scene(kChaseStart.scene), call(kChaseStart.call);
    const struct {
        const char* name;
        std::string scene;
        NetId target;
        bool started;
    } kCases[]{
        {"No scene and no object", "", {}, false},
        {"The race's scene", std::string(screen::Scene01Photon), kChaseStart.target, false},
        {"An object the screen does not have", scene, {0, 2}, false},
        {"A player's object", scene, {1, 1}, false},
        {"The screen's own", scene, kChaseStart.target, true},
    };
    for (const auto& each : kCases) {
        SCOPED_TRACE(each.name);
        const std::string room = fmt::format("Room {}", &each - kCases);
        const PlayerId host = Host(room), guest = Guest(room);
        Start(host);
        Say(guest, Call{guest, each.target, each.scene, call, 1});
        for (int tick = 0; tick < 60; ++tick) {
            now_ += 100ms;
            if (tick == 10) Say(guest, Car(guest, 1));
            Say(guest, States{guest, {{1, {0}}}});
            Say(host, States{host});
            rooms_.Sweep(now_);
        }
        EXPECT_EQ(Got<PlayerLeft>(host).empty(), each.started);
        rooms_.Remove(host);
        rooms_.Remove(guest);
    }
}

// A sitter's address waits a minute, then two, then four; a long clean spell forgives it. Between
// its bars, others may take a new room first, and its own rooms are listed after theirs.
TEST_F(RoomsTest, EachNoShowOfAnAddressBarsItTwiceAsLongAndThenItWaitsItsTurn) {
    using enum JoinRefused::Reason;
    const Rooms::Origin sitters = 50;
    // On probation, it may sit down in a new room only once the room has been listed a while.
    const auto sit = [&](bool onProbation) {
        const PlayerId host = Host("Ann"), sitter = ArriveFrom(sitters);
        Say(sitter, JoinRoom{"Ann"});
        ASSERT_EQ(Got<Joined>(sitter).empty(), onProbation);
        if (onProbation) {
            EXPECT_EQ(Got<JoinRefused>(sitter).at(0).reason, kAddressWaitsItsTurn);
            now_ += 4s;
            Say(host, States{host});
            rooms_.Sweep(now_);
            Say(sitter, JoinRoom{"Ann"});
            ASSERT_TRUE(Got<Joined>(sitter).empty());
            now_ += 1s;
            Say(host, States{host});
            rooms_.Sweep(now_);
            Say(sitter, JoinRoom{"Ann"});
            ASSERT_EQ(Got<Joined>(sitter).size(), 1u);
        }
        Start(host);
        now_ += 6s;
        Say(host, States{host});
        rooms_.Sweep(now_);
        EXPECT_EQ(Got<PlayerLeft>(host).size(), 1u);
        rooms_.Remove(host);
        rooms_.Remove(sitter);
    };
    // The games behind that address are told how many minutes are left.
    std::vector<int> told;
    const auto barredFor = [&] {
        const PlayerId free = Host("Free");
        const Rooms::Time since = now_;
        told.clear();
        for (;;) {
            now_ += 5s;
            Say(free, States{free});
            rooms_.Sweep(now_);
            const PlayerId neighbour = ArriveFrom(sitters);
            Say(neighbour, JoinRoom{"Free"});
            const bool joined = !Got<Joined>(neighbour).empty();
            if (!joined) {
                EXPECT_EQ(Got<JoinRefused>(neighbour).at(0).reason, kAddressBarred);
                told.push_back(Got<JoinRefused>(neighbour).at(0).minutes);
            }
            // The host goes first, so that the neighbour, left behind, owes nothing.
            if (joined) rooms_.Remove(free);
            rooms_.Remove(neighbour);
            if (joined) break;
        }
        return std::chrono::duration_cast<std::chrono::seconds>(now_ - since).count();
    };
    // Minutes at most, for the others behind that address are kept out with it.
    for (const int seconds : {60, 120, 240, 240}) {
        sit(seconds != 60);
        EXPECT_NEAR(barredFor(), seconds, 5);
        EXPECT_EQ(told.front(), seconds / 60);
        EXPECT_EQ(told.back(), 1);
    }
    // What grows to hours is the probation: eight after the fourth no-show.
    now_ += 7h;
    rooms_.Sweep(now_);
    const PlayerId own = ArriveFrom(sitters), other = Host("Other"), looker = Arrive();
    Say(own, CreateRoom{{"Own"}});
    Say(looker, JoinLobby{});
    EXPECT_THAT(ListSeenBy(looker), ElementsAre("Other", "Own"));
    rooms_.Remove(own);
    rooms_.Remove(other);
    rooms_.Remove(looker);

    now_ += 2h;
    rooms_.Sweep(now_);
    sit(false);
    EXPECT_NEAR(barredFor(), 60, 5);
    EXPECT_TRUE(expelled_.empty());
}

// After the calls, the guest loads the race and streams its car, and only then does its call reach
// the host, which follows. A call, a car or a state alone is not a race, and whoever stops short of
// one keeps a stranger waiting: the guest four and a half seconds from the calls, the host eight
// from the guest's call reaching it.
TEST_F(RoomsTest, OnlyACarStreamedStartsAMatchAndTheGuestGoesFirst) {
    using Act = std::function<void(PlayerId player, int tick)>;
    const Act streams = [&](PlayerId player, int tick) {
        if (tick == 10) Say(player, Car(player, 1));
        if (tick > 10) Say(player, States{player, {{1, {0}}}});
    };
    std::optional<int> followedAt;
    const Act follows = [&](PlayerId host, int tick) {
        if (Got<Call>(host).empty()) return Say(host, States{host});
        if (!followedAt) followedAt = tick - 10;
        streams(host, tick - *followedAt);
    };
    const Act talks = [&](PlayerId player, int) { Say(player, States{player}); };
    const struct {
        const char* name;
        Act guest, host;
        /// 0 nobody, 1 the host, 2 the guest; and after how many tenths of a second.
        int putOut, at;
    } kCases[]{
        {"The guest says nothing after its call", [](PlayerId, int) {}, follows, 2, 45},
        {"The guest sends empty states", talks, follows, 2, 45},
        {"The guest sends a car and one state",
         [&](PlayerId guest, int tick) {
             if (tick == 10) Say(guest, Car(guest, 1));
             if (tick == 11) Say(guest, States{guest, {{1, {0}}}});
             if (tick % 5 == 0) Say(guest, States{guest});
         },
         follows, 2, 45},
        // The guest races from 1.6 s.
        {"The host never follows", streams, talks, 1, 97},
        {"Both race", streams, follows, 0, 0},
    };
    for (const auto& each : kCases) {
        SCOPED_TRACE(each.name);
        followedAt.reset();
        const std::string room = fmt::format("Room {}", &each - kCases);
        const PlayerId host = Host(room);
        const Rooms::Origin hostOrigin = lastOrigin_;
        const PlayerId guest = Guest(room);
        Start(host);
        Start(guest);
        int putOutAt = 0;
        for (int tick = 0; tick < 120 && putOutAt == 0; ++tick) {
            now_ += 100ms;
            each.guest(guest, tick);
            each.host(host, tick);
            rooms_.Sweep(now_);
            if (!Got<PlayerLeft>(host).empty() || WasPutOut(host)) putOutAt = tick;
        }
        EXPECT_NEAR(putOutAt, each.at, 1);
        // The host hears of the guest's start only once the guest races.
        EXPECT_EQ(Got<Call>(host).size(), each.putOut == 2 ? 0u : 1u);
        for (const int side : {1, 2}) {
            const PlayerId neighbour = ArriveFrom(side == 1 ? hostOrigin : hostOrigin + 1);
            Say(neighbour, JoinRandomRoom{});
            const std::vector<JoinRefused> refusals = Got<JoinRefused>(neighbour);
            EXPECT_EQ(
                !refusals.empty() && refusals[0].reason == JoinRefused::Reason::kAddressBarred,
                each.putOut == side)
                << side;
            rooms_.Remove(neighbour);
        }
        rooms_.Remove(host);
        rooms_.Remove(guest);
    }
    EXPECT_TRUE(expelled_.empty());
}

// Until the race is well under way, whoever leaves it, or stops streaming its car while the other
// plays on, is a no-show: its address is barred and keeps the match on its tally. The one left
// behind is free at once and owes nothing, however often it is left: ten times a minute and more.
TEST_F(RoomsTest, WhoeverWalksOutOfAMatchPaysForItNeverTheOneLeftBehind) {
    using enum JoinRefused::Reason;
    /// What the walker does once it has raced for 0.8 s, at that tick; false when it has gone.
    using Walk = std::function<bool(PlayerId walker, int tick)>;
    const Walk leaves = [&](PlayerId walker, int) {
        Say(walker, LeaveRoom{});
        return false;
    };
    const Walk standsStill = [](PlayerId, int) { return true; };
    const Walk endsAndLeaves = [&](PlayerId walker, int tick) {
        if (tick > 0) return leaves(walker, tick);
        Say(walker, Call{walker,
                         {0, 1},
                         std::string(screen::Scene01Photon),
                         "EndPhotonGame",
                         std::string("Player")});
        return true;
    };
    const Walk dropsAfterASecond = [&](PlayerId walker, int tick) {
        if (tick < 10) return true;
        rooms_.Remove(walker);
        return false;
    };
    const struct {
        const char* name;
        bool hostWalks;
        Walk walk;
    } kCases[]{
        {"The guest leaves", false, leaves},
        {"The guest stands still", false, standsStill},
        {"The guest declares an end and leaves", false, endsAndLeaves},
        {"The guest drops", false, dropsAfterASecond},
        {"The host leaves", true, leaves},
        {"The host stands still", true, standsStill},
    };
    for (const auto& each : kCases) {
        SCOPED_TRACE(each.name);
        const Rooms::Origin honest = ++lastOrigin_;
        for (int round = 0; round < 12; ++round) {
            SCOPED_TRACE(round);
            const std::string name = fmt::format("{} {}", &each - kCases, round);
            const Rooms::Origin walkers = ++lastOrigin_;
            const PlayerId host = ArriveFrom(each.hostWalks ? walkers : honest);
            Say(host, CreateRoom{{name}});
            const PlayerId guest = ArriveFrom(each.hostWalks ? honest : walkers);
            Say(guest, JoinRoom{name});
            ASSERT_EQ(Got<Joined>(guest).size(), 1u);
            const PlayerId walker = each.hostWalks ? host : guest;
            const PlayerId honestOne = each.hostWalks ? guest : host;
            Start(host);
            Start(guest);
            Say(guest, Car(guest, 1));
            // The guest races from half a second, the host from a second later, each for 0.8 s
            // before the walker walks.
            bool walking = true, parted = false;
            for (int tick = 0; tick < 80 && !parted; ++tick) {
                now_ += 100ms;
                if (tick == 15) Say(host, Car(host, 1));
                const int walksAt = each.hostWalks ? 23 : 8;
                for (const PlayerId player : {host, guest}) {
                    const bool racing = player == guest || tick > 15;
                    if (player == walker && tick >= walksAt) {
                        if (walking) walking = each.walk(walker, tick - walksAt);
                    } else {
                        Say(player, racing ? States{player, {{1, {0}}}} : States{player});
                    }
                }
                rooms_.Sweep(now_);
                parted = !Got<PlayerLeft>(honestOne).empty();
            }
            EXPECT_TRUE(parted);
            EXPECT_TRUE(Got<Barred>(honestOne).empty());
            rooms_.Remove(honestOne);
            if (walking) rooms_.Remove(walker);
            // The walker's address is barred; the honest one's may race at once, also after ten.
            const PlayerId neighbour = ArriveFrom(walkers), honestAgain = ArriveFrom(honest);
            Say(neighbour, CreateRoom{{"Neighbour"}});
            Say(honestAgain, CreateRoom{{"Again"}});
            ASSERT_EQ(Got<JoinRefused>(neighbour).size(), 1u);
            EXPECT_EQ(Got<JoinRefused>(neighbour)[0].reason, kAddressBarred);
            EXPECT_TRUE(Got<JoinRefused>(honestAgain).empty());
            rooms_.Remove(neighbour);
            rooms_.Remove(honestAgain);
        }
    }
    EXPECT_TRUE(expelled_.empty());
}

// A game that gives up on a rival already past its time, before the server has looked, owes
// nothing: the rival is put out and barred.
TEST_F(RoomsTest, AGameThatGivesUpOnARivalPastItsTimeOwesNothing) {
    using enum JoinRefused::Reason;
    const PlayerId host = Host("Ann");
    const Rooms::Origin hostOrigin = lastOrigin_;
    const PlayerId guest = Guest("Ann");
    Start(host);
    Start(guest);
    Say(guest, Car(guest, 1));
    rooms_.Sweep(now_);
    // The guest races from half a second; the host has eight more to follow, and never does.
    for (int tick = 0; tick < 87; ++tick) {
        now_ += 100ms;
        Say(guest, States{guest, {{1, {0}}}});
        Say(host, States{host});
        if (tick < 80) rooms_.Sweep(now_);
    }
    ASSERT_TRUE(Got<PlayerLeft>(guest).empty());
    Say(guest, LeaveRoom{});
    EXPECT_TRUE(WasPutOut(host));
    EXPECT_TRUE(Got<Barred>(guest).empty());
    const PlayerId hostsNeighbour = ArriveFrom(hostOrigin), guestAgain = ArriveFrom(hostOrigin + 1);
    Say(hostsNeighbour, CreateRoom{{"Mine"}});
    Say(guestAgain, CreateRoom{{"Again"}});
    EXPECT_EQ(Got<JoinRefused>(hostsNeighbour).at(0).reason, kAddressBarred);
    EXPECT_EQ(Got<Joined>(guestAgain).size(), 1u);
    EXPECT_TRUE(expelled_.empty());
}

// Whoever closes it, and whatever its seats, a room where two players of the chase meet is given
// a match, and nobody else may sit down there. The second lobby's rooms are of a version of their
// own, and nobody there is judged.
TEST_F(RoomsTest, ARoomWhereTwoMeetIsJudgedWhoeverClosesIt) {
    const PlayerId host = Host("Three", 3), guest = Guest("Three");
    const PlayerId party = Host("Party", 4, kParty), friendly = Guest("Party", kParty);
    Say(host, CloseRoom{});
    Start(guest);
    EXPECT_EQ(Got<JoinRefused>(Guest("Three")).size(), 1u);
    Say(friendly, SetProperties{friendly, {{"car", 0}}});
    Say(party, Call{party, {0, 1}, "Lobby", "UpdateTrack", 1});
    Say(party, CloseRoom{});
    Say(party, Call{party, {0, 1}, "Lobby", "LoadRace", {}});
    for (int tick = 0; tick < 40; ++tick) {
        now_ += 250ms;
        for (const PlayerId each : {host, guest, party, friendly}) Say(each, States{each});
        rooms_.Sweep(now_);
    }
    EXPECT_EQ(Got<PlayerLeft>(guest).size(), 1u);
    EXPECT_TRUE(WasPutOut(host));
    EXPECT_TRUE(Got<PlayerLeft>(party).empty() && Got<PlayerLeft>(friendly).empty());
    EXPECT_TRUE(expelled_.empty());
}

// However well it plays, an address takes part in only so many matches with strangers a minute.
// Neither its household's matches among themselves count, nor one that the stranger let fall
// through.
TEST_F(RoomsTest, AnAddressIsGivenOnlyAFewMatchesWithStrangersAMinute) {
    using enum JoinRefused::Reason;
    // Until the race is under way, so that the first to leave it owes nothing.
    const auto race = [&](std::initializer_list<PlayerId> players) {
        for (const PlayerId player : players) {
            Start(player);
            Say(player, Car(player, 1));
        }
        for (int tick = 0; tick < 56; ++tick) {
            for (const PlayerId player : players) Say(player, States{player, {{1, {0}}}});
            rooms_.Sweep(now_);
            now_ += 100ms;
        }
    };
    const Rooms::Origin home = 50;
    const PlayerId player = ArriveFrom(home), sibling = ArriveFrom(home);
    Say(sibling, CreateRoom{{"Family"}});
    Say(player, JoinRoom{"Family"});
    race({player, sibling});
    rooms_.Remove(sibling);
    // The first stranger never starts.
    for (int match = 0; match < 11; ++match) {
        const std::string name = fmt::format("Stranger {}", match);
        const PlayerId host = Host(name);
        Say(player, JoinRoom{name});
        ASSERT_EQ(Got<Joined>(player).size(), match + 2u);
        if (match == 0) {
            race({player});
            now_ += 6s;
            rooms_.Sweep(now_);
        } else {
            race({player, host});
        }
        Say(player, LeaveRoom{});
        rooms_.Remove(host);
    }
    const PlayerId last = Host("Last");
    Say(player, JoinRoom{"Last"});
    Say(player, CreateRoom{{"Mine"}});
    const std::vector<JoinRefused> refusals = Got<JoinRefused>(player);
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_EQ(refusals[0].reason, kAddressRacedOften);
    EXPECT_EQ(refusals[1].reason, kAddressRacedOften);

    AMinuteLater(last);
    Say(player, JoinRoom{"Last"});
    EXPECT_EQ(Got<Joined>(player).size(), 13u);
    EXPECT_TRUE(expelled_.empty());
}

TEST_F(RoomsTest, TalkStaysInItsRoomAndANewcomerSeesWhatIsThere) {
    const PlayerId ann = Host("Ann", 4, kParty), bob = Guest("Ann", kParty);
    const PlayerId outsider = Host("Other", 4, kParty);
    inbox_.clear();
    Say(ann, Car(ann, 1));
    Say(ann, Car(ann, 2));
    Say(ann, Destroy{{ann, 1}});
    Say(ann, States{ann, {{1, {5}}, {2, {6}}}});
    Say(ann, SetProperties{bob, {{"spawn", 1}}});
    Say(bob, SetProperties{bob, {{"car", 3}}});
    Say(ann, SetProperties{outsider, {{"car", 9}}});
    EXPECT_TRUE(inbox_[outsider].empty() && Got<Create>(ann).empty());
    EXPECT_EQ(Got<States>(bob).at(0).objects.size(), 1u);

    const PlayerId cat = Guest("Ann", kParty);
    ASSERT_EQ(Got<Create>(cat).size(), 1u);
    EXPECT_EQ(Got<Create>(cat)[0].id.serial, 2u);
    EXPECT_EQ(Got<Joined>(cat).at(0).players.at(1).properties,
              (Properties{{"car", 3}, {"spawn", 1}}));
}

// Those whose objects are all known go on as the very bytes that came, which the encoding could
// only copy; the others are trimmed.
TEST_F(RoomsTest, StatesGoOnAsTheyCameWithoutTheObjectsThatAreNotKnown) {
    const PlayerId ann = Host("Ann"), bob = Guest("Ann");
    Say(ann, Car(ann, 1));
    Say(ann, Car(ann, 2));
    const Bytes all =
        Encode(States{ann, {{1, {Vec3(2.1, 0, -5), kNoRotation, 7}}, {2, {Vec3(-0.0, 1e-9, 3)}}}});
    const Bytes some =
        Encode(States{ann, {{3, {Vec3(1)}}, {1, {4}}, {4, {}}, {2, {Quat(0, 1, 0, 0)}}}});
    const Bytes none = Encode(States{ann, {{3, {Vec3(1)}}}});
    sent_.clear();
    sentFrom_.clear();
    for (const Bytes* states : {&all, &some, &none, &all}) rooms_.Receive(ann, *states, now_);

    const States trimmed{ann, {{1, {4}}, {2, {Quat(0, 1, 0, 0)}}}};
    EXPECT_THAT(sent_[bob], ElementsAre(std::pair(all, false), std::pair(Encode(trimmed), false),
                                        std::pair(all, false)));
    EXPECT_THAT(sentFrom_[bob], ElementsAre(all.data(), testing::Ne(some.data()), all.data()));
    EXPECT_TRUE(sent_[ann].empty());
    EXPECT_TRUE(expelled_.empty());
}

TEST_F(RoomsTest, AnOffenderIsDroppedAndNothingOfTheOffenceGetsThrough) {
    using Misdeed = std::function<Packet(PlayerId me, PlayerId master)>;
    const auto call = [](const char* name, CallArgument argument) -> Misdeed {
        return [=](PlayerId me, PlayerId) { return Call{me, {0, 1}, "Race", name, argument}; };
    };
    const auto create = [](const char* path) -> Misdeed {
        return [=](PlayerId me, PlayerId) { return Create{{me, 1}, "Race", path}; };
    };
    const Misdeed misdeeds[] = {
        call("GameWon", 3),
        call("UpdateTrack", "3"),
        call("UpdateTrack", 15),
        call("UpdateTrack", -1),
        call("EndPhotonGame", "Cars"),
        call("LoadRace", {}),
        create("Coins"),
        create("PhotonVehicles/../Coins"),
        [](PlayerId, PlayerId master) { return Car(master, 2); },
        [](PlayerId, PlayerId master) {
            return Destroy{{master, 1}};
        },
        [](PlayerId, PlayerId master) {
            return States{master, {{1, {0}}}};
        },
        [](PlayerId, PlayerId master) {
            return Call{master, {0, 1}, "Race", "UpdateTrack", 1};
        },
        [](PlayerId, PlayerId master) {
            return SetProperties{master, {{"car", 1}}};
        },
        [](PlayerId, PlayerId master) { return PlayerLeft{master}; },
        [](PlayerId, PlayerId) { return Hello{}; },
        [](PlayerId, PlayerId) { return JoinRoom{"\x1b[2J"}; },
    };
    const PlayerId master = Host("Ann", 4, kParty);
    Say(master, Car(master, 1));
    for (const Misdeed& misdeed : misdeeds) {
        SCOPED_TRACE(&misdeed - misdeeds);
        const PlayerId offender = Guest("Ann", kParty);
        inbox_.clear();
        Say(offender, misdeed(offender, master));
        ASSERT_THAT(std::exchange(expelled_, {}), ElementsAre(offender));
        EXPECT_EQ(inbox_[master].size(), 1u);
        EXPECT_EQ(Got<PlayerLeft>(master).size(), 1u);
    }
}

TEST_F(RoomsTest, FloodsHoardsAndSilenceAreBoundedButARaceIsNot) {
    const PlayerId racer = Host(""), flooder = Host(""), hoarder = Host(""), browser = Arrive();
    const PlayerId rude = rooms_.Admit(now_, 0), mute = rooms_.Admit(now_, 0);
    for (int i = 0; i < 3000; ++i) Say(flooder, States{flooder});
    for (std::uint32_t i = 0; i <= kMaxObjects; ++i) Say(hoarder, Car(hoarder, i));
    for (int i = 0; i < 100; ++i) Say(browser, JoinLobby{});
    Say(rude, JoinLobby{});
    for (int i = 0; i < 10000; ++i, now_ += 4ms) Say(racer, States{racer});
    rooms_.Sweep(now_);
    EXPECT_THAT(expelled_, ElementsAre(flooder, hoarder, browser, rude, mute));
}

}  // namespace
}  // namespace vandrell
