#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace vandrell {

/// Rooms use this number over UDP, and accounts the same number over TCP.
inline constexpr std::uint16_t kDefaultServerPort = 27615;
inline constexpr std::string_view kLoopbackHost = "127.0.0.1";

struct Endpoint {
    std::string host;
    std::uint16_t port = 0;

    /// Reads HOST:PORT, or HOST alone for the default port. "localhost" becomes its number.
    static std::optional<Endpoint> Parse(std::string_view text);
    /// Judged by the text alone: a name is never trusted to stay on this machine.
    bool IsLoopback() const;
    std::string ToString() const { return host + ":" + std::to_string(port); }
};

/// Starts a server inside this process, which runs while the result lives. Null when the port is
/// taken.
using ServerHost =
    std::function<std::shared_ptr<void>(const Endpoint& listen, const std::string& dataFolder)>;

struct ServerSettings {
    /// HOST:PORT; empty for the server on this machine.
    std::string address;
    /// A PEM file with the authority that signed the server's certificate; empty for the system's.
    std::string authority;
    std::string dataFolder;
    /// Used when there is no address and nothing listens on `localPort`.
    ServerHost host;
    std::uint16_t localPort = kDefaultServerPort;
};

/// Tells the room and account clients where their server is, and runs it if need be.
class ServerFinder {
public:
    explicit ServerFinder(ServerSettings settings) : settings_(std::move(settings)) {}

    /// Nothing for an address that cannot be read. It may take a moment, so it is for the
    /// clients' own threads.
    std::optional<Endpoint> Find();
    const std::string& Authority() const { return settings_.authority; }

private:
    const ServerSettings settings_;
    std::mutex mutex_;
    std::shared_ptr<void> hosted_;
};

}  // namespace vandrell
