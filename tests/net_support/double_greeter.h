/*
 * Runs an ENet host on its own thread, which notes the time of each incoming connection and
 * answers each Hello with two Welcomes for player 7. The test's thread reads the address to point
 * a game here, and later the times of the calls; the mutex guards just that list of times.
 */
#pragma once

#include <fmt/format.h>

#include <mutex>
#include <thread>

#include "net_support/real_time.h"
#include "net_support/siege.h"

namespace vandrell {

/// Greets every game that greets it with two welcomes, which no honest server sends.
class DoubleGreeter {
public:
    DoubleGreeter() {
        using namespace std::chrono_literals;
        const ENetAddress own{.host = LoopbackHost(0), .port = 0};
        host_ = transport::MakeHost(&own, 8);
        thread_ = std::jthread([this](const std::stop_token& stop) {
            while (!stop.stop_requested()) {
                Serve(host_, [&](const ENetEvent& event, const wire::Packet* packet) {
                    if (event.type == ENET_EVENT_TYPE_CONNECT) {
                        const std::lock_guard lock(mutex_);
                        calls_.push_back(watch_.Seconds());
                    }
                    if (packet && std::holds_alternative<wire::Hello>(*packet)) {
                        for (int i = 0; i < 2; ++i) transport::Send(*event.peer, wire::Welcome{7});
                    }
                });
                std::this_thread::sleep_for(1ms);
            }
        });
    }
    std::string Address() const { return fmt::format("127.0.0.1:{}", host_->address.port); }
    /// Seconds since it opened, of each call, as it saw them come.
    std::vector<double> Calls() {
        const std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    const Stopwatch watch_;
    std::mutex mutex_;
    std::vector<double> calls_;
    transport::Host host_{nullptr, nullptr};
    // Last member, so it is destroyed first: the jthread stops and joins before the host and the
    // list that its loop uses are gone.
    std::jthread thread_;
};

}  // namespace vandrell
