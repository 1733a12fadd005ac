#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "server/account_desk.h"
#include "server/account_warnings.h"

struct MHD_Connection;
struct MHD_Daemon;

namespace vandrell {

struct ServerOptions;

/// Carries the AccountDesk over HTTP, or over HTTPS when it has a certificate. libmicrohttpd reads
/// the requests on a few threads and bounds their number, each address's share, their memory and
/// their pauses; this class adds what it cannot: a deadline from the accept, room for a newcomer
/// when the server is full, the rules of the two requests, and clerks that take each whole request
/// to the desk while its connection waits, so that a hash keeps no reader from the others.
class AccountServer {
public:
    /// Throws std::runtime_error when the certificate, the key or the store cannot be used.
    explicit AccountServer(const ServerOptions& options);
    ~AccountServer();

    /// False when it cannot have that address.
    bool Listen(const std::string& host, std::uint16_t port);

private:
    struct Callbacks;

    /// A request as it comes in.
    struct Request {
        std::string path;
        std::string address;
        std::string body;
        std::optional<AccountDesk::Answer> answer;
    };

    /// A connection, from its accept to its close.
    struct Caller {
        /// CallerOf its address.
        std::string address;
        int socket = -1;
        std::chrono::steady_clock::time_point accepted = std::chrono::steady_clock::now();
        bool heard = false;  ///< Its head has come.
        bool whole = false;  ///< Its whole request has come.
        bool over = false;   ///< Came when the server was full, and is answered 503.
        bool cut = false;    ///< Hung up on by the server.
    };

    void Opened(MHD_Connection* connection, int socket, const std::string& address);
    void Closed(MHD_Connection* connection);
    /// What the request of `connection` is to be answered, or nothing when it is not refused by its
    /// head, which has just come.
    std::optional<AccountDesk::Answer> Heard(MHD_Connection* connection, const char* method,
                                             const char* path);
    void Whole(MHD_Connection* connection);
    /// Has a clerk take the whole request to the desk, while the connection waits; false when the
    /// server is stopping.
    bool Ask(MHD_Connection* connection, Request& request);
    /// Takes requests to the desk until the server stops.
    void Clerk();
    AccountDesk::Answer Serve(const std::string& path, const std::string& address,
                              const std::string& body);
    /// Under the lock: hangs up on `caller`.
    void Cut(Caller& caller);
    /// Hangs up on those that have not finished their request in time, until the server stops.
    void Watch();

    const std::size_t capacity_;
    std::string certificate_;
    std::string key_;
    AccountWarnings warnings_;
    AccountDesk desk_;
    std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    /// The library has been told to stop; no more requests go to the clerks.
    bool closing_ = false;
    std::condition_variable changed_;
    std::deque<std::pair<MHD_Connection*, Request*>> asked_;
    /// Asked and not yet given back to the library.
    std::size_t unanswered_ = 0;
    std::map<MHD_Connection*, Caller> callers_;
    std::map<std::string, int> seats_;
    /// Connections that count toward the capacity: neither cut nor over it.
    std::size_t held_ = 0;
    MHD_Daemon* daemon_ = nullptr;
    std::jthread watcher_;
    /// As many as the connections that are held, so that a whole request never waits for one.
    std::vector<std::jthread> clerks_;
};

}  // namespace vandrell
