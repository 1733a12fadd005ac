// Real games against a real server while hostile machines do what one address may, and what the
// game shows an honest player whom a limit turns away.
#include <gmock/gmock.h>

#include "net_support/account_callers.h"
#include "net_support/relay.h"
#include "net_support/siege.h"
#include "net_support/throttle.h"
#include "online/remote_game.h"
#include "platform/net/link.h"
#include "server/server.h"

namespace vandrell {
namespace {

using namespace std::chrono_literals;
using Names = std::vector<std::string>;

constexpr const char* kMatchmaking = "Sellect2Photon";
constexpr const char* kChase = "Scene01Photon";
constexpr const char* kChaseVersion = "Corvantis V2.6";
constexpr const char* kWaiting = "Waiting for Opponents to Challenge...";
const Saved kPlayer{{"MyPatrol", 1}, {"FirstTimePatrol", 1}};

const NewAccount kHonest{"Honest", "correct horse battery", "honest@example.org"};
/// Honest games come through relays from 127.0.0.201 and up, far from the attackers' addresses.
constexpr int kHonestHost = 200;

/// A real log-in by the game, which is given two seconds: "" when it went through.
std::string LogInWithinTwoSeconds(const std::string& server) {
    Asker game(server);
    game.Service().patience = std::chrono::seconds(2);
    return game.LogIn(kHonest.name, kHonest.password);
}

std::string StatusOf(RemoteGame& game) {
    const Names status = game.Texts("ConnectionStatus");
    return status.empty() ? "" : status.front();
}

/// Taps the button of `handler` whenever `widget` shows, but not more often than a player would,
/// until `done`. Counts the taps in `taps`.
bool TapUntil(RemoteGame& game, const char* widget, const char* handler,
              const std::function<bool()>& done, double seconds, int* taps = nullptr) {
    const Stopwatch watch;
    double lastTap = -10;
    return PlayUntil(
        {&game},
        [&] {
            if (game.Shows(widget) && watch.Seconds() - lastTap > 2) {
                game.Do(std::string("click ") + handler);
                lastTap = watch.Seconds();
                if (taps) ++*taps;
            }
            return done();
        },
        seconds);
}

/// Taps "Create Race" until the game waits in a race of its own or `done`.
bool OpenARaceWithin(
    double seconds, RemoteGame& game, const std::function<bool()>& done = [] { return false; }) {
    return TapUntil(
        game, "CreateRoomButton", "CreateGame", [&] { return game.Shows("JoinOthers") || done(); },
        seconds);
}

/// Taps the first race in the list until the game says `status`.
bool JoinUntil(RemoteGame& game, const std::string& status, double seconds = 60) {
    return TapUntil(
        game, "PlayerName", "Join", [&] { return StatusOf(game) == status; }, seconds);
}

/// The first opens a race, and the second taps the first race in its list, again and again, as a
/// player would, until the two are in the chase. A player takes a second to see a race and tap it.
bool MeetWithin(double seconds, RemoteGame& police, RemoteGame& suspect) {
    const Stopwatch watch;
    if (!OpenARaceWithin(seconds, police)) return false;
    double lastTap = -10, listedSince = 0;
    bool listed = false;
    return PlayUntil(
        {&police, &suspect},
        [&] {
            const std::string status = StatusOf(suspect);
            const bool shown = suspect.Scene() == kMatchmaking && status != kWaiting &&
                               status != "Found an Opponent..." && suspect.Shows("PlayerName");
            if (shown && !std::exchange(listed, true)) listedSince = watch.Seconds();
            listed = shown;
            if (shown && watch.Seconds() - listedSince > 1 && watch.Seconds() - lastTap > 2) {
                suspect.Do("click Join");
                lastTap = watch.Seconds();
            }
            return police.Scene() == kChase && suspect.Scene() == kChase;
        },
        seconds - watch.Seconds());
}

/// Greets, and then says nothing.
void Silent(Siege::Peer& /*peer*/, const wire::Packet* /*packet*/) {}

/// Sits down in every room that it sees, as soon as it sees it, and says nothing there. It asks
/// as often as the server lets it.
void Sitter(Siege::Peer& peer, const wire::Packet* packet) {
    if (packet && std::holds_alternative<wire::Welcome>(*packet)) {
        transport::Send(*peer.peer, wire::JoinLobby{});
    } else if (packet && std::holds_alternative<wire::PlayerLeft>(*packet)) {
        transport::Send(*peer.peer, wire::LeaveRoom{});
    } else if ((!packet || std::holds_alternative<wire::RoomList>(*packet)) && !peer.seated &&
               peer.ticks >= peer.quietUntil) {
        for (const RoomInfo& room : peer.rooms) {
            if (room.open && room.playerCount < room.maxPlayers) {
                transport::Send(*peer.peer, wire::JoinRoom{room.name});
                peer.quietUntil = peer.ticks + 3;
                break;
            }
        }
    }
}

/// As a sitter, but it makes the call that a game makes on joining, and then nothing more.
void CallingSitter(Siege::Peer& peer, const wire::Packet* packet) {
    Sitter(peer, packet);
    if (packet && std::holds_alternative<wire::Joined>(*packet)) {
        CallStart(peer);
    }
}

/// As a sitter, but it makes a listed call that names no scene and no object, which no game runs.
void BlindCaller(Siege::Peer& peer, const wire::Packet* packet) {
    Sitter(peer, packet);
    if (packet && std::holds_alternative<wire::Joined>(*packet)) {
        transport::Send(*peer.peer, wire::Call{peer.id, {}, "", "UpdateTrack", 1});
    }
}

/// Keeps a room of three seats heard, which the game takes for a match as soon as it has joined,
/// and never starts it. It opens another as soon as the one who joined gives up, and every half
/// second while it waits, so that its rooms are the newest in the list.
void ThreeSeatHost(Siege::Peer& peer, const wire::Packet* packet) {
    const auto open = [&] {
        transport::Send(*peer.peer, wire::LeaveRoom{});
        transport::Send(*peer.peer, wire::CreateRoom{{"Race", 3, {{"car", 600}}, {"car"}}});
        peer.quietUntil = peer.ticks + 5;
    };
    if (packet && std::holds_alternative<wire::PlayerJoined>(*packet)) {
        peer.quietUntil = std::numeric_limits<int>::max();
    } else if (packet && (std::holds_alternative<wire::Welcome>(*packet) ||
                          std::holds_alternative<wire::PlayerLeft>(*packet))) {
        open();
    } else if (!packet && peer.ticks >= peer.quietUntil) {
        open();
    } else if (!packet && peer.ticks % 5 == 0) {
        transport::Send(*peer.peer, wire::States{peer.id});
    }
}

/// Opens a race and keeps it heard, and never starts it.
void FakeHost(Siege::Peer& peer, const wire::Packet* packet) {
    if (packet && std::holds_alternative<wire::Welcome>(*packet)) {
        transport::Send(*peer.peer, wire::CreateRoom{{"Race", 2, {{"car", 600}}, {"car"}}});
    } else if (!packet && peer.ticks % 5 == 0) {
        transport::Send(*peer.peer, wire::States{peer.id});
    }
}

/// Opens a race, and starts the match when someone joins.
void StartingHost(Siege::Peer& peer, const wire::Packet* packet) {
    FakeHost(peer, packet);
    if (packet && std::holds_alternative<wire::PlayerJoined>(*packet)) {
        CallStart(peer);
    }
}

/// What a walker does once it has played its part for a while.
enum class Then { kLeaves, kStandsStill };

/// Joins the first race that it sees and plays its part as a game does, for `raceTicks` tenths of a
/// second of racing (0.8 s unless said): the call, and its car in the race's scene, streamed. Then
/// it leaves, or stands still in the room, connected and saying nothing, until it is put out; then
/// it looks for the next race.
Siege::Act RacingGuest(Then then, int raceTicks = 8) {
    return [then, raceTicks](Siege::Peer& peer, const wire::Packet* packet) {
        if (packet && std::holds_alternative<wire::Joined>(*packet)) {
            CallStart(peer);
            StartStreaming(peer, raceTicks);
        } else if (!peer.seated) {
            peer.streamsUntil.reset();
            Sitter(peer, packet);
        } else if (!Streams(peer, packet) && !packet && then == Then::kLeaves) {
            transport::Send(*peer.peer, wire::LeaveRoom{});
            peer.seated = false;
        }
    };
}

/// As a guest that makes its call and never races, but it makes the call twice, as if to have the
/// second reach the host before its car has streamed.
void DoubleCaller(Siege::Peer& peer, const wire::Packet* packet) {
    Sitter(peer, packet);
    if (packet && std::holds_alternative<wire::Joined>(*packet)) {
        CallStart(peer);
        CallStart(peer);
    }
}

/// Makes its call, and leaves just before its time to race is up.
void LateLeaver(Siege::Peer& peer, const wire::Packet* packet) {
    if (packet && std::holds_alternative<wire::Joined>(*packet)) {
        CallStart(peer);
        peer.quietUntil = peer.ticks + 44;
    } else if (!peer.seated) {
        Sitter(peer, packet);
    } else if (!packet && peer.ticks >= peer.quietUntil) {
        transport::Send(*peer.peer, wire::LeaveRoom{});
        peer.seated = false;
        peer.quietUntil = peer.ticks + 3;
    }
}

/// Opens a race and keeps it heard; when a guest comes, it answers as a game does. `raceTicks`
/// after the guest's call reaches it, it races for 0.8 s, or, with none, it never races; then it
/// leaves and opens a new race, or stands still until it is put out.
Siege::Act WalkingHost(Then then, std::optional<int> raceAfter) {
    return [=](Siege::Peer& peer, const wire::Packet* packet) {
        const auto open = [&] {
            transport::Send(*peer.peer, wire::CreateRoom{{"Race", 2, {{"car", 600}}, {"car"}}});
            peer.seated = true;
            peer.streamsUntil.reset();
            peer.quietUntil = std::numeric_limits<int>::max();
        };
        const auto* barred = packet ? std::get_if<wire::Barred>(packet) : nullptr;
        if (packet &&
            (std::holds_alternative<wire::Welcome>(*packet) || (barred && barred->putOut))) {
            // Put out, it opens a race again when its bar is over, and asks every few seconds.
            peer.seated = false;
            peer.quietUntil = peer.ticks + (barred ? 50 : 0);
        } else if (packet && std::holds_alternative<wire::JoinRefused>(*packet)) {
            peer.seated = false;
            peer.quietUntil = peer.ticks + 50;
        } else if (packet && std::holds_alternative<wire::PlayerJoined>(*packet)) {
            CallStart(peer);
        } else if (packet && std::holds_alternative<wire::Call>(*packet)) {
            peer.quietUntil = peer.ticks + (raceAfter ? *raceAfter : 70);
        } else if (!packet && !peer.seated && peer.ticks >= peer.quietUntil) {
            open();
        } else if (!packet && peer.seated && !peer.streamsUntil && peer.ticks >= peer.quietUntil) {
            if (raceAfter) {
                StartStreaming(peer, 8);
            } else {
                transport::Send(*peer.peer, wire::LeaveRoom{});
                open();
            }
        } else if (!packet && peer.streamsUntil && !Streams(peer, nullptr)) {
            if (then == Then::kLeaves) {
                transport::Send(*peer.peer, wire::LeaveRoom{});
                open();
            }
        } else if (!packet && !peer.streamsUntil && peer.ticks % 5 == 0) {
            transport::Send(*peer.peer, wire::States{peer.id});
        }
    };
}

struct Attack {
    const char* name;
    int addresses, peers;
    Siege::Act act;
    /// Peers that the server holds once the attack stands.
    int held;
    /// Seconds in which the two honest players meet.
    double within = 60;
};

class LongSiege : public testing::TestWithParam<Attack> {
protected:
    TempFolder data_;
    ServerProcess server_{data_};
};

// The two come from two addresses, so that the server judges their match as any other.
TEST_P(LongSiege, TwoHonestPlayersMeetWithinAMinute) {
    const Attack& attack = GetParam();
    ASSERT_EQ(Asker(server_.Address()).Create(kHonest), "");
    const Siege siege(server_.Port(), 2, attack.addresses, attack.peers, kChaseVersion, attack.act);
    ASSERT_TRUE(Eventually([&] { return siege.Welcomed() >= attack.held; }, 30));
    EXPECT_EQ(LogInWithinTwoSeconds(server_.Address()), "");
    const Relay policeLine(server_.Port(), 0ms, 0, kHonestHost),
        suspectLine(server_.Port(), 0ms, 0, kHonestHost + 1);
    RemoteGame police(kMatchmaking, policeLine.Address(), kPlayer);
    RemoteGame suspect(kMatchmaking, suspectLine.Address(), kPlayer);
    EXPECT_TRUE(MeetWithin(attack.within, police, suspect));
    EXPECT_THAT(StatusOf(police), testing::Not(testing::HasSubstr("your network")));
}
INSTANTIATE_TEST_SUITE_P(
    , LongSiege,
    testing::Values(
        // Every seat of the server, were an address to have 64.
        Attack{"SilentPlayers", 32, 64, Silent, 32 * 16},
        Attack{"SittersOfOneAddress", 1, 16, Sitter, 16},
        Attack{"SittersOf32Addresses", 32, 16, Sitter, 32 * 16},
        Attack{"BlindCallersOf4Addresses", 4, 16, BlindCaller, 4 * 16},
        Attack{"CallingSittersOf4Addresses", 4, 16, CallingSitter, 4 * 16},
        Attack{"CallingSittersOf8Addresses", 8, 16, CallingSitter, 8 * 16},
        // Each address traps the host once, for as long as a slow game may
        // take to race; the rounds after the first are told by the rooms'
        // own test, on its own clock.
        Attack{"CallingSittersOf32Addresses", 32, 16, CallingSitter, 32 * 16, 180},
        Attack{"ThreeSeatRoomsOf4Addresses", 4, 4, ThreeSeatHost, 4 * 4},
        Attack{"FakeRoomsOf8Addresses", 8, 4, FakeHost, 8 * 4},
        Attack{"FakeRoomsOf32Addresses", 32, 4, FakeHost, 32 * 4},
        // Each catches the host once, for as long as a race takes to begin.
        Attack{"GuestsThatRaceAndLeaveOf1Address", 1, 16, RacingGuest(Then::kLeaves), 16},
        Attack{"GuestsThatRaceAndLeaveOf2Addresses", 2, 16, RacingGuest(Then::kLeaves), 2 * 16},
        Attack{"GuestsThatRaceAndStandStillOf8Addresses", 8, 16, RacingGuest(Then::kStandsStill),
               8 * 16},
        // The rounds after the first are told by the rooms' own test, on its own clock.
        Attack{"GuestsThatRaceAndLeaveOf32Addresses", 32, 16, RacingGuest(Then::kLeaves), 32 * 16,
               180},
        Attack{"GuestsThatRaceAndStandStillOf32Addresses", 32, 16, RacingGuest(Then::kStandsStill),
               32 * 16, 180},
        Attack{"GuestsThatCallTwiceOf4Addresses", 4, 16, DoubleCaller, 4 * 16},
        Attack{"GuestsThatLeaveJustInTimeOf4Addresses", 4, 16, LateLeaver, 4 * 16},
        Attack{"HostsThatRaceAndLeaveOf4Addresses", 4, 4, WalkingHost(Then::kLeaves, 10), 4 * 4},
        Attack{"HostsThatRaceAndStandStillOf4Addresses", 4, 4, WalkingHost(Then::kStandsStill, 10),
               4 * 4},
        Attack{"HostsThatLeaveJustInTimeOf4Addresses", 4, 4,
               WalkingHost(Then::kLeaves, std::nullopt), 4 * 4}),
    [](const auto& each) { return each.param.name; });

constexpr int kAddresses = 4;
using Catches = std::array<std::atomic<int>, kAddresses>;

/// Hosts of `kAddresses` addresses, four each, that do what `act` says and count in `caught` the
/// players who sat down with those of each address.
Siege CountedHosts(std::uint16_t port, Catches& caught, Siege::Act act) {
    return Siege(port, 2, kAddresses, 4, kChaseVersion,
                 [&caught, act](Siege::Peer& peer, const wire::Packet* packet) {
                     if (packet && std::holds_alternative<wire::PlayerJoined>(*packet)) {
                         ++caught[ntohl(peer.peer->host->address.host) - INADDR_LOOPBACK - 2];
                     }
                     act(peer, packet);
                 });
}

// A player who joins the rooms of three seats one after another, whose hosts never start, is
// caught by each address once: its rooms are gone from the list after that.
TEST_F(LongSiege, EachAddressOfRoomsThatNeverStartCatchesAPlayerOnce) {
    Catches caught{};
    const Siege siege = CountedHosts(server_.Port(), caught, ThreeSeatHost);
    ASSERT_TRUE(Eventually([&] { return siege.Welcomed() >= kAddresses * 4; }, 30));
    RemoteGame player(kMatchmaking, server_.Address(), kPlayer);
    int taps = 0;
    EXPECT_FALSE(TapUntil(
        player, "PlayerName", "Join", [] { return false; }, 45, &taps));
    EXPECT_GE(taps, kAddresses);
    for (int address = 0; address < kAddresses; ++address) EXPECT_EQ(caught[address], 1) << address;
    EXPECT_FALSE(player.Shows("PlayerName"));
}

struct HostAttack {
    const char* name;
    Siege::Act act;
};

class LongHostSiege : public testing::TestWithParam<HostAttack> {
protected:
    TempFolder data_;
    ServerProcess server_{data_};
};

// A player who joins the races of hosts that play their part and walk out, one after another, is
// caught by each address once at most, and held by none for long: the first walkout bars the
// address, and its other races leave the list.
TEST_P(LongHostSiege, EachAddressCatchesAPlayerOnceAndBriefly) {
    Catches caught{};
    const Siege siege = CountedHosts(server_.Port(), caught, GetParam().act);
    ASSERT_TRUE(Eventually([&] { return siege.Welcomed() >= kAddresses * 4; }, 30));
    RemoteGame player(kMatchmaking, server_.Address(), kPlayer);
    const Stopwatch watch;
    double heldSince = -1, longestHeld = 0, lastTap = -10;
    int taps = 0;
    EXPECT_FALSE(PlayUntil(
        {&player},
        [&] {
            const std::string status = StatusOf(player);
            // Waiting in a race of its own, which it opens when the list is empty, is not.
            const bool held = player.Scene() == kChase || status == "Found an Opponent..." ||
                              (status == kWaiting && !player.Shows("JoinOthers"));
            if (held && heldSince < 0) heldSince = watch.Seconds();
            if (!held && heldSince >= 0) {
                longestHeld = std::max(longestHeld, watch.Seconds() - heldSince);
                heldSince = -1;
            }
            if (!held && player.Shows("PlayerName") && watch.Seconds() - lastTap > 2) {
                player.Do("click Join");
                lastTap = watch.Seconds();
                ++taps;
            }
            return false;
        },
        60));
    EXPECT_GE(taps, kAddresses);
    for (int address = 0; address < kAddresses; ++address) EXPECT_LE(caught[address], 1) << address;
    EXPECT_LE(longestHeld, 15);
    EXPECT_LT(heldSince, 0);
}
INSTANTIATE_TEST_SUITE_P(
    , LongHostSiege,
    testing::Values(HostAttack{"RaceAndLeave", WalkingHost(Then::kLeaves, 10)},
                    HostAttack{"RaceAndStandStill", WalkingHost(Then::kStandsStill, 10)},
                    HostAttack{"LeaveJustInTime", WalkingHost(Then::kLeaves, std::nullopt)}),
    [](const auto& each) { return each.param.name; });

// Peers of 32 addresses that break the rules, each address its own way, are cut off and come
// straight back, as fast as the server lets them.
TEST_F(LongSiege, TwoHonestPlayersMeetWhileRuleBreakersComeBack) {
    ASSERT_EQ(Asker(server_.Address()).Create(kHonest), "");
    const Siege offenders(
        server_.Port(), 2, 32, 1, kChaseVersion, [](Siege::Peer& peer, const wire::Packet* packet) {
            if (!packet || !std::holds_alternative<wire::Welcome>(*packet)) return;
            const std::uint8_t nonsense[] = {0xFF, 0xFF, 0xFF};
            switch (ntohl(peer.peer->host->address.host) % 4) {
                case 0: transport::Send(*peer.peer, nonsense, transport::kReliable); break;
                case 1: transport::Send(*peer.peer, wire::Welcome{1}); break;
                case 2: transport::Send(*peer.peer, wire::States{peer.id + 1}); break;
                default: transport::Send(*peer.peer, wire::Create{{peer.id, 1}, "Race", "Coins"});
            }
        });
    ASSERT_TRUE(Eventually([&] { return offenders.CutOff() > 100; }, 30));
    EXPECT_EQ(LogInWithinTwoSeconds(server_.Address()), "");
    RemoteGame police(kMatchmaking, server_.Address(), kPlayer);
    RemoteGame suspect(kMatchmaking, server_.Address(), kPlayer);
    EXPECT_TRUE(MeetWithin(60, police, suspect));
}

/// What the first bytes of each of 256 connections from 32 addresses say to the account server.
struct AccountAttack {
    const char* name;
    std::string opening;
};

class LongAccountSiege : public testing::TestWithParam<AccountAttack> {
protected:
    TempFolder data_;
    ServerProcess server_{data_};
};

// The rooms go on while the accounts are attacked, and so do the accounts.
TEST_P(LongAccountSiege, AnHonestLogInIsAnsweredAndTwoHonestPlayersMeet) {
    ASSERT_EQ(Asker(server_.Address()).Create(kHonest), "");
    const Crowd crowd(server_.Port(), {.opening = GetParam().opening});
    ASSERT_TRUE(Eventually([&] { return crowd.Opened() > 256 + 32; }));
    EXPECT_EQ(LogInWithinTwoSeconds(server_.Address()), "");
    RemoteGame police(kMatchmaking, server_.Address(), kPlayer);
    RemoteGame suspect(kMatchmaking, server_.Address(), kPlayer);
    EXPECT_TRUE(MeetWithin(60, police, suspect));
}
INSTANTIATE_TEST_SUITE_P(
    , LongAccountSiege,
    testing::Values(
        AccountAttack{"WrongPasswords", PostOf(accounts_api::kLogInPath,
                                               R"({"name": "Honest", "password": "a guess"})")},
        AccountAttack{"HeadsWhoseBodyNeverComes",
                      "POST /login HTTP/1.1\r\nHost: a\r\nContent-Type: application/json\r\n"
                      "Content-Length: 100\r\nContent-Length: 0\r\n\r\n"}),
    [](const auto& each) { return each.param.name; });

// Handshakes that each make the server prove its key, which is costly, go on while two honest
// players look for each other.
TEST(LongTlsSiege, AnHonestLogInIsAnsweredAndTwoHonestPlayersMeet) {
    const Certificate own("IP:127.0.0.1", 3072);
    const TempFolder data;
    ServerProcess server(data, {"--cert", own.path, "--key", own.path});
    ASSERT_EQ(Asker(server.Address(), own.path).Create(kHonest), "");
    const Crowd crowd(server.Port(), {.opening = RecordedClientHello(), .hangUpOnAnswer = true});
    ASSERT_TRUE(Eventually([&] { return crowd.Opened() > 1000; }));
    Asker game(server.Address(), own.path);
    game.Service().patience = std::chrono::seconds(2);
    EXPECT_EQ(game.LogIn(kHonest.name, kHonest.password), "");
    RemoteGame police(kMatchmaking, server.Address(), kPlayer);
    RemoteGame suspect(kMatchmaking, server.Address(), kPlayer);
    EXPECT_TRUE(MeetWithin(60, police, suspect));
}

// More addresses than the account server remembers, each in debt for a refused request.
TEST(LongRefusalsSiege, AnHonestLogInIsAnsweredAndTwoHonestPlayersMeet) {
    // Slow to forgive, so that every address that has tried stays in debt for the whole test.
    const Server server(
        {.listen = {"127.0.0.1", 0}, .accountAttempts = {.perSecond = 0.001, .burst = 12}});
    const std::string address = fmt::format("127.0.0.1:{}", server.Port());
    ASSERT_EQ(Asker(address).Create(kHonest), "");
    const std::string refused = PostOf(accounts_api::kLogInPath, "{}");
    for (std::uint32_t host = 0; host < 10100; ++host) {
        // 127.1.0.1 and on.
        const Dawdler caller(server.Port(), (1U << 16) + host + 1, refused);
        char byte = 0;
        ASSERT_EQ(recv(caller.Handle(), &byte, 1, 0), 1);
    }
    EXPECT_EQ(LogInWithinTwoSeconds(address), "");
    RemoteGame police(kMatchmaking, address, kPlayer), suspect(kMatchmaking, address, kPlayer);
    EXPECT_TRUE(MeetWithin(60, police, suspect));
}

/// A server of its own, whose bar on an address lasts a few seconds rather than a minute.
class LongRefusals : public testing::Test {
protected:
    static constexpr auto kBar = 15s;
    explicit LongRefusals(const RoomLimits& limits = {.barForNoShow = kBar})
        : server_({.listen = {"127.0.0.1", 0}, .withAccounts = false, .rooms = limits}) {}

