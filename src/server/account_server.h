#pragma once

#include <atomic>
#include <thread>

#include "server/account_desk.h"
#include "server/account_warnings.h"

namespace vandrell {

class BoundedHttp;
struct ServerOptions;

/// Carries the AccountDesk over HTTP, or over HTTPS when it has a certificate, on threads of its
/// own.
class AccountServer {
public:
    /// Throws std::runtime_error when the certificate, the key or the store cannot be used.
    explicit AccountServer(const ServerOptions& options);
    ~AccountServer();

    /// False when it cannot have that address.
    bool Listen(const std::string& host, std::uint16_t port);

private:
    void Route();

    AccountWarnings warnings_;
    AccountDesk desk_;
    std::unique_ptr<BoundedHttp> http_;
    std::atomic<bool> stopped_ = false;
    std::jthread thread_;
};

}  // namespace vandrell
