#pragma once

#include <httplib.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace vandrell {

/// An HTTP server, or an HTTPS one, that gives a connection one request of a bounded size and
/// time. The library limits only the pause between two bytes, so a caller that drips or never ends
/// its headers could keep a worker, fill the memory and hold up the server's end.
class BoundedHttp final : public httplib::Server {
public:
    /// PEM files; with no certificate it speaks in the clear. Throws std::runtime_error when they
    /// cannot be used.
    BoundedHttp(const std::string& certificate, const std::string& key);

private:
    bool process_and_close_socket(socket_t socket) override;
    /// False when that address has its share of the workers already.
    bool TakeSeat(const std::string& address);
    void GiveUpSeat(const std::string& address);

    std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> tls_{nullptr, &SSL_CTX_free};
    std::mutex mutex_;
    std::map<std::string, int> seats_;
};

}  // namespace vandrell
