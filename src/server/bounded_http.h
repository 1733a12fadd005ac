#pragma once

#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>

namespace vandrell {

class Lobby;

/// A connection's TLS session, or none in the clear.
using TlsSession = std::unique_ptr<SSL, void (*)(SSL*)>;

/// An HTTP server, or an HTTPS one, that gives a connection one request of a bounded size and
/// time, counted from its accept. The library limits only the pause between two bytes and queues
/// without end, so a caller that drips, never ends its headers or just connects and waits could
/// keep the workers, fill the memory and hold up everyone else.
class BoundedHttp final : public httplib::Server {
public:
    /// PEM files; with no certificate it speaks in the clear. It holds at most `maxConnections` at
    /// once and refuses more. Throws std::runtime_error when the files cannot be used.
    BoundedHttp(const std::string& certificate, const std::string& key, std::size_t maxConnections);

    /// Binds and listens; false when it cannot have that address.
    bool Bind(const std::string& host, int port);

private:
    bool process_and_close_socket(socket_t socket) override;
    void Serve(socket_t socket, TlsSession session, std::string received,
               std::chrono::steady_clock::time_point accepted);

    std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> tls_{nullptr, &SSL_CTX_free};
    /// The task queue of the current listening, which the library owns.
    Lobby* lobby_ = nullptr;
};

}  // namespace vandrell
