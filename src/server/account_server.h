#pragma once

#include <sys/socket.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/account_desk.h"
#include "server/account_ledger.h"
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
    using Id = AccountLedger::Id;

    /// A request as it comes in.
    struct Request {
        /// Its connection's, in the ledger.
        Id id = 0;
        std::string path;
        std::string address;
        std::string body;
        std::optional<AccountDesk::Answer> answer;
        /// Its connection is suspended until the answer comes.
        bool waiting = false;
    };

    /// What the server keeps of a connection's socket besides the ledger.
    struct Line {
        sockaddr_storage from{};
        socklen_t fromSize = 0;
        /// The socket's own, which a later socket of the same number does not share.
        ino_t identity = 0;
    };

    /// Accepts every connection as it comes, and hands each address's to the library one greeting
    /// at a time, until the server stops.
    void Accept(const std::stop_token& stop);
    /// Takes a connection just accepted, and closes it when its address already holds its share.
    void Opened(int socket, const sockaddr_storage& from, socklen_t fromSize);
    void Closed(Id id);
    /// What the request is to be answered, or nothing when it is not refused by its head, which has
    /// just come.
    std::optional<AccountDesk::Answer> Heard(MHD_Connection* connection, const Request& request,
                                             const char* method);
    void Whole(Id id);
    /// Takes the whole request to the desk. False when the answer is in `request` at once;
    /// otherwise the connection waits, suspended, until it comes.
    bool Ask(MHD_Connection* connection, Request& request);
    void Serve(const Request& request, const AccountDesk::Reply& reply);

    // Under the lock.
    /// Hangs up on the connection, as the ledger has just been told.
    void HangUp(const AccountLedger::HangUp& hangUp);
    /// Forgets the server's own of a connection that the ledger has forgotten.
    void Gone(Id id);
    /// Wakes the accepting thread if a connection has become due since the ledger had none.
    void WakeIfDue(bool dueBefore);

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
    AccountLedger ledger_;
    std::unordered_map<Id, Line> lines_;
    /// The accepting thread waits for a connection to close.
    bool waitingForRoom_ = false;
    std::vector<MHD_Daemon*> readers_;
    int listening_ = -1;
    /// Wakes the accepting thread when a connection is due.
    int wake_ = -1;
    std::jthread acceptor_;
    std::jthread watcher_;
};

namespace account_testing {
/// How many of the next connections that the server hands to a reader are lost, closed with no
/// word to the server, as the library closes one that it cannot take in (when the memory for it
/// cannot be had, or the reader is past its limit). Always 0 but in tests.
inline std::atomic<int> lostByReaders = 0;
/// How many of the next connections that the server hands to a reader the library refuses, as it
/// refuses one that it cannot take in: it closes it, and says so. Always 0 but in tests.
inline std::atomic<int> refusedByReaders = 0;
}  // namespace account_testing

}  // namespace vandrell
