#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/net/server_finder.h"
#include "server/rooms.h"

namespace vandrell {

class AccountServer;
class RoomServer;

struct ServerOptions {
    /// Port 0 takes any that is free.
    Endpoint listen{std::string(kLoopbackHost), kDefaultServerPort};
    /// Empty keeps accounts in memory only.
    std::string dataFolder;
    /// PEM files. Without them accounts are offered on loopback only, in the clear.
    std::string certificate;
    std::string key;
    bool withAccounts = true;
    Rate accountAttempts{.perSecond = 0.2, .burst = 12};
    /// Account connections held at once, from their accept to their answer; more get a 503.
    std::size_t accountConnections = 16384;
    /// Password hashes worked out at once, each with 64 MB and a core.
    std::size_t accountHashes = std::clamp(std::thread::hardware_concurrency() / 2, 1U, 4U);
    RoomLimits rooms;
};

struct AddressTaken : std::runtime_error {
    using runtime_error::runtime_error;
};

/// Rooms over UDP and accounts over TCP, on one port number. It serves from its construction to
/// its destruction.
class Server {
public:
    /// Throws AddressTaken, or std::runtime_error for a certificate or a folder that is no good.
    explicit Server(const ServerOptions& options);
    ~Server();

    std::uint16_t Port() const;
    bool OffersAccounts() const { return accounts_ != nullptr; }

private:
    std::unique_ptr<RoomServer> rooms_;
    std::unique_ptr<AccountServer> accounts_;
};

/// The ServerHost that the game hands to the engine.
std::shared_ptr<void> HostServer(const Endpoint& listen, const std::string& dataFolder);

}  // namespace vandrell
