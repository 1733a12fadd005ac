// Holds many races at once against a server in a process of its own, over loopback, and reports
// the relay delay and what it cost the server. It fails if a remote call is lost or out of order.
//
//     rooms_benchmark [ROOMS [SECONDS]]
#include <arpa/inet.h>
#include <fmt/core.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/base/log.h"
#include "platform/net/transport.h"
#include "server/server.h"

namespace vandrell {
namespace {

using namespace std::chrono_literals;
using transport::Clock;

constexpr auto kTickPeriod = 33'333us;
constexpr int kTicksPerCall = 15;
constexpr int kCallNumbers = 15;
/// The suspect's peer streams its car, the police traffic and the arrows; the other only its car.
constexpr std::uint32_t kSuspectsObjects = 18;
/// Players to a socket, each socket on a loopback address of its own, as players come from many
/// machines. The server takes only a few open rooms from one address, and its buffer has to hold
/// one tick of their states.
constexpr std::size_t kPlayersPerHost = 8;
constexpr double kWorstDelayMs = 20;

const Clock::time_point kBegan = Clock::now();

int Microseconds() {
    return static_cast<int>((Clock::now() - kBegan) / 1us);
}

struct Player {
    ENetPeer* peer = nullptr;
    std::size_t seat = 0;
    PlayerId id = 0;
    bool matched = false;
    Clock::time_point nextTick;
    int ticks = 0;
    int callsHeard = 0;

    std::uint32_t Objects() const { return seat % 2 == 0 ? 1 : kSuspectsObjects; }
    std::string RoomName() const { return fmt::format("Race {}", seat / 2); }
};

class Crowd {
public:
    Crowd(std::size_t rooms, std::uint16_t port) : players_(rooms * 2) {
        const ENetAddress server = *transport::Resolve({"127.0.0.1", port});
        for (std::size_t seat = 0; seat < players_.size(); ++seat) {
            if (seat % kPlayersPerHost == 0) {
                const ENetAddress own{.host = htonl(INADDR_LOOPBACK + 1 + hosts_.size()),
                                      .port = 0};
                hosts_.push_back(transport::MakeHost(&own, kPlayersPerHost));
                if (!hosts_.back()) throw std::runtime_error("no loopback address for players");
            }
            Player& player = players_[seat];
            player.seat = seat;
            player.peer =
                enet_host_connect(hosts_.back().get(), &server, transport::kChannelCount, 0);
            player.peer->data = &player;
        }
    }

    bool Gather() {
        const auto giveUp = Clock::now() + 30s;
        while (!std::ranges::all_of(players_, &Player::matched) && Clock::now() < giveUp) Poll();
        return Clock::now() < giveUp;
    }

    void Race(std::chrono::seconds length) {
        const auto start = Clock::now();
        for (Player& player : players_) {
            player.nextTick = start + kTickPeriod * player.seat / players_.size();
        }
        // One second more, for the last packets to arrive.
        while (Clock::now() < start + length + 1s) {
            const auto now = std::min(Clock::now(), start + length);
            for (Player& player : players_) {
                if (player.nextTick < now) Tick(player);
            }
            Poll();
        }
    }

    bool Report() {
        std::ranges::sort(delays_);
        const auto delayMs = [&](double share) {
            return delays_.at(static_cast<std::size_t>(share * (delays_.size() - 1.0))) / 1000.0;
        };
        fmt::print("calls:  {} sent, {} arrived in order\n", callsSent_, callsInOrder_);
        fmt::print("states: {} sent, {} arrived\n", statesSent_, delays_.size());
        fmt::print("delay:  median {:.2f} ms, 99th percentile {:.2f} ms, worst {:.2f} ms\n",
                   delayMs(0.5), delayMs(0.99), delayMs(1));
        return callsInOrder_ == callsSent_ && delayMs(0.99) < kWorstDelayMs;
    }

private:
    void Tick(Player& player) {
        player.nextTick += kTickPeriod;
        wire::States states{player.id};
        for (std::uint32_t serial = 0; serial < player.Objects(); ++serial) {
            states.objects.push_back({serial, {Vec3(2.1, 0, -player.ticks), kNoRotation}});
        }
        states.objects.front().values.push_back(Microseconds());
        transport::Send(*player.peer, states);
        ++statesSent_;
        if (player.ticks % kTicksPerCall == 0) {
            const int number = player.ticks / kTicksPerCall % kCallNumbers;
            transport::Send(*player.peer,
                            wire::Call{player.id, {0, 1}, "Race", "UpdateTrack", number});
            ++callsSent_;
        }
        ++player.ticks;
    }

