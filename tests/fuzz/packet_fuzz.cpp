// Feeds damaged packets to the decoder and, behind it, to the rooms. Run it under the sanitizers:
//
//     packet_fuzz [INPUTS [SEED]]
#include <fmt/core.h>

#include <array>
#include <cstdlib>

#include "net_support/sample_packets.h"
#include "platform/base/random.h"
#include "server/rooms.h"

namespace vandrell {
namespace {

void Require(bool holds, const char* what) {
    if (holds) return;
    fmt::print(stderr, "packet_fuzz: {}\n", what);
    std::abort();
}

std::size_t Below(Random& chance, std::size_t limit) {
    return chance.Int(0, static_cast<int>(limit));
}

void Damage(wire::Bytes& bytes, Random& chance) {
    // Lengths at their limits, and the top bytes of infinities and NaNs.
    constexpr std::array<std::uint8_t, 10> kAwkward{0, 1, 2, 4, 32, 33, 0x7f, 0x80, 0xf0, 0xff};
    const auto any = static_cast<std::uint8_t>(chance.Int(0, 256));
    if (bytes.empty()) return bytes.push_back(any);
    const auto at = bytes.begin() + Below(chance, bytes.size());
    switch (chance.Int(0, 7)) {
        case 0: *at ^= 1 << chance.Int(0, 8); break;
        case 1: *at = any; break;
        case 2: *at = kAwkward[Below(chance, kAwkward.size())]; break;
        case 3: bytes.erase(at); break;
        case 4: bytes.erase(at, bytes.end()); break;
        case 5: bytes.insert(at, chance.Int(1, 40), any); break;
        case 6: bytes[0] = any % std::variant_size_v<wire::Packet>; break;
    }
}

/// A handful of players on one server. Whoever is dropped comes straight back.
class Fuzzer final : Rooms::Outbox {
public:
    explicit Fuzzer(std::uint64_t seed) : chance_(seed) {}

    void TryOne() {
        now_ += std::chrono::milliseconds(20);
        Seat& seat = seats_[Below(chance_, seats_.size())];
        if (seat.id == 0) Sit(seat);
        wire::Bytes bytes = wire::Encode(seat.samples[Below(chance_, seat.samples.size())]);
        for (int hits = chance_.Int(0, 4); hits > 0; --hits) Damage(bytes, chance_);

        // A copy of the exact size, so that the sanitizer sees a read past the end.
        const wire::Bytes input(bytes.begin(), bytes.end());
        if (const auto packet = wire::Decode(input)) {
            ++accepted;
            const wire::Bytes again = wire::Encode(*packet);
            Require(again.size() == input.size() && wire::Decode(again), "unstable round trip");
        } else if (chance_.Int(0, 16) > 0) {
            return;  // Spared most of the time, so that players last long enough to meet.
        }
        rooms_.Receive(seat.id, input, now_);
        if (chance_.Int(0, 64) == 0) rooms_.Sweep(now_);
    }

    long accepted = 0;
    long sent = 0;

private:
    struct Seat {
        PlayerId id = 0;
        std::vector<wire::Packet> samples;
    };

    void Sit(Seat& seat) {
        seat.id = rooms_.Admit(now_, static_cast<Rooms::Origin>(&seat - seats_.data()));
        seat.samples = SamplePackets(seat.id);
        rooms_.Receive(seat.id, wire::Encode(seat.samples.front()), now_);
        rooms_.Receive(seat.id, wire::Encode(wire::JoinRandomRoom{}), now_);
    }
    void Send(PlayerId, std::span<const std::uint8_t> bytes, bool) override {
        ++sent;
        Require(wire::Decode(bytes).has_value(), "the server sent what a game would refuse");
    }
    void Expel(PlayerId player, std::string_view) override {
        for (Seat& seat : seats_) {
            if (seat.id == player) seat.id = 0;
        }
    }
    void Dismiss(PlayerId player, wire::Farewell) override { Expel(player, {}); }

    Random chance_;
    Rooms rooms_{*this, {}};
    Rooms::Time now_;
    std::array<Seat, 6> seats_;
};

}  // namespace
}  // namespace vandrell

int main(int argc, char** argv) {
    const long inputs = argc > 1 ? std::atol(argv[1]) : 1'000'000;
    vandrell::Fuzzer fuzzer(argc > 2 ? std::atol(argv[2]) : 1);
    for (long i = 0; i < inputs; ++i) fuzzer.TryOne();
    fmt::print("{} inputs: {} decoded, {} packets sent in answer\n", inputs, fuzzer.accepted,
               fuzzer.sent);
}