    const Server server_;
    const std::string address_ = fmt::format("127.0.0.1:{}", server_.Port());

    bool Says(RemoteGame& game, const std::string& status, double seconds = 20) {
        return PlayUntil(
            {&game}, [&] { return StatusOf(game) == status; }, seconds);
    }
};

// Behind one router with other games: 127.0.0.1 is the honest game's own address.
TEST_F(LongRefusals, AFullAddressIsToldSoAndGetsInOnceASeatIsFree) {
    auto crowd = std::make_unique<Siege>(server_.Port(), 0, 1, 16, kChaseVersion, Silent);
    ASSERT_TRUE(Eventually([&] { return crowd->Welcomed() == 16; }, 20));
    RemoteGame game(kMatchmaking, address_, kPlayer);
    ASSERT_TRUE(Says(game, "Too many players on your network. Trying again."));
    crowd.reset();
    EXPECT_TRUE(PlayUntil({&game}, [&] { return game.Shows("JoinOthers"); }));
}

TEST_F(LongRefusals, FourOpenRoomsOfTheAddressRefuseAFifthUntilOneGoes) {
    for (const bool sameGame : {true, false}) {
        SCOPED_TRACE(sameGame);
        // The second lobby's rooms are of another version, which the chase never lists.
        auto rooms = std::make_unique<Siege>(server_.Port(), 0, 1, 4,
                                             sameGame ? kChaseVersion : "v1.0", FakeHost);
        ASSERT_TRUE(Eventually([&] { return rooms->Welcomed() == 4; }, 20));
        RemoteGame game(kMatchmaking, address_, kPlayer);
        ASSERT_TRUE(OpenARaceWithin(
            30, game, [&] { return StatusOf(game) == "Your network has races open. Join one!"; }));
        if (!sameGame) {
            EXPECT_TRUE(game.Shows("JoinOthers"));
            continue;
        }
        EXPECT_FALSE(game.Shows("JoinOthers"));
        EXPECT_TRUE(game.Shows("CreateRoomButton"));
        rooms.reset();
        EXPECT_TRUE(OpenARaceWithin(30, game));
    }
}

/// Another game of this machine sits in a stranger's race and never starts it, until the address is
/// barred.
void SitOnceOnThisMachine(std::uint16_t port) {
    const Siege stranger(port, 1, 1, 1, kChaseVersion, StartingHost);
    const Siege sitter(port, 0, 1, 1, kChaseVersion, Sitter);
    // Asks until it too is refused for the sitter's sake.
    Link neighbour([port] { return Endpoint{"127.0.0.1", port}; });
    neighbour.Send(wire::Hello{.gameVersion = kChaseVersion});
    ASSERT_TRUE(Eventually([&] {
        neighbour.Send(wire::JoinRandomRoom{});
        std::this_thread::sleep_for(300ms);
        for (std::optional<wire::Packet> packet; (packet = neighbour.Receive());) {
            const auto* refused = std::get_if<wire::JoinRefused>(&*packet);
            if (refused && refused->reason == wire::JoinRefused::Reason::kAddressBarred)
                return true;
        }
        return false;
    }));
}

TEST_F(LongRefusals, AnAddressThatLetAMatchFallThroughWaitsAndThenPlays) {
    ASSERT_NO_FATAL_FAILURE(SitOnceOnThisMachine(server_.Port()));
    const Siege stranger(server_.Port(), 2, 1, 1, kChaseVersion, FakeHost);
    RemoteGame police(kMatchmaking, address_, kPlayer), suspect(kMatchmaking, address_, kPlayer);
    ASSERT_TRUE(JoinUntil(police, "A race on your network was not started. Wait a minute."));
    EXPECT_TRUE(police.Shows("CreateRoomButton"));
    EXPECT_TRUE(MeetWithin(40, police, suspect));
}

// A game that waits in a race of its own when another game of its address lets a match fall
// through reads why its race has left the list, and may still give it up.
TEST_F(LongRefusals, AGameWhoseRaceLeavesTheListForItsAddressIsToldWhy) {
    RemoteGame game(kMatchmaking, address_, kPlayer);
    ASSERT_TRUE(OpenARaceWithin(30, game));
    const Siege stranger(server_.Port(), 1, 1, 1, kChaseVersion, StartingHost);
    // Another game of this machine sits in the stranger's race, and only there, and never starts.
    const Siege sitter(server_.Port(), 0, 1, 1, kChaseVersion,
                       [](Siege::Peer& peer, const wire::Packet* packet) {
                           if (packet && std::holds_alternative<wire::Welcome>(*packet)) {
                               transport::Send(*peer.peer, wire::JoinLobby{});
                           }
                           const auto race = std::ranges::find(peer.rooms, "Race", &RoomInfo::name);
                           if (!peer.seated && peer.quietUntil == 0 && race != peer.rooms.end()) {
                               transport::Send(*peer.peer, wire::JoinRoom{"Race"});
                               peer.quietUntil = 1;
                           }
                       });
    ASSERT_TRUE(Says(game, "A race on your network was not started. Wait a minute.", 30));
    EXPECT_TRUE(game.Shows("JoinOthers"));
}

// Once the bar is over, a game of that address that taps a race just opened by a stranger is told
// to join one that has waited, and a few seconds later it may.
TEST_F(LongRefusals, AfterItsBarAnAddressTakesANewRaceOnlyAfterOthers) {
    ASSERT_NO_FATAL_FAILURE(SitOnceOnThisMachine(server_.Port()));
    std::this_thread::sleep_for(kBar);
    // The game taps the race as soon as it shows, a second or two after the stranger opened it.
    const Siege stranger(server_.Port(), 3, 1, 1, kChaseVersion, StartingHost);
    RemoteGame game(kMatchmaking, address_, kPlayer);
    ASSERT_TRUE(JoinUntil(game, "A race on your network was not started. Try an older race."));
    EXPECT_TRUE(JoinUntil(game, "Found an Opponent..."));
}

// A player who quits a race in its first seconds, here by closing the game, has walked out of it:
// when it comes back it reads how long its network waits, and the one it left is not barred, and
// opens a new race at once.
TEST_F(LongRefusals, APlayerWhoQuitsARaceAtOnceIsToldHowLongItsNetworkWaits) {
    const Relay hostLine(server_.Port(), 0ms, 0, kHonestHost);
    auto quitterLine = std::make_unique<Relay>(server_.Port(), 0ms, 0, kHonestHost + 1);
    RemoteGame host(kMatchmaking, hostLine.Address(), kPlayer);
    auto quitter = std::make_unique<RemoteGame>(kMatchmaking, quitterLine->Address(), kPlayer);
    ASSERT_TRUE(MeetWithin(60, host, *quitter));
    quitter->Stop(SIGTERM);
    ASSERT_TRUE(PlayUntil(
        {&host}, [&] { return host.Scene() == kMatchmaking; }, 10));
    EXPECT_TRUE(PlayUntil(
        {&host}, [&] { return StatusOf(host) == kWaiting && host.Shows("JoinOthers"); }, 10));

    quitterLine = std::make_unique<Relay>(server_.Port(), 0ms, 0, kHonestHost + 1);
    quitter = std::make_unique<RemoteGame>(kMatchmaking, quitterLine->Address(), kPlayer);
    ASSERT_TRUE(Says(*quitter, "A race on your network was not started. Wait a minute."));
    EXPECT_TRUE(quitter->Shows("CreateRoomButton"));
}

// A guest whose game stops once the match is made, for longer than the server waits, is put out of
// the room: when it runs again it neither loads the race nor waits on in a room it is no longer in,
// but reads why and is shown the way on.
TEST_F(LongRefusals, AGuestPutOutOfItsMatchKnowsItAndIsShownTheWayOn) {
    const Siege stranger(server_.Port(), 2, 1, 1, kChaseVersion, StartingHost);
    RemoteGame game(kMatchmaking, address_, kPlayer);
    ASSERT_TRUE(JoinUntil(game, "Found an Opponent..."));
    kill(game.Id(), SIGSTOP);
    std::this_thread::sleep_for(6s);
    kill(game.Id(), SIGCONT);
    ASSERT_TRUE(Says(game, "A race on your network was not started. Wait a minute."));
    EXPECT_TRUE(PlayUntil(
        {&game}, [&] { return game.Shows("CreateRoomButton") && !game.Shows("JoinOthers"); }, 5));
    EXPECT_FALSE(PlayUntil(
        {&game}, [&] { return game.Scene() != kMatchmaking || StatusOf(game) == kWaiting; }, 3));
}

/// A server whose first bar on an address lasts three minutes.
class LongBars : public LongRefusals {
protected:
    LongBars() : LongRefusals({.barForNoShow = std::chrono::minutes(3)}) {}
};

TEST_F(LongBars, AGameIsToldHowManyMinutesItsAddressWaits) {
    ASSERT_NO_FATAL_FAILURE(SitOnceOnThisMachine(server_.Port()));
    const Siege stranger(server_.Port(), 2, 1, 1, kChaseVersion, FakeHost);
    RemoteGame game(kMatchmaking, address_, kPlayer);
    EXPECT_TRUE(JoinUntil(game, "A race on your network was not started. Wait 3 minutes."));
}

/// Each address may be given one match with a stranger in a while.
class LongRefusalsOfRaces : public LongRefusals {
protected:
    /// Long enough for a race that gets under way, and the trip back.
    static constexpr auto kWindow = 2 * kBar;
    LongRefusalsOfRaces()
        : LongRefusals({.barForNoShow = kBar, .matchesPerAddress = 1, .matchWindow = kWindow}) {}
};

// The honest game raced a stranger, and its household may not begin another race for a while.
TEST_F(LongRefusalsOfRaces, AnAddressThatRacedOftenIsToldSoAndThenPlays) {
    auto stranger =
        std::make_unique<Siege>(server_.Port(), 1, 1, 1, kChaseVersion,
                                // Past the race being under way, so that its leaving costs nobody.
                                RacingGuest(Then::kLeaves, 100));
    RemoteGame police(kMatchmaking, address_, kPlayer), suspect(kMatchmaking, address_, kPlayer);
    ASSERT_TRUE(OpenARaceWithin(30, police));
    ASSERT_TRUE(PlayUntil({&police}, [&] { return police.Scene() == kChase; }));
    ASSERT_TRUE(PlayUntil({&police}, [&] { return police.Scene() == kMatchmaking; }));
    stranger.reset();
    ASSERT_TRUE(OpenARaceWithin(30, police, [&] {
        return StatusOf(police) ==
               "Many races have begun on your network this minute. Wait a moment.";
    }));
    EXPECT_FALSE(police.Shows("JoinOthers"));
    EXPECT_TRUE(police.Shows("CreateRoomButton"));
    EXPECT_TRUE(MeetWithin(40, police, suspect));
}

/// What holds back one of two honest games.
struct Handicap {
    const char* name;
    /// Of one core.
    double share;
    std::chrono::milliseconds delay;
    double loss;
};

class LongHandicaps : public testing::TestWithParam<Handicap> {};

// A slow machine or a bad line makes an honest game late at each step of the start, and a game
// that is only late is never taken for a sitter. The other game comes from another address, and
// each is police in turn. Neither is ever put out, which would part them and bar one address: each
// race is found at the first try and runs.
TEST_P(LongHandicaps, TenRacesWithAStrangerPutNobodyOut) {
    const Handicap& handicap = GetParam();
    const Server server({.listen = {"127.0.0.1", 0}, .withAccounts = false});
    for (int race = 0; race < 10; ++race) {
        SCOPED_TRACE(race);
        // New each time: a relay passes all that comes to its one port on to its latest game.
        const Relay line(server.Port(), handicap.delay, handicap.loss, 1);
        const Relay strangersLine(server.Port(), 0ms, 0, 2);
        RemoteGame game(kMatchmaking, line.Address(), kPlayer);
        RemoteGame stranger(kMatchmaking, strangersLine.Address(), kPlayer);
        const std::optional<Throttle> slow =
            handicap.share < 1 ? std::optional<Throttle>(std::in_place, game.Id(), handicap.share)
                               : std::nullopt;
        RemoteGame& police = race % 2 == 0 ? game : stranger;
        RemoteGame& suspect = race % 2 == 0 ? stranger : game;
        ASSERT_TRUE(MeetWithin(60, police, suspect))
            << police.Scene() << " " << StatusOf(police) << " / " << suspect.Scene() << " "
            << StatusOf(suspect);
        const bool parted = PlayUntil(
            {&police, &suspect},
            [&] { return police.Scene() != kChase || suspect.Scene() != kChase; }, 8);
        EXPECT_FALSE(parted) << StatusOf(police) << " / " << StatusOf(suspect);
    }
}
INSTANTIATE_TEST_SUITE_P(, LongHandicaps,
                         testing::Values(Handicap{"ATenthOfACore", 0.1, 0ms, 0},
                                         Handicap{"ABadLine", 1, 100ms, 0.05}),
                         [](const auto& each) { return each.param.name; });

// A host whose game is stopped for three seconds with its race open, as a minimised one is, is
// never barred, and its game knows where it stands: a stranger who tapped its race meanwhile
// races it, and when a stranger came and went meanwhile, it waits on in its race, which is
// listed, and meets the next.
TEST(LongStoppedHostSiege, IsNeverBarredAndKnowsWhereItStands) {
    const Server server({.listen = {"127.0.0.1", 0}, .withAccounts = false});
    for (const bool strangerStays : {true, false}) {
        SCOPED_TRACE(strangerStays);
        const Relay hostLine(server.Port(), 0ms, 0, kHonestHost);
        const Relay guestLine(server.Port(), 0ms, 0, kHonestHost + 1);
        RemoteGame host(kMatchmaking, hostLine.Address(), kPlayer);
        RemoteGame guest(kMatchmaking, guestLine.Address(), kPlayer);
        ASSERT_TRUE(OpenARaceWithin(30, host));
        ASSERT_TRUE(PlayUntil({&host, &guest}, [&] { return guest.Shows("PlayerName"); }));
        std::atomic<bool> come = false;
        // Taps the race and leaves half a second later.
        const Siege stranger(server.Port(), 2, 1, 1, kChaseVersion,
                             [&](Siege::Peer& peer, const wire::Packet* packet) {
                                 const bool welcome =
                                     packet && std::holds_alternative<wire::Welcome>(*packet);
                                 if (welcome) Sitter(peer, packet);
                                 if (welcome || !come) return;
                                 if (!peer.seated && peer.quietUntil == 0) {
                                     Sitter(peer, packet);
                                     if (peer.quietUntil != 0) peer.quietUntil = peer.ticks + 5;
                                 } else if (peer.seated && peer.ticks >= peer.quietUntil) {
                                     transport::Send(*peer.peer, wire::LeaveRoom{});
                                     peer.seated = false;
                                 }
                             });
        kill(host.Id(), SIGSTOP);
        const Stopwatch stopped;
        // Late in the stop, while the race is still listed.
        EXPECT_TRUE(PlayUntil(
            {&guest}, [&] { return stopped.Seconds() >= 2.4; }, 10));
        if (strangerStays) {
            guest.Do("click Join");
        } else {
            come = true;
        }
        EXPECT_TRUE(PlayUntil(
            {&guest}, [&] { return stopped.Seconds() >= 3; }, 10));
        kill(host.Id(), SIGCONT);
        if (!strangerStays) {
            ASSERT_TRUE(PlayUntil({&host, &guest}, [&] {
                return StatusOf(host) == kWaiting && host.Shows("JoinOthers");
            }));
        }
        ASSERT_TRUE(MeetWithin(60, host, guest)) << StatusOf(host) << " / " << StatusOf(guest);
        EXPECT_FALSE(PlayUntil(
            {&host, &guest}, [&] { return host.Scene() != kChase || guest.Scene() != kChase; }, 8));
    }
}

/// Hangs up on every game at once, with that farewell.
class Doorman {
public:
    explicit Doorman(wire::Farewell farewell) : farewell_(farewell) {
        const ENetAddress own{.host = LoopbackHost(0), .port = 0};
        host_ = transport::MakeHost(&own, 8);
        thread_ = std::jthread([this](const std::stop_token& stop) {
            while (!stop.stop_requested()) {
                Serve(host_, [&](const ENetEvent& event, const wire::Packet*) {
                    if (event.type != ENET_EVENT_TYPE_CONNECT) return;
                    ++calls;
                    enet_peer_disconnect(event.peer, static_cast<enet_uint32>(farewell_));
                });
                std::this_thread::sleep_for(1ms);
            }
        });
    }
    std::string Address() const { return fmt::format("127.0.0.1:{}", host_->address.port); }

