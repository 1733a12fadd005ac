#pragma once

#include <netinet/in.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace vandrell {

/// A socket on a free loopback port.
class LoopbackSocket {
public:
    /// SOCK_DGRAM or SOCK_STREAM, on 127.0.0.1 or, given `host`, on 127.0.0.(1 + host).
    explicit LoopbackSocket(int type, int host = 0);
    ~LoopbackSocket();
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    int Handle() const { return handle_; }
    std::uint16_t Port() const { return port_; }
    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

private:
    int handle_;
    std::uint16_t port_;
};

/// A bad line between one game and the room server: it delays datagrams, and loses some, both ways.
class Relay {
public:
    /// The server sees the game come from 127.0.0.(1 + `host`).
    Relay(std::uint16_t serverPort, std::chrono::milliseconds delay, double loss, int host = 0);

    /// What the game takes for its server.
    std::string Address() const { return front_.Address(); }
    /// From now on nothing gets through, and nobody is told.
    void Cut() { loss_ = 1; }

private:
    void Run(const std::stop_token& stop);

    LoopbackSocket front_{SOCK_DGRAM};
    LoopbackSocket back_;
    std::uint16_t serverPort_;
    std::chrono::milliseconds delay_;
    std::atomic<double> loss_;
    std::jthread thread_;
};

}  // namespace vandrell
