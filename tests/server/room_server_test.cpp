// The room server on a real socket, under the cheap attacks that a game cannot help against.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <regex>
#include <thread>

#include "net_support/real_time.h"
#include "net_support/siege.h"
#include "platform/base/log.h"
#include "platform/net/link.h"
#include "platform/net/transport.h"
#include "server/server.h"
#include "server/warning_digest.h"

namespace vandrell {
namespace {

using namespace std::chrono_literals;

/// A plain UDP socket on a loopback address of its own choosing.
class RawSocket {
public:
    explicit RawSocket(in_addr_t host) : handle_(socket(AF_INET, SOCK_DGRAM, 0)) {
        const sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {host}};
        if (handle_ < 0 ||
            bind(handle_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            throw std::runtime_error("cannot bind a loopback socket");
        }
    }
    ~RawSocket() { close(handle_); }
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;

    void SendTo(std::uint16_t port, const void* bytes, std::size_t length) const {
        const sockaddr_in to{
            .sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {LoopbackHost(0)}};
        sendto(handle_, bytes, length, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }

private:
    int handle_;
};

/// The first datagram of an ENet handshake, which a flood never follows up.
struct [[gnu::packed]] ConnectRequest {
    explicit ConnectRequest(enet_uint32 connectId) {
        header.peerID =
            htons(int{ENET_PROTOCOL_MAXIMUM_PEER_ID} | int{ENET_PROTOCOL_HEADER_FLAG_SENT_TIME});
        connect.header = {.command = int{ENET_PROTOCOL_COMMAND_CONNECT} |
                                     int{ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE},
                          .channelID = 0xFF,
                          .reliableSequenceNumber = htons(1)};
        connect.incomingSessionID = connect.outgoingSessionID = 0xFF;
        connect.mtu = htonl(ENET_HOST_DEFAULT_MTU);
        connect.windowSize = htonl(ENET_PROTOCOL_MAXIMUM_WINDOW_SIZE);
        connect.channelCount = htonl(transport::kChannelCount);
        connect.packetThrottleInterval = htonl(ENET_PEER_PACKET_THROTTLE_INTERVAL);
        connect.packetThrottleAcceleration = htonl(ENET_PEER_PACKET_THROTTLE_ACCELERATION);
        connect.packetThrottleDeceleration = htonl(ENET_PEER_PACKET_THROTTLE_DECELERATION);
        connect.connectID = htonl(connectId);
    }
    ENetProtocolHeader header{};
    ENetProtocolConnect connect{};
};
static_assert(sizeof(ConnectRequest) == 52);

/// Warning lines in the log, and how many drops they tell of.
std::pair<int, int> CountWarnings(log::Recorder& log) {
    int lines = 0, counted = 0;
    const std::regex summary(R"(the last of (\d+) like it[^;]*(; and (\d+) of)?)");
    for (const log::Line& line : log.Take()) {
        if (line.level != log::Level::Warning) continue;
        ++lines;
        std::smatch match;
        if (!std::regex_search(line.text, match, summary)) {
            ++counted;
        } else {
            counted += std::stoi(match[1]) + (match[3].matched ? std::stoi(match[3]) : 0);
        }
    }
    return {lines, counted};
}

class RoomServerAbuse : public testing::Test {
protected:
    /// As the game tries: one two-second attempt after another, until it is welcomed.
    bool GameGetsIn(double seconds) {
        const Stopwatch watch;
        bool welcomed = false;
        while (!welcomed && watch.Seconds() < seconds) {
            Link link([port = server_.Port()] { return Endpoint{"127.0.0.1", port}; });
            link.Send(wire::Hello{});
            const bool ended = !Eventually(
                [&] {
                    const std::optional<wire::Packet> packet = link.Receive();
                    welcomed = packet && std::holds_alternative<wire::Welcome>(*packet);
                    return welcomed || (!packet && link.HasEnded());
                },
                seconds);
            if (ended) break;
        }
        return welcomed && watch.Seconds() < seconds;
    }

    /// `peers` that call the server from a loopback address of their own, as from one machine.
    transport::Host Callers(int number, int peers) {
        const ENetAddress own{.host = LoopbackHost(number), .port = 0};
        transport::Host host = transport::MakeHost(&own, peers);
        for (int i = 0; i < peers; ++i) Call(host);
        return host;
    }
    void Call(const transport::Host& host) {
        const ENetAddress server = *transport::Resolve({"127.0.0.1", server_.Port()});
        enet_host_connect(host.get(), &server, transport::kChannelCount, 0);
    }

