#pragma once

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net_support/real_time.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/net/accounts.h"
#include "platform/net/accounts_api.h"

// Those who call the account server: a real game, and crowds of bare connections.
namespace vandrell {

/// A game that asks, and waits for the answer: "" for success, or the error.
class Asker {
public:
    explicit Asker(const std::string& server, const std::string& authority = "")
        : world_(MakeWorld({}, {.server = server, .serverAuthority = authority})) {}

    Accounts& Service() { return world_->Use<Accounts>(); }
    std::string Create(const NewAccount& account) {
        Service().Create(account, Keep());
        return Await();
    }
    std::string LogIn(const std::string& name, const std::string& password) {
        Service().LogIn(name, password, Keep());
        return Await();
    }
    std::int64_t Frames() const { return world_->Frame(); }

private:
    Accounts::Reply Keep() {
        answer_.reset();
        return [this](bool success, const std::string& error) {
            EXPECT_EQ(success, error.empty());
            answer_ = error;
        };
    }
    std::string Await() {
        const bool answered = Eventually([this] {
            world_->RunFrame();
            return answer_.has_value();
        });
        return answered ? *answer_ : "no answer";
    }

    std::unique_ptr<World> world_;
    std::optional<std::string> answer_;
};

inline std::string PostOf(const char* path, const std::string& body) {
    return fmt::format(
        "POST {} HTTP/1.1\r\nHost: a\r\nContent-Type: {}\r\nContent-Length: {}\r\n\r\n{}", path,
        accounts_api::kContentType, body.size(), body);
}

/// Attackers from addresses of their own, 127.0.0.1 + `firstHost` - 1 and on (127.0.1.2 by
/// default), with `connections` each. Every
/// connection says `opening` as soon as it is open, and opens again once the server hangs up or,
/// with `hangUpOnAnswer`, says anything at all. It runs on a thread of its own until it goes.
class Crowd {
public:
    struct Plan {
        std::uint32_t firstHost = 258;
        std::uint32_t addresses = 32;
        int connections = 8;
        std::string opening;
        bool hangUpOnAnswer = false;
    };

    Crowd(std::uint16_t port, Plan plan) : port_(port), plan_(std::move(plan)) {
        thread_ = std::jthread([this](const std::stop_token& stop) { Run(stop); });
    }
    /// Connections opened so far.
    int Opened() const { return opened_; }

private:
    struct Attacker {
        int socket = -1;
        std::uint32_t host;
        bool connecting = false;
    };

    void Open(Attacker& each) {
        if (each.socket >= 0) close(each.socket);
        each.socket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        // A reset rather than a wait in TIME_WAIT, so that the ports last.
        const linger abrupt{.l_onoff = 1, .l_linger = 0};
        setsockopt(each.socket, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(each.host)}};
        bind(each.socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port_);
        connect(each.socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        each.connecting = true;
        ++opened_;
    }

    void Run(const std::stop_token& stop) {
        std::vector<Attacker> crowd;
        for (std::uint32_t i = 0; i < plan_.addresses; ++i) {
            for (int j = 0; j < plan_.connections; ++j) {
                crowd.push_back({.host = INADDR_LOOPBACK - 1 + plan_.firstHost + i});
            }
        }
        for (Attacker& each : crowd) Open(each);
        std::vector<pollfd> events;
        while (!stop.stop_requested()) {
            events.clear();
            for (const Attacker& each : crowd) {
                events.push_back(
                    {.fd = each.socket, .events = short(each.connecting ? POLLOUT : POLLIN)});
            }
            poll(events.data(), events.size(), 20);
            for (std::size_t i = 0; i < crowd.size(); ++i) {
                Attacker& each = crowd[i];
                if (events[i].revents == 0) continue;
                if (each.connecting && (events[i].revents & POLLOUT)) {
                    each.connecting = false;
                    if (send(each.socket, plan_.opening.data(), plan_.opening.size(),
                             MSG_NOSIGNAL) >= 0) {
                        continue;
                    }
                }
                char bytes[4096];
                const ssize_t got = recv(each.socket, bytes, sizeof bytes, 0);
                if (got <= 0 || plan_.hangUpOnAnswer) Open(each);
            }
        }
        for (const Attacker& each : crowd) close(each.socket);
    }

    const std::uint16_t port_;
    const Plan plan_;
    std::atomic<int> opened_ = 0;
    std::jthread thread_;
};

}  // namespace vandrell
