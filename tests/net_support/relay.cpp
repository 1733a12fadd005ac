/*
 * Passes UDP datagrams between a game and a server through two loopback sockets: the game talks to
 * front_, and the server sees back_. A thread reads both, drops some datagrams at random and holds
 * the rest in one queue until their delay is over.
 */
#include "net_support/relay.h"

#include <poll.h>
#include <unistd.h>

#include <deque>
#include <stdexcept>

#include "platform/base/random.h"

namespace vandrell {
namespace {

sockaddr_in Loopback(std::uint16_t port, int host = 0) {
    // `host` is added before htonl, in host byte order: 2 gives 127.0.0.3.
    return {.sin_family = AF_INET,
            .sin_port = htons(port),
            .sin_addr = {htonl(INADDR_LOOPBACK + host)}};
}

sockaddr* Generic(sockaddr_in& address) {
    return reinterpret_cast<sockaddr*>(&address);
}

}  // namespace

LoopbackSocket::LoopbackSocket(int type, int host)
    : handle_(socket(AF_INET, type | SOCK_CLOEXEC, 0)) {
    sockaddr_in address = Loopback(0, host);
    socklen_t size = sizeof address;
    if (bind(handle_, Generic(address), size) != 0) throw std::runtime_error("no free port");
    // Binding to port 0 lets the system choose; this reads back its choice.
    getsockname(handle_, Generic(address), &size);
    port_ = ntohs(address.sin_port);
}

LoopbackSocket::~LoopbackSocket() {
    close(handle_);
}

Relay::Relay(std::uint16_t serverPort, std::chrono::milliseconds delay, double loss, int host)
    : back_(SOCK_DGRAM, host),
      serverPort_(serverPort),
      delay_(delay),
      loss_(loss),
      thread_([this](const std::stop_token& stop) { Run(stop); }) {}

void Relay::Run(const std::stop_token& stop) {
    using Clock = std::chrono::steady_clock;
    struct Datagram {
        Clock::time_point due;
        bool toServer;
        std::string bytes;
    };
    std::deque<Datagram> underway;
    sockaddr_in server = Loopback(serverPort_);
    sockaddr_in game{};
    Random chance(front_.Port());

    while (!stop.stop_requested()) {
        pollfd sockets[] = {{front_.Handle(), POLLIN}, {back_.Handle(), POLLIN}};
        // The limit of 2 ms lets queued datagrams leave, and a stop be noticed, when nothing
        // arrives.
        poll(sockets, 2, 2);
        for (const pollfd& each : sockets) {
            if (!(each.revents & POLLIN)) continue;
            const bool toServer = each.fd == front_.Handle();
            char bytes[4096];
            socklen_t size = sizeof game;
            // A datagram from the game also tells where it is, so replies go to whichever address
            // last wrote to front_.
            const ssize_t length = recvfrom(each.fd, bytes, sizeof bytes, 0,
                                            toServer ? Generic(game) : nullptr, &size);
            if (length < 0 || chance.Real(0, 1) <= loss_) continue;
            underway.push_back({Clock::now() + delay_, toServer, std::string(bytes, length)});
        }
        // One delay for all keeps the queue in order of due time: with 50 ms, arrivals at 0 and 10
        // leave at 50 and 60.
        for (; !underway.empty() && underway.front().due <= Clock::now(); underway.pop_front()) {
            const Datagram& next = underway.front();
            sendto((next.toServer ? back_ : front_).Handle(), next.bytes.data(), next.bytes.size(),
                   0, Generic(next.toServer ? server : game), sizeof server);
        }
    }
}

}  // namespace vandrell