    const Server server_{{.listen = {"127.0.0.1", 0}, .withAccounts = false}};
};

// 2,500 bare requests, more than the server has seats, from 64 sockets in a fraction of a second.
TEST_F(RoomServerAbuse, AConnectFloodShutsGamesOutOnlyForAMoment) {
    for (const int addresses : {1, 64}) {
        SCOPED_TRACE(addresses);
        std::vector<std::unique_ptr<RawSocket>> sockets;
        for (int i = 0; i < 64; ++i) {
            sockets.push_back(std::make_unique<RawSocket>(LoopbackHost(1 + i % addresses)));
        }
        for (enet_uint32 id = 1; id <= 2500; ++id) {
            const ConnectRequest request(id + 10000 * addresses);
            sockets[id % sockets.size()]->SendTo(server_.Port(), &request, sizeof request);
        }
        EXPECT_TRUE(GameGetsIn(8));
    }
}

// One machine opens room after room and leaves them waiting, for others to join and be stuck in.
TEST_F(RoomServerAbuse, FakeRoomsFromOneMachineAreFewAndLeaveTheList) {
    const transport::Host fakes = Callers(1, 20);
    int opened = 0, refused = 0, turnedAway = 0;
    const auto fake = [&](const ENetEvent& event, const wire::Packet* packet) {
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
            transport::Send(*event.peer, wire::Hello{.gameVersion = "v"});
        } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
            turnedAway += event.data == static_cast<enet_uint32>(wire::Farewell::kAddressFull);
        } else if (packet && std::holds_alternative<wire::Welcome>(*packet)) {
            transport::Send(*event.peer, wire::CreateRoom{{"Fake"}});
        } else if (packet) {
            opened += std::holds_alternative<wire::Joined>(*packet);
            refused += std::holds_alternative<wire::JoinRefused>(*packet);
        }
    };
    ASSERT_TRUE(Eventually([&] {
        Serve(fakes, fake);
        return opened + refused + turnedAway == 20;
    }));
    EXPECT_EQ(opened, 4);
    EXPECT_EQ(turnedAway, 4);

    Link looker([port = server_.Port()] { return Endpoint{"127.0.0.1", port}; });
    looker.Send(wire::Hello{.gameVersion = "v"});
    looker.Send(wire::JoinLobby{});
    std::vector<std::size_t> listed;
    EXPECT_TRUE(Eventually(
        [&] {
            Serve(fakes, fake);
            const std::optional<wire::Packet> packet = looker.Receive();
            const auto* list = packet ? std::get_if<wire::RoomList>(&*packet) : nullptr;
            if (list) listed.push_back(list->rooms.size());
            return !listed.empty() && listed.back() == 0;
        },
        10));
    EXPECT_EQ(listed.at(0), 4u);
}

// A peer that is thrown out and comes straight back, over and over, must not fill the disk.
TEST_F(RoomServerAbuse, ExpelledPeersAreSummedUpInTheLog) {
    constexpr int kPeers = 20;
    constexpr double kSeconds = 3;
    log::Recorder log;
    std::vector<transport::Host> hosts;
    for (int i = 0; i < kPeers; ++i) hosts.push_back(Callers(1 + i, 1));
    int expelled = 0;
    const std::uint8_t nonsense[] = {0xFF, 0xFF, 0xFF};
    for (const Stopwatch watch; watch.Seconds() < kSeconds;) {
        for (const transport::Host& host : hosts) {
            Serve(host, [&](const ENetEvent& event, const wire::Packet*) {
                if (event.type == ENET_EVENT_TYPE_CONNECT) {
                    transport::Send(*event.peer, nonsense, transport::kReliable);
                } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                    ++expelled;
                    Call(host);
                }
            });
        }
        std::this_thread::sleep_for(1ms);
    }
    std::this_thread::sleep_for(1500ms);

    const auto [lines, counted] = CountWarnings(log);
    ASSERT_GT(expelled, 20 * kPeers);
    EXPECT_LE(lines, kSeconds + 3);
    EXPECT_GE(counted, expelled);
}

