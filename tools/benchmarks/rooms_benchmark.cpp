// Holds many races at once against a server in a process of its own, over loopback, and reports
// the relay delay and what it cost the server and the players. It fails if a remote call is lost
// or out of order, or if the 99th percentile of the delay is 20 ms or more.
//
//     rooms_benchmark [ROOMS [SECONDS]]
#include <arpa/inet.h>
#include <fmt/core.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <barrier>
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
/// The players take as much processor as the server does. Past a whole core, the delay would be
/// theirs more than the server's, so they are shared out over threads, each with hosts of its own.
constexpr std::size_t kHostsPerThread = 64;
constexpr double kWorstDelayMs = 20;
/// How often every host is serviced, also those that have heard nothing.
constexpr auto kRoundPeriod = 100ms;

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

/// What the players of one thread met.
struct Tally {
    std::vector<int> delays;  ///< Microseconds from one player, through the server, to the other.
    long callsSent = 0;
    long callsInOrder = 0;
    long statesSent = 0;
};

/// The seats from `first` to `last`, the players of one thread.
class Crowd {
public:
    Crowd(std::size_t first, std::size_t last, std::uint16_t port) : first_(first) {
        const ENetAddress server = *transport::Resolve({"127.0.0.1", port});
        players_.resize(last - first);
        for (std::size_t seat = first; seat < last; ++seat) {
            if (seat % kPlayersPerHost == 0) {
                const auto own = static_cast<std::uint32_t>(seat / kPlayersPerHost);
                const ENetAddress address{.host = htonl(INADDR_LOOPBACK + 1 + own), .port = 0};
                hosts_.push_back(transport::MakeHost(&address, kPlayersPerHost));
                if (!hosts_.back()) throw std::runtime_error("no loopback address for players");
                sockets_.push_back({.fd = hosts_.back()->socket, .events = POLLIN});
            }
            Player& player = At(seat);
            player.seat = seat;
            player.peer =
                enet_host_connect(hosts_.back().get(), &server, transport::kChannelCount, 0);
            player.peer->data = &player;
        }
    }

    /// Until every crowd has met, so that none goes silent while the others still gather.
    bool Gather(std::atomic<std::size_t>& met, std::size_t crowds) {
        const auto giveUp = Clock::now() + 30s;
        bool counted = false;
        while (met < crowds && Clock::now() < giveUp) {
            Poll();
            if (!counted && std::ranges::all_of(players_, &Player::matched)) {
                counted = true;
                ++met;
            }
        }
        return met == crowds;
    }

