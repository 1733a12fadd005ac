#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <tuple>
#include <unordered_map>

#include "server/account_desk.h"
#include "server/account_warnings.h"

struct MHD_Connection;
struct MHD_Daemon;

namespace vandrell {

struct ServerOptions;

/// Carries the AccountDesk over HTTP, or over HTTPS when it has a certificate. libmicrohttpd reads
/// the requests on a few threads and bounds their number, each address's share, their memory and
/// their pauses; this class adds what it cannot: a deadline from the accept, room for a newcomer
/// when the server is full, and the rules of the two requests. A whole request goes to the desk
/// while its connection waits, suspended, so that a hash keeps no reader from the others; no
/// thread is kept for a connection.
class AccountServer {
public:
    /// Throws std::runtime_error when the certificate, the key or the store cannot be used.
    explicit AccountServer(const ServerOptions& options);
    ~AccountServer();

    /// False when it cannot have that address.
    bool Listen(const std::string& host, std::uint16_t port);

private:
    struct Callbacks;
    using Time = std::chrono::steady_clock::time_point;

    /// A request as it comes in.
    struct Request {
        std::string path;
        std::string address;
        std::string body;
        std::optional<AccountDesk::Answer> answer;
        /// Its connection is suspended until the answer comes.
        bool waiting = false;
    };

    /// A connection, from its accept to its close.
    struct Caller {
        /// CallerOf its address.
        std::string address;
        int socket = -1;
        Time accepted;
        bool whole = false;  ///< Its whole request has come, or it has been refused by its head.
        bool over = false;   ///< Came when the server was full, and is answered 503.
        bool cut = false;    ///< Hung up on by the server.
    };
    /// The connections of one address (CallerOf).
    struct Seat {
        /// Open ones, hung up on or not.
        int held = 0;
        /// Those that may give way to a newcomer, which are not being answered or were told that
        /// the server is busy; the oldest first.
        std::set<std::pair<Time, MHD_Connection*>> idle;
    };

    void Opened(MHD_Connection* connection, int socket, const std::string& address);
    void Closed(MHD_Connection* connection);
    /// What the request of `connection` is to be answered, or nothing when it is not refused by its
    /// head, which has just come.
    std::optional<AccountDesk::Answer> Heard(MHD_Connection* connection, const char* method,
                                             const char* path);
    void Whole(MHD_Connection* connection);
    /// Takes the whole request to the desk. False when the answer is in `request` at once;
    /// otherwise the connection waits, suspended, until it comes.
    bool Ask(MHD_Connection* connection, Request& request);
    void Serve(const Request& request, const AccountDesk::Reply& reply);

    // Under the lock.
    /// Changes the seat of `address` and keeps `givers_` in step.
    void ChangeSeat(const std::string& address, const std::function<void(Seat&)>& change);
    /// Files the connection where its state puts it, or takes it out, before its state changes.
    void Enlist(MHD_Connection* connection, const Caller& caller);
    void Withdraw(MHD_Connection* connection, const Caller& caller);
    void Finish(MHD_Connection* connection, Caller& caller);
    /// Hangs up on the connection.
    void Cut(MHD_Connection* connection, Caller& caller);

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
    /// The library has been told to stop; no more requests go to the desk.
    bool closing_ = false;
    /// Requests taken to the desk and not yet given back to the library.
    std::size_t unanswered_ = 0;
    std::condition_variable answered_;
    std::unordered_map<MHD_Connection*, Caller> callers_;
    std::unordered_map<std::string, Seat> seats_;
    /// The addresses that have a connection that may give way: the one that holds the most first,
    /// then the one whose such connection is the oldest.
    std::set<std::tuple<int, Time, std::string>> givers_;
    /// Connections whose request has not all come, the oldest first.
    std::set<std::pair<Time, MHD_Connection*>> unfinished_;
    /// Connections that are not hung up on; those past the capacity are told that it is busy.
    std::size_t open_ = 0;
    MHD_Daemon* daemon_ = nullptr;
    std::jthread watcher_;
};

}  // namespace vandrell