// Each of a dozen addresses breaks a rule of its own, is dropped, and comes back to do it again.
TEST_F(RoomServerAbuse, TwelveKindsOfOffenceAtOnceStillWriteAFewLines) {
    using Misdeed = std::function<void(ENetPeer & peer, PlayerId me)>;
    const auto say = [](wire::Packet packet) -> Misdeed {
        return [=](ENetPeer& peer, PlayerId) { transport::Send(peer, packet); };
    };
    const auto as = [](auto make) -> Misdeed {
        return [=](ENetPeer& peer, PlayerId me) { transport::Send(peer, make(me)); };
    };
    const std::vector<Misdeed> misdeeds{
        [](ENetPeer& peer, PlayerId) {
            const std::uint8_t nonsense[] = {0xFF, 0xFF, 0xFF};
            transport::Send(peer, nonsense, transport::kReliable);
        },
        say(wire::Hello{}),
        say(wire::Welcome{1}),
        as([](PlayerId me) {
            return wire::Create{{me + 1, 1}, "Race", "PhotonVehicles/Car"};
        }),
        as([](PlayerId me) {
            return wire::Create{{me, 1}, "Race", "Coins"};
        }),
        as([](PlayerId me) {
            return wire::Destroy{{me + 1, 1}};
        }),
        as([](PlayerId me) {
            return wire::Call{me + 1, {0, 1}, "Race", "LoadRace", {}};
        }),
        as([](PlayerId me) {
            return wire::Call{me, {0, 1}, "Race", "GameWon", 3};
        }),
        as([](PlayerId me) {
            return wire::Call{me, {0, 1}, "Race", "UpdateTrack", "3"};
        }),
        as([](PlayerId me) { return wire::States{me + 1}; }),
        [](ENetPeer& peer, PlayerId) {
            for (int i = 0; i < 60; ++i) transport::Send(peer, wire::JoinLobby{});
        },
        [](ENetPeer& peer, PlayerId) {
            for (int i = 0; i < 2100; ++i) transport::Send(peer, wire::LeaveLobby{});
        },
    };
    log::Recorder log;
    constexpr int kAddresses = 24;
    {
        const Siege offenders(server_.Port(), 1, kAddresses, 1, "v",
                              [&](Siege::Peer& peer, const wire::Packet* packet) {
                                  if (!packet || !std::holds_alternative<wire::Welcome>(*packet))
                                      return;
                                  const auto address = ntohl(peer.peer->host->address.host);
                                  misdeeds[(address - INADDR_LOOPBACK) % misdeeds.size()](
                                      *peer.peer, peer.id);
                              });
        std::this_thread::sleep_for(5s);
        ASSERT_GT(offenders.CutOff(), 100);
    }
    std::this_thread::sleep_for(1500ms);
    const auto [lines, counted] = CountWarnings(log);
    EXPECT_LE(lines, 6);
    EXPECT_GE(counted, 100);
}

// An attacker who knows how the log paces itself breaks the rules a second at a time, every five
// seconds, a hundred times in each of those seconds. The log slows down over the whole attack as it
// does for one that never stops, and what it held back is told when the server stops. On the
// test's own clock, ten times a millisecond ticks, so that the machine's load plays no part.
TEST(WarningDigest, OffencesInWavesSlowTheLogDownToo) {
    using namespace std::chrono_literals;
    constexpr auto kPeriod = 5s, kWave = 1s, kHalf = 20s;
    log::Recorder log;
    WarningDigest digest;
    const WarningDigest::Time start = WarningDigest::Time{} + 1h;
    std::pair<int, int> firstHalf;
    int warned = 0;
    for (auto t = 0ms; t < 2 * kHalf - kPeriod + kWave; t += 10ms) {
        if (t % kPeriod < kWave) {
            digest.Warn("a malformed packet", fmt::format("Dropped player {}", ++warned),
                        start + t);
        }
        // As often as the server sweeps.
        if (t % 200ms == 0ms) digest.Flush(start + t);
        if (t == kHalf) firstHalf = CountWarnings(log);
    }
    digest.Flush(start + 2 * kHalf, true);
    const std::pair<int, int> secondHalf = CountWarnings(log);
    // A line for each wave, and its summary, were it not to slow down.
    EXPECT_LE(secondHalf.first, 2);
    EXPECT_EQ(firstHalf.second + secondHalf.second, warned);
}

// An old game cannot read a new packet, but every game reads the number of the disconnect.
// A game whose greeting a bad line held up is told that it was dropped, not that it is of another
// version, and so it tries again.
TEST_F(RoomServerAbuse, APeerThatDoesNotGreetInTimeIsToldItWasDropped) {
    const transport::Host late = Callers(1, 1);
    std::optional<enet_uint32> farewell;
    ASSERT_TRUE(Eventually([&] {
        Serve(late, [&](const ENetEvent& event, const wire::Packet*) {
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) farewell = event.data;
        });
        return farewell.has_value();
    }));
    EXPECT_EQ(*farewell, static_cast<enet_uint32>(wire::Farewell::kDropped));
}

