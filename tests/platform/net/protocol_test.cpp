/*
 * Sends packets through Encode and Decode and parses endpoint text, checking what is accepted and
 * what is refused. Encode writes even values outside the limits, so the tests can build bad
 * messages with it and leave the refusal to Decode.
 */
#include "platform/net/protocol.h"

#include <gtest/gtest.h>

#include <cmath>

#include "net_support/sample_packets.h"
#include "platform/net/server_finder.h"

namespace vandrell::wire {
namespace {

TEST(Protocol, EveryPacketSurvivesTheTripButNoShorterOrLongerOne) {
    const std::vector<Packet> samples = SamplePackets();
    // Holds the sample list to one entry per kind in the variant, so a kind added without a sample
    // fails here.
    ASSERT_EQ(samples.size(), std::variant_size_v<Packet>);
    for (const Packet& packet : samples) {
        SCOPED_TRACE(packet.index());
        Bytes bytes = Encode(packet);
        const auto decoded = Decode(bytes);
        ASSERT_TRUE(decoded);
        // Compares encoded bytes, so the packets themselves need no equality operator.
        EXPECT_EQ(Encode(*decoded), bytes);
        // Tries every cut, from no bytes at all to one byte short.
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            EXPECT_FALSE(Decode(std::span(bytes).first(size)));
        }
        bytes.push_back(0);
        EXPECT_FALSE(Decode(bytes));
    }
}

TEST(Protocol, RefusesValuesOutOfBounds) {
    const auto state = [](NetValue value) { return States{1, {{1, {value}}}}; };
    const std::pair<const char*, Packet> cases[] = {
        {"not a number", state(Vec3(0, NAN, 0))},
        {"infinite", state(Vec3(INFINITY, 0, 0))},
        {"far away", Create{.position = {0, 0, -1e300}}},
        {"no rotation", state(Quat(0, 0, 0, 0))},
        {"rotation not a number", state(Quat(NAN, 0, 0, 1))},
        {"long state", States{1, {{1, NetState(kMaxStateValues + 1)}}}},
        {"long name", JoinRoom{std::string(kMaxNameBytes + 1, 'a')}},
        {"line break", JoinRoom{"a\nb"}},
        {"broken UTF-8", JoinRoom{"a\xc3"}},
        {"overlong UTF-8", JoinRoom{"\xc0\xaf"}},
        {"room for nobody", CreateRoom{{.maxPlayers = 0}}},
        {"room for a crowd", CreateRoom{{.maxPlayers = 200}}},
        {"properties", SetProperties{1, {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1}}}},
    };
    for (const auto& [what, packet] : cases) EXPECT_FALSE(Decode(Encode(packet))) << what;
    // Kinds are numbered from 0, so the variant's size is the first number that names none.
    EXPECT_FALSE(Decode(Bytes{std::variant_size_v<Packet>}));
}

TEST(Protocol, ALongNameIsCutBetweenLetters) {
    // In UTF-8 "ë" takes two bytes, making "Zoë" four long; a limit of 3 would split it, so the
    // whole letter goes.
    EXPECT_EQ(CleanStart("Zoë", 3), "Zo");
    EXPECT_EQ(CleanStart("Zoë", 4), "Zoë");
}

TEST(Endpoint, OnlyNumbersOnThisMachineCountAsLoopback) {
    EXPECT_EQ(Endpoint::Parse("localhost:80")->ToString(), "127.0.0.1:80");
    EXPECT_EQ(Endpoint::Parse("example.org")->port, kDefaultServerPort);
    EXPECT_TRUE(Endpoint::Parse("127.8.0.1")->IsLoopback());
    // The first begins like a loopback address but is a host name.
    for (const char* far : {"127.0.0.1.example.org", "0.0.0.0", "192.0.2.1"}) {
        EXPECT_FALSE(Endpoint::Parse(far)->IsLoopback()) << far;
    }
    for (const char* bad : {"", ":80", "a:", "a:70000", "a:80x", "a/b:80"}) {
        EXPECT_FALSE(Endpoint::Parse(bad)) << bad;
    }
}

}  // namespace
}  // namespace vandrell::wire
