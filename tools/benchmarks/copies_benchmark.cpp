// Memory over the other player's cars coming and going in a race, as a hostile or faulty server may
// relay a few hundred a second. The benchmark is the server: it seats the game in a room with a
// second player and makes that player's car, and then a roadblock of its, again and again, while
// the first tutorial holds the race as it does for a new player.
//   build/release/copies_benchmark [CYCLES]
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "core/online_rules.h"
#include "core/screens.h"
#include "core/tags.h"
#include "online/race_spawner.h"
#include "platform/net/network.h"
#include "platform/net/transport.h"
#include "platform/scene/world.h"
#include "playtest/session.h"
#include "scenes/catalog.h"

namespace vandrell::playtest {
namespace {

using namespace std::chrono_literals;

constexpr PlayerId kGame = 1, kOther = 2;
/// Made before the first is removed, as in a flood; well below what a room lets a player own.
constexpr int kBatch = 50;
/// Frames that each batch races, streamed as the other game would.
constexpr int kLife = 20;
constexpr int kWarmUp = 1000;

double ResidentMegabytes() {
    long size = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return static_cast<double>(resident * sysconf(_SC_PAGESIZE)) / (1 << 20);
}

/// Welcomes the one game and seats it, as the room's master, with another player.
class FakeServer {
public:
    FakeServer() {
        const ENetAddress any{.host = ENET_HOST_ANY, .port = 0};
        host_ = transport::MakeHost(&any, 1);
        if (!host_) throw std::runtime_error("no port for the server");
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(host_->address.port); }

    /// Answers what the game has said. Throws once it has hung up.
    void Serve() {
        for (ENetEvent event; enet_host_service(host_.get(), &event, 0) > 0;) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) game_ = event.peer;
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) throw std::runtime_error("hung up");
            if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
            const transport::Received bytes = transport::Take(event);
            const auto packet = wire::Decode({bytes->data, bytes->dataLength});
            if (packet && std::holds_alternative<wire::Hello>(*packet)) Seat();
        }
    }
    void Send(const wire::Packet& packet) {
        transport::Send(*game_, packet);
        enet_host_flush(host_.get());
    }

private:
    void Seat() {
        Send(wire::Welcome{kGame});
        const RoomInfo room{"Race", false, 2, 2, {}};
        Send(wire::Joined{true, room, {{kGame, "Game", {}}, {kOther, "Other", {}}}});
    }

    transport::Host host_{nullptr, nullptr};
    ENetPeer* game_ = nullptr;
};

class Race : public Session {
public:
    explicit Race(FakeServer& server)
        : Session(MakeGame({.server = server.Address(), .sound = SoundOutput::Memory})),
          server_(server) {
        TheWorld().Use<Network>().Connect("Corvantis V2.6");
        Until([&] { return TheWorld().Use<Network>().InRoom(); });
        PrepareToStartIn(TheWorld(), screen::Scene01Photon);
        TheWorld().OpenScene(screen::Scene01Photon);
        Step(2);
    }

    /// The other player's objects of that kind, made and removed `cycles` times.
    void Cycle(const NetTemplate& kind, std::string_view tag, int cycles) {
        const std::string path = std::string(kNetTemplateFolder) + kind.name;
        const std::size_t present = TheWorld().AllTagged(tag).size();
        for (int done = 0; done < cycles; done += kBatch) {
            const std::uint32_t first = serial_;
            for (int i = 0; i < kBatch; ++i) {
                server_.Send(wire::Create{{kOther, serial_++},
                                          std::string(screen::Scene01Photon),
                                          path,
                                          Place(i, 0),
                                          kNoRotation});
            }
            Until([&] { return TheWorld().AllTagged(tag).size() == present + kBatch; });
            for (int frame = 0; frame < kLife; ++frame) {
                Stream(first, frame);
                Step();
                Forget();
            }
            for (std::uint32_t serial = first; serial < serial_; ++serial) {
                server_.Send(wire::Destroy{{kOther, serial}});
            }
            Until([&] { return TheWorld().AllTagged(tag).size() == present; });
        }
    }

private:
    static Vec3 Place(int index, int frame) { return {2.5, 0, -40.0 - index - frame}; }

    void Stream(std::uint32_t first, int frame) {
        wire::States states{kOther};
        for (std::uint32_t serial = first; serial < serial_; ++serial) {
            const Vec3 place = Place(static_cast<int>(serial - first), frame);
            states.objects.push_back({serial, {place, Vec3(0, 0, -60)}});
            if (states.objects.size() < wire::kMaxStatesPerPacket) continue;
            server_.Send(states);
            states.objects.clear();
        }
        if (!states.objects.empty()) server_.Send(states);
    }
    /// The session's records would count as the game's memory.
    void Forget() {
        server_.Serve();
        TakeMessages();
        TakeLog();
    }
    void Until(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + 30s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) throw std::runtime_error("stuck");
            Step();
            Forget();
        }
    }

    FakeServer& server_;
    std::uint32_t serial_ = 1000;
};

}  // namespace
}  // namespace vandrell::playtest

int main(int argc, char** argv) {
    using namespace vandrell;
    using namespace vandrell::playtest;
    const int cycles = argc > 1 ? std::stoi(argv[1]) : 10000;
    if (enet_initialize() != 0) return 1;
    FakeServer server;
    Race race(server);
    const auto& spawner = *race.TheWorld().Find<PhotonInstansiatePoliceCar>();
    const struct {
        const char* name;
        const NetTemplate& kind;
        std::string_view tag;
    } kinds[]{{"the other player's car", spawner.PlayerCar, tag::Player},
              {"a roadblock", spawner.PhotonPolice, tag::Cars}};
    for (const auto& each : kinds) {
        race.Cycle(each.kind, each.tag, kWarmUp);
        const double before = ResidentMegabytes();
        race.Cycle(each.kind, each.tag, cycles);
        const double after = ResidentMegabytes();
        std::printf("%-24s %6.1f MB after %d, %6.1f MB after %d more: %+.0f bytes each\n",
                    each.name, before, kWarmUp, after, cycles,
                    (after - before) * (1 << 20) / cycles);
    }
    return 0;
}