// While a game only listens, the server's pings may be all that it has to acknowledge, and on a bad
// line those acknowledgements can all be lost for seconds while everything else that the game sends
// comes. The server gives a player up only when nothing at all has come from it.
TEST_F(RoomServerAbuse, APlayerThatIsHeardIsKeptThoughItAcknowledgesNothing) {
    const transport::Host game = Callers(1, 1);
    ENetPeer* server = nullptr;
    ASSERT_TRUE(Eventually([&] {
        Serve(game, [&](const ENetEvent& event, const wire::Packet*) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) server = event.peer;
        });
        return server != nullptr;
    }));
    transport::Send(*server, wire::Hello{});
    // From here on the game only sends, and reads nothing: it acknowledges nothing either.
    const auto until = transport::Clock::now() + transport::kSilence + 3s;
    while (transport::Clock::now() < until) {
        transport::Send(*server, wire::LeaveLobby{});
        enet_host_flush(game.get());
        std::this_thread::sleep_for(200ms);
    }
    bool welcomed = false, dropped = false;
    const auto read = [&] {
        Serve(game, [&](const ENetEvent& event, const wire::Packet* packet) {
            welcomed |= packet && std::holds_alternative<wire::Welcome>(*packet);
            dropped |= event.type == ENET_EVENT_TYPE_DISCONNECT;
        });
        return false;
    };
    (void)Eventually(read, 1);
    EXPECT_TRUE(welcomed);
    EXPECT_FALSE(dropped);
}

TEST_F(RoomServerAbuse, AGameOfAnotherProtocolIsToldWhyItIsTurnedAway) {
    const transport::Host old = Callers(1, 1);
    std::optional<enet_uint32> farewell;
    ASSERT_TRUE(Eventually([&] {
        Serve(old, [&](const ENetEvent& event, const wire::Packet*) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                transport::Send(*event.peer, wire::Hello{.protocol = wire::kProtocolVersion - 1});
            } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                farewell = event.data;
            }
        });
        return farewell.has_value();
    }));
    EXPECT_EQ(*farewell, static_cast<enet_uint32>(wire::Farewell::kOtherProtocol));
}

// What another player's list shows is what a list line can show: no controls, nothing invisible,
// nothing that turns the text around.
TEST_F(RoomServerAbuse, NamesThatHideOrReverseTextBecomeStockNames) {
    const std::string reversing = "\u202Eexe.gnp", hidden = "An\u200Bn";
    Link host([port = server_.Port()] { return Endpoint{"127.0.0.1", port}; });
    host.Send(wire::Hello{.gameVersion = "v", .playerName = reversing});
    host.Send(wire::CreateRoom{{reversing}});
    host.Send(wire::CreateRoom{{hidden}});
    Link guest([port = server_.Port()] { return Endpoint{"127.0.0.1", port}; });
    guest.Send(wire::Hello{.gameVersion = "v", .playerName = "Bob"});
    guest.Send(wire::JoinLobby{});
    std::optional<wire::Joined> joined;
    ASSERT_TRUE(Eventually([&] {
        const std::optional<wire::Packet> packet = guest.Receive();
        const auto* list = packet ? std::get_if<wire::RoomList>(&*packet) : nullptr;
        if (list && list->rooms.size() == 1) guest.Send(wire::JoinRoom{list->rooms[0].name});
        if (const auto* each = packet ? std::get_if<wire::Joined>(&*packet) : nullptr)
            joined = *each;
        return joined.has_value();
    }));
    EXPECT_EQ(joined->room.name, "Racer 1");
    EXPECT_EQ(joined->players.at(0).name, "");
    EXPECT_EQ(joined->players.at(1).name, "Bob");
}

TEST(WarningDigest, WhatIsHeldBackIsCountedAndNotLostWhenTheServerStops) {
    log::Recorder log;
    WarningDigest digest;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) digest.Warn("kind", fmt::format("drop {}", i), start + i * 10ms);
    digest.Flush(start + 100ms);
    digest.Flush(start + 200ms, true);
    std::vector<std::string> warnings;
    for (const log::Line& line : log.Take()) warnings.push_back(line.text);
    EXPECT_THAT(warnings, testing::ElementsAre(
                              "drop 0", testing::StartsWith("drop 4 (the last of 4 like it")));
}

}  // namespace
}  // namespace vandrell
