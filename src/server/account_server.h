#pragma once

#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "server/account_desk.h"
#include "server/account_warnings.h"

struct MHD_Connection;
struct MHD_Daemon;

namespace vandrell {

struct ServerOptions;

/// Carries the AccountDesk over HTTP, or over HTTPS when it has a certificate. It accepts the
/// connections itself and hands each address's to libmicrohttpd one at a time until its handshake
/// and head have come, so that a crowd's greetings queue behind each other and not in front of a
/// newcomer's. The library reads the requests on a few threads and bounds their memory and their
/// pauses; this class adds what it cannot: each address's share, a deadline from the accept, room
/// for a newcomer when the server is full, and the rules of the two requests. A whole request goes
/// to the desk while its connection waits, suspended, so that a hash keeps no reader from the
/// others; no thread is kept for a connection.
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
        /// Of its connection.
        int socket = -1;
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
        sockaddr_storage from{};
        socklen_t fromSize = 0;
        Time accepted;
        bool handedOver = false;  ///< Given to the library, which now closes it.
        std::size_t reader = 0;   ///< Which of the readers it was given to.
        /// Holds its address's turn to greet, from when it was given to the library until its
        /// handshake and head have come, or for a while at most.
        bool greeting = false;
        Time handedAt;
        bool whole = false;  ///< Its whole request has come, or it has been refused by its head.
        bool over = false;   ///< Came when the server was full, and is answered 503.
        bool cut = false;    ///< Hung up on by the server.
    };
    /// The connections of one address (CallerOf), each known by its socket.
    struct Seat {
        /// Open ones, hung up on or not.
        int held = 0;
        /// Of those given to the library, how many hold its turn to greet.
        int greeting = 0;
        /// Accepted and kept back until the address's greetings before them are over.
        std::deque<int> queued;
        /// Those that may give way to a newcomer, which are not being answered or were told that
        /// the server is busy; the oldest first.
        std::set<std::pair<Time, int>> idle;
    };

    /// Accepts every connection as it comes, and hands each address's to the library one greeting
    /// at a time, until the server stops.
    void Accept(const std::stop_token& stop);
    /// Takes a connection just accepted, and closes it when its address already holds its share.
    void Opened(int socket, const sockaddr_storage& from, socklen_t fromSize);
    void Closed(int socket);
    /// What the request is to be answered, or nothing when it is not refused by its head, which has
    /// just come.
    std::optional<AccountDesk::Answer> Heard(MHD_Connection* connection, const Request& request,
                                             const char* method);
    void Whole(int socket);
    /// Takes the whole request to the desk. False when the answer is in `request` at once;
    /// otherwise the connection waits, suspended, until it comes.
    bool Ask(MHD_Connection* connection, Request& request);
    void Serve(const Request& request, const AccountDesk::Reply& reply);

    // Under the lock.
    /// Changes the seat of `address` and keeps `givers_` in step.
    void ChangeSeat(const std::string& address, const std::function<void(Seat&)>& change);
    /// Files the connection where its state puts it, or takes it out, before its state changes.
    void Enlist(int socket, const Caller& caller);
    void Withdraw(int socket, const Caller& caller);
    void Finish(int socket, Caller& caller);
    /// The connection is past its greeting, has taken its while, or is gone: the next of its
    /// address may begin its own.
    void EndTurn(int socket, Caller& caller);
    /// Hands the library those of the seat whose turn to greet has come.
    void Release(Seat& seat);
    /// Hangs up on the connection.
    void Cut(int socket, Caller& caller);
    /// Forgets a connection that the library does not have, or no longer has.
    void Forget(std::unordered_map<int, Caller>::iterator place);

    /// Wakes the accepting thread.
    void Wake();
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
    /// By socket.
    std::unordered_map<int, Caller> callers_;
    std::unordered_map<std::string, Seat> seats_;
    /// The addresses that have a connection that may give way: the one that holds the most first,
    /// then the one whose such connection is the oldest.
    std::set<std::tuple<int, Time, std::string>> givers_;
    /// Connections whose request has not all come, the oldest first.
    std::set<std::pair<Time, int>> unfinished_;
    /// Connections that are not hung up on; those past the capacity are told that it is busy.
    std::size_t open_ = 0;
    /// The accepting thread waits for a connection to close.
    bool waitingForRoom_ = false;
    /// Connections that hold their address's turn to greet, the first given to the library first.
    std::set<std::pair<Time, int>> greetings_;
    /// Sockets whose turn to greet has come, for the accepting thread to hand to the library.
    std::vector<int> due_;
    std::vector<MHD_Daemon*> readers_;
    /// What each reader has been given.
    struct Load {
        /// Connections whose handshake and head have not all come.
        int greetings = 0;
        int held = 0;
    };
    std::vector<Load> loads_;
    int listening_ = -1;
    /// Wakes the accepting thread when a connection is due.
    int wake_ = -1;
    std::jthread acceptor_;
    std::jthread watcher_;
};

}  // namespace vandrell