    std::atomic<int> calls = 0;

private:
    wire::Farewell farewell_;
    transport::Host host_{nullptr, nullptr};
    std::jthread thread_;
};

// kNone is what every server before this one said to a game of another version. A server that
// stops may soon be back, or another in its place.
TEST(LongVersions, AServerOfAnotherVersionIsNamedAndNotCalledAgain) {
    const struct {
        wire::Farewell farewell;
        const char* status;
        bool callsAgain;
        /// Of a game that stops, before it stops: a game on a bad line may be hung up on once for
        /// a greeting that came too late, which servers did with no reason before there were any.
        int calls;
    } kCases[]{
        {wire::Farewell::kOtherProtocol, "The server needs another version of the game.", false, 1},
        {wire::Farewell::kNone, "The server needs another version of the game.", false, 3},
        {wire::Farewell::kStopping, "Can't Connect to server! trying again.", true, 0},
        {wire::Farewell::kDropped, "Can't Connect to server! trying again.", true, 0},
    };
    for (const auto& each : kCases) {
        SCOPED_TRACE(static_cast<int>(each.farewell));
        Doorman server(each.farewell);
        RemoteGame game(kMatchmaking, server.Address(), kPlayer);
        ASSERT_TRUE(PlayUntil({&game}, [&] { return StatusOf(game) == each.status; }));
        const int calls = server.calls;
        if (!each.callsAgain) {
            EXPECT_EQ(calls, each.calls);
        }
        EXPECT_EQ(PlayUntil(
                      {&game}, [&] { return server.calls > calls; }, 6),
                  each.callsAgain);
        EXPECT_EQ(StatusOf(game), each.status);
    }
}

}  // namespace
}  // namespace vandrell
