#pragma once

#include <httplib.h>

#include <memory>
#include <string>

namespace vandrell {

class AccountWarnings;
class Lobby;

/// An HTTP server, or an HTTPS one, that gives a connection one request of a bounded size and
/// time, counted from its accept, and serves the addresses that call it in turn. The library
/// limits only the pause between two bytes and queues without end, so a caller that drips, never
/// ends its headers or just connects and waits could keep the workers, fill the memory and hold up
/// everyone else; and a crowd of busy addresses could keep out an address that comes once.
class BoundedHttp final : public httplib::Server {
public:
    /// PEM files; with no certificate it speaks in the clear. It holds at most `maxConnections` at
    /// once and refuses more. Throws std::runtime_error when the files cannot be used.
    BoundedHttp(const std::string& certificate, const std::string& key, std::size_t maxConnections,
                AccountWarnings& warnings);

    /// Binds and listens; false when it cannot have that address.
    bool Bind(const std::string& host, int port);

private:
    bool process_and_close_socket(socket_t socket) override;
    /// Has the library answer the request in `received`, which is all that has come: `ended` when
    /// the caller has stopped sending. False when the library wanted more than that, and then
    /// nothing was sent.
    bool Answer(socket_t socket, SSL* session, const std::string& received, bool ended);

    std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> tls_{nullptr, &SSL_CTX_free};
    /// The task queue of the current listening, which the library owns.
    Lobby* lobby_ = nullptr;
};

}  // namespace vandrell
