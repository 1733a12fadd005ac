#include "server/server.h"

#include "platform/base/log.h"
#include "server/account_server.h"
#include "server/room_server.h"

namespace vandrell {
namespace {

/// A number that the system finds free for UDP may be in use for TCP.
constexpr int kTriesForAnyPort = 20;

}  // namespace

Server::Server(const ServerOptions& options) {
    const Endpoint& listen = options.listen;
    const bool passwordsAreSafe = listen.IsLoopback() || !options.certificate.empty();
    for (int tries = listen.port == 0 ? kTriesForAnyPort : 1; tries > 0; --tries) {
        rooms_ = RoomServer::Open(listen, options.rooms);
        if (!rooms_) break;
        if (!options.withAccounts || !passwordsAreSafe) return;
        accounts_ = std::make_unique<AccountServer>(options);
        if (accounts_->Listen(listen.host, Port())) return;
    }
    throw AddressTaken("cannot listen on " + listen.ToString());
}

Server::~Server() = default;

std::uint16_t Server::Port() const {
    return rooms_->Port();
}

std::shared_ptr<void> HostServer(const Endpoint& listen, const std::string& dataFolder) {
    // Trouble with the accounts' file or port is no reason to go without rooms.
    for (const bool withAccounts : {true, false}) {
        try {
            auto server = std::make_shared<Server>(ServerOptions{
                .listen = listen, .dataFolder = dataFolder, .withAccounts = withAccounts});
            log::Debug("Serving on {}", listen.ToString());
            return server;
        } catch (const AddressTaken&) {
            continue;
        } catch (const std::runtime_error& error) {
            log::Error("Accounts are not available: {}", error.what());
        }
    }
    return nullptr;
}

}  // namespace vandrell