    void Poll() {
        // A loop that never rests is the first that a busy machine sets aside, and that wait would
        // be counted as the server's.
        for (const transport::Host& host : hosts_) enet_host_flush(host.get());
        std::this_thread::sleep_for(1ms);
        for (const transport::Host& host : hosts_) {
            for (ENetEvent event; enet_host_service(host.get(), &event, 0) > 0;) {
                Player& player = *static_cast<Player*>(event.peer->data);
                if (event.type == ENET_EVENT_TYPE_CONNECT) {
                    transport::Tune(*player.peer);
                    transport::Send(*player.peer, wire::Hello{});
                } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                    const transport::Received bytes = transport::Take(event);
                    Hear(player, wire::Decode({bytes->data, bytes->dataLength}).value());
                }
            }
        }
    }

    void Hear(Player& player, const wire::Packet& packet) {
        if (const auto* states = std::get_if<wire::States>(&packet)) {
            delays_.push_back(Microseconds() - std::get<int>(states->objects[0].values.back()));
        } else if (const auto* call = std::get_if<wire::Call>(&packet)) {
            callsInOrder_ += std::get<int>(call->argument) == player.callsHeard++ % kCallNumbers;
        } else if (const auto* welcome = std::get_if<wire::Welcome>(&packet)) {
            player.id = welcome->player;
            Player& creator = players_[player.seat & ~1u];
            if (creator.id == 0 || players_[player.seat | 1].id == 0) return;
            transport::Send(*creator.peer, wire::CreateRoom{{creator.RoomName()}});
        } else if (const auto* joined = std::get_if<wire::Joined>(&packet)) {
            for (std::uint32_t serial = 0; serial < player.Objects(); ++serial) {
                transport::Send(*player.peer,
                                wire::Create{{player.id, serial}, "Race", "PhotonVehicles/Car"});
            }
            if (!joined->created) return;
            transport::Send(*players_[player.seat | 1].peer, wire::JoinRoom{player.RoomName()});
        } else if (std::holds_alternative<wire::Create>(packet)) {
            player.matched = true;
        }
    }

    std::vector<transport::Host> hosts_;
    std::vector<Player> players_;
    std::vector<int> delays_;  ///< Microseconds from one player, through the server, to the other.
    long callsSent_ = 0;
    long callsInOrder_ = 0;
    long statesSent_ = 0;
};

/// The server's process, and its port.
std::pair<pid_t, std::uint16_t> ForkServer() {
    int ends[2];
    std::uint16_t port = 0;
    const pid_t child = pipe(ends) == 0 ? fork() : -1;
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const Server server({.listen = {"127.0.0.1", 0}});
        port = server.Port();
        if (write(ends[1], &port, sizeof port) > 0) pause();
        _exit(1);
    }
    if (child < 0 || read(ends[0], &port, sizeof port) <= 0) throw std::runtime_error("no server");
    return {child, port};
}

/// Seconds of processor that a living process has had so far, on all of its threads.
double ProcessorSeconds(pid_t process) {
    std::ifstream file(fmt::format("/proc/{}/stat", process));
    std::string stat;
    std::getline(file, stat);
    // The program's name, in brackets, may hold spaces. The state is the third field, and the
    // user and system times, in clock ticks, the 14th and 15th.
    std::istringstream fields(stat.substr(stat.rfind(')') + 1));
    std::string skipped;
    for (int field = 3; field < 14; ++field) fields >> skipped;
    long user = 0, system = 0;
    if (!(fields >> user >> system)) throw std::runtime_error("no processor time of the server");
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool Run(int rooms, int seconds) {
    const auto [server, port] = ForkServer();
    Crowd crowd(rooms, port);
    if (!crowd.Gather()) throw std::runtime_error("the players did not all meet");
    fmt::print("{} rooms of two, 30 ticks a second, for {} s\n", rooms, seconds);
    // Only the race is shared out over its seconds; what came before is told apart. The second
    // after the race, in which the last packets arrive, is counted but adds nothing to its length.
    const double gathering = ProcessorSeconds(server);
    crowd.Race(std::chrono::seconds(seconds));
    const double racing = ProcessorSeconds(server) - gathering;

    rusage usage{};
    kill(server, SIGKILL);
    wait4(server, nullptr, 0, &usage);
    fmt::print(
        "server: {:.0f} % of one core in the race, {:.1f} s of processor before it, "
        "{:.1f} MB at most\n",
        100 * racing / seconds, gathering, usage.ru_maxrss / 1024.0);
    return crowd.Report();
}

}  // namespace
}  // namespace vandrell

int main(int argc, char** argv) {
    const int rooms = argc > 1 ? std::atoi(argv[1]) : 500;
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 30;
    try {
        return vandrell::Run(std::clamp(rooms, 1, 1000), std::clamp(seconds, 1, 1800)) ? 0 : 1;
    } catch (const std::exception& trouble) {
        vandrell::log::Error("{}", trouble.what());
        return 1;
    }
}