    void Race(Clock::time_point start, std::chrono::seconds length) {
        for (std::size_t i = 0; i < players_.size(); ++i) {
            players_[i].nextTick = start + kTickPeriod * i / players_.size();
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

    const Tally& Met() const { return tally_; }

private:
    void Tick(Player& player) {
        player.nextTick += kTickPeriod;
        wire::States states{player.id};
        for (std::uint32_t serial = 0; serial < player.Objects(); ++serial) {
            states.objects.push_back({serial, {Vec3(2.1, 0, -player.ticks), kNoRotation}});
        }
        states.objects.front().values.push_back(Microseconds());
        transport::Send(*player.peer, states);
        ++tally_.statesSent;
        if (player.ticks % kTicksPerCall == 0) {
            const int number = player.ticks / kTicksPerCall % kCallNumbers;
            transport::Send(*player.peer,
                            wire::Call{player.id, {0, 1}, "Race", "UpdateTrack", number});
            ++tally_.callsSent;
        }
        ++player.ticks;
    }

    void Poll() {
        // A loop that never rests is the first that a busy machine sets aside, and that wait would
        // be counted as the server's.
        for (const transport::Host& host : hosts_) enet_host_flush(host.get());
        std::this_thread::sleep_for(1ms);
        // The players' own work is kept down, or their delay would be counted as the server's:
        // only a socket that holds something is read. Now and then every host is serviced, so
        // that what it sent and was lost goes again.
        const bool everyHost = Clock::now() >= nextRound_;
        if (everyHost) nextRound_ = Clock::now() + kRoundPeriod;
        poll(sockets_.data(), sockets_.size(), 0);
        for (std::size_t i = 0; i < hosts_.size(); ++i) {
            if (!everyHost && (sockets_[i].revents & POLLIN) == 0) continue;
            const transport::Host& host = hosts_[i];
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
            tally_.delays.push_back(Microseconds() -
                                    std::get<int>(states->objects[0].values.back()));
        } else if (const auto* call = std::get_if<wire::Call>(&packet)) {
            tally_.callsInOrder +=
                std::get<int>(call->argument) == player.callsHeard++ % kCallNumbers;
        } else if (const auto* welcome = std::get_if<wire::Welcome>(&packet)) {
            player.id = welcome->player;
            Player& creator = At(player.seat & ~1u);
            if (creator.id == 0 || At(player.seat | 1).id == 0) return;
            transport::Send(*creator.peer, wire::CreateRoom{{creator.RoomName()}});
        } else if (const auto* joined = std::get_if<wire::Joined>(&packet)) {
            for (std::uint32_t serial = 0; serial < player.Objects(); ++serial) {
                transport::Send(*player.peer,
                                wire::Create{{player.id, serial}, "Race", "PhotonVehicles/Car"});
            }
            if (!joined->created) return;
            transport::Send(*At(player.seat | 1).peer, wire::JoinRoom{player.RoomName()});
        } else if (std::holds_alternative<wire::Create>(packet)) {
            player.matched = true;
        }
    }

    Player& At(std::size_t seat) { return players_[seat - first_]; }

    std::size_t first_;
    std::vector<transport::Host> hosts_;
    /// One for each host, in the same order.
    std::vector<pollfd> sockets_;
    Clock::time_point nextRound_;
    std::vector<Player> players_;
    Tally tally_;
};

bool Report(const std::vector<std::unique_ptr<Crowd>>& crowds) {
    Tally all;
    for (const auto& crowd : crowds) {
        const Tally& met = crowd->Met();
        all.delays.insert(all.delays.end(), met.delays.begin(), met.delays.end());
        all.callsSent += met.callsSent;
        all.callsInOrder += met.callsInOrder;
        all.statesSent += met.statesSent;
    }
    std::ranges::sort(all.delays);
    const auto delayMs = [&](double share) {
        return all.delays.at(static_cast<std::size_t>(share * (all.delays.size() - 1.0))) / 1000.0;
    };
    fmt::print("calls:  {} sent, {} arrived in order\n", all.callsSent, all.callsInOrder);
    fmt::print("states: {} sent, {} arrived\n", all.statesSent, all.delays.size());
    fmt::print("delay:  median {:.2f} ms, 99th percentile {:.2f} ms, worst {:.2f} ms\n",
               delayMs(0.5), delayMs(0.99), delayMs(1));
    return all.callsInOrder == all.callsSent && delayMs(0.99) < kWorstDelayMs;
}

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
    const std::size_t seats = 2 * static_cast<std::size_t>(rooms);
    const std::size_t seatsPerThread = kHostsPerThread * kPlayersPerHost;
    std::vector<std::unique_ptr<Crowd>> crowds;
    for (std::size_t first = 0; first < seats; first += seatsPerThread) {
        const std::size_t last = std::min(first + seatsPerThread, seats);
        crowds.push_back(std::make_unique<Crowd>(first, last, port));
    }
    // Only the race is shared out over its seconds; what came before is told apart. The second
    // after the race, in which the last packets arrive, is counted but adds nothing to its length.
    double gathering = 0, playersBefore = 0;
    Clock::time_point start;
    std::barrier met(std::ssize(crowds), [&]() noexcept {
        gathering = ProcessorSeconds(server);
        playersBefore = ProcessorSeconds(getpid());
        start = Clock::now();
    });
    std::atomic<std::size_t> gathered = 0;
    std::atomic<bool> allMet = true;
    {
        std::vector<std::jthread> threads;
        for (const auto& crowd : crowds) {
            threads.emplace_back([&, crowd = crowd.get()] {
                if (!crowd->Gather(gathered, crowds.size())) allMet = false;
                met.arrive_and_wait();
                if (allMet) crowd->Race(start, std::chrono::seconds(seconds));
            });
        }
    }
    if (!allMet) throw std::runtime_error("the players did not all meet");
    const double racing = ProcessorSeconds(server) - gathering;
    const double playing = ProcessorSeconds(getpid()) - playersBefore;
    fmt::print("{} rooms of two, 30 ticks a second, for {} s\n", rooms, seconds);

    rusage usage{};
    kill(server, SIGKILL);
    wait4(server, nullptr, 0, &usage);
    fmt::print(
        "server: {:.0f} % of one core in the race, {:.1f} s of processor before it, "
        "{:.1f} MB at most\n",
        100 * racing / seconds, gathering, usage.ru_maxrss / 1024.0);
    fmt::print("players: {:.0f} % of one core in the race, on {} threads\n",
               100 * playing / seconds, crowds.size());
    return Report(crowds);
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
