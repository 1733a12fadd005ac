#include "server/bounded_http.h"

#include <fmt/core.h>
#include <poll.h>
#include <sys/eventfd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/net/accounts_api.h"
#include "server/account_warnings.h"
#include "server/allowance.h"

namespace vandrell {
namespace {

using Clock = std::chrono::steady_clock;
/// A connection's TLS session, or none in the clear.
using TlsSession = std::unique_ptr<SSL, void (*)(SSL*)>;

constexpr std::size_t kWorkers = 32;
/// Connections that the system completes before the server takes them in. The library's own few
/// would drop the calls that arrive in a burst, and a dropped call tries again only after a second.
constexpr int kBacklog = 1024;
constexpr int kConnectionsPerAddress = 8;
/// From the accept, for the handshake and the whole request together, and again for the answer.
constexpr std::chrono::seconds kPatience{5};
/// How long a refused caller has to take its answer before the socket is closed. Closing on
/// unread bytes would reset the connection and could lose the answer on the way.
constexpr std::chrono::seconds kFarewell{1};
constexpr std::size_t kMaxHeadBytes = 2048;
constexpr std::size_t kMaxRequestBytes = kMaxHeadBytes + accounts_api::kMaxBodyBytes;
/// How often a waiting thread looks whether the server is stopping.
constexpr int kPollMs = 50;
/// A request is tried as soon as it has come, and once more when more of it comes. After that each
/// try waits twice as long as the last, so that a caller who drips costs a few readings, not one a
/// byte.
constexpr int kPromptTries = 2;
constexpr std::chrono::milliseconds kFirstPause{10};
constexpr std::chrono::milliseconds kLongestPause{1000};

// Kinds of warning.
const std::string kRefused = "account connection refused";
const std::string kUnfinished = "account request unfinished";

void NameEnd(decltype(&getpeername) ask, socket_t socket, std::string& ip, int& port) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    ask(socket, reinterpret_cast<sockaddr*>(&address), &size);
    char text[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    ip = text;
    port = ntohs(address.sin_port);
}

/// A socket that is closed when it goes, unless it has been let go first.
class OwnedSocket {
public:
    explicit OwnedSocket(socket_t socket) : socket_(socket) {}
    OwnedSocket(OwnedSocket&& other) noexcept : socket_(other.Release()) {}
    OwnedSocket& operator=(OwnedSocket&& other) noexcept {
        std::swap(socket_, other.socket_);
        return *this;
    }
    ~OwnedSocket() {
        if (socket_ != INVALID_SOCKET) close(socket_);
    }
    socket_t Get() const { return socket_; }
    socket_t Release() { return std::exchange(socket_, INVALID_SOCKET); }

private:
    socket_t socket_;
};

/// One try of the library's at a request, from the bytes that have come so far. It never waits
/// for the caller: a read past them fails and makes the try too early. The answer is kept until
/// the try is over, so that nothing is said on a try that was too early. So only the library reads
/// HTTP, and it decides alone when a request is whole.
class Attempt final : public httplib::Stream {
public:
    Attempt(socket_t socket, SSL* session, const std::string& received, bool ended)
        : socket_(socket), session_(session), received_(received), ended_(ended) {}

    ssize_t read(char* bytes, std::size_t size) override {
        if (given_ == received_.size()) {
            // Past the limit the read fails for good, and the library refuses the request.
            if (!ended_ && received_.size() < kMaxRequestBytes) tooEarly_ = true;
            return ended_ ? 0 : -1;
        }
        const std::size_t taken = std::min(size, received_.size() - given_);
        std::copy_n(received_.data() + given_, taken, bytes);
        given_ += taken;
        return static_cast<ssize_t>(taken);
    }
    ssize_t write(const char* bytes, std::size_t size) override {
        answer_.append(bytes, size);
        return static_cast<ssize_t>(size);
    }
    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        NameEnd(&getpeername, socket_, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        NameEnd(&getsockname, socket_, ip, port);
    }
    socket_t socket() const override { return socket_; }

    bool TooEarly() const { return tooEarly_; }

    /// Sends the answer, for as long as the caller takes it in time.
    void Send(const std::atomic<socket_t>& listener) const {
        const auto due = Clock::now() + kPatience;
        for (std::size_t sent = 0; sent < answer_.size() && Clock::now() < due;) {
            const char* rest = answer_.data() + sent;
            const std::size_t size = answer_.size() - sent;
            ERR_clear_error();
            const ssize_t moved = session_ ? SSL_write(session_, rest, static_cast<int>(size))
                                           : send(socket_, rest, size, MSG_NOSIGNAL);
            if (moved > 0) {
                sent += static_cast<std::size_t>(moved);
                continue;
            }
            pollfd waiting{.fd = socket_, .events = AwaitedEvents(static_cast<int>(moved))};
            if (waiting.events == 0 || listener == INVALID_SOCKET) break;
            poll(&waiting, 1, kPollMs);
        }
    }

private:
    /// After a failed send; none when it failed for good. TLS may have to read to write.
    short AwaitedEvents(int result) const {
        if (!session_) return errno == EAGAIN || errno == EINTR ? POLLOUT : short{0};
        switch (SSL_get_error(session_, result)) {
            case SSL_ERROR_WANT_READ: return POLLIN;
            case SSL_ERROR_WANT_WRITE: return POLLOUT;
            default: return 0;
        }
    }

    const socket_t socket_;
    SSL* const session_;
    const std::string& received_;
    const bool ended_;
    std::size_t given_ = 0;
    bool tooEarly_ = false;
    std::string answer_;
};

}  // namespace

/// The library's task queue, made ours. One thread only watches the connections that wait for
/// their callers. When one stirs, it goes to the workers, who take one connection of an address at
/// a time, and of the addresses that wait the one that has lately had the least of their time
/// (TimeShares): a worker reads what has come, through the TLS handshake if
/// there is one, and lets the library try the request. A try that is too early sends the
/// connection back to be watched. So a caller who stays silent, sends a byte at a time or never
/// sends the body that it announced costs a socket and not a worker, and a crowd of addresses
/// that keep the workers busy keeps a newcomer waiting only for the next worker that is free.
///
/// When the lobby is full, a newcomer displaces a connection of the address that holds the most,
/// if it holds more than the newcomer's own: one that is still watched goes, the one that has
/// waited longest first, or else one that waits for a worker is answered 503. Among addresses that
/// hold as many, the longest watched gives way. Past an address's share a connection is closed.
class Lobby final : public httplib::TaskQueue {
public:
    using Answer = std::function<bool(socket_t, SSL*, const std::string&, bool)>;

    Lobby(std::size_t capacity, SSL_CTX* tls, AccountWarnings& warnings, Answer answer)
        : capacity_(capacity), tls_(tls), warnings_(warnings), answer_(std::move(answer)) {
        threads_.emplace_back([this] { Watch(); });
        for (std::size_t i = 0; i < kWorkers; ++i) threads_.emplace_back([this] { Work(); });
    }
    ~Lobby() override { shutdown(); }
    Lobby(const Lobby&) = delete;
    Lobby& operator=(const Lobby&) = delete;

    /// The library hands over each accepted socket as a task that comes back to
    /// process_and_close_socket and so to Admit. It runs at once, on the listening thread, so
    /// that the connection's time starts at its accept.
    void enqueue(std::function<void()> task) override { task(); }

    void shutdown() override {
        {
            const std::lock_guard lock(mutex_);
            if (stopping_) return;
            stopping_ = true;
        }
        changed_.notify_all();
        Wake();
        threads_.clear();
        arrivals_.clear();
        lines_.clear();
        close(wake_);
        warnings_.Flush(true);
    }

    void Admit(socket_t socket) {
        fcntl(socket, F_SETFL, O_NONBLOCK);
        Guest guest(socket);
        std::string ip;
        int port = 0;
        NameEnd(&getpeername, socket, ip, port);
        guest.address = CallerOf(ip);
        const std::lock_guard lock(mutex_);
        if (stopping_) return;
        if (const auto seats = seats_.find(guest.address);
            seats != seats_.end() && seats->second >= kConnectionsPerAddress) {
            warnings_.Warn(kRefused, fmt::format("{} already holds {} account connections",
                                                 guest.address, kConnectionsPerAddress));
            return;
        }
        // Whom it displaces, if anyone, is for the watcher to choose, which sees them all.
        guest.overCapacity = held_ >= capacity_;
        if (tls_) {
            guest.session.reset(SSL_new(tls_));
            if (!guest.session) return;
            SSL_set_fd(guest.session.get(), socket);
            SSL_set_accept_state(guest.session.get());
        }
        ++held_;
        ++seats_[guest.address];
        arrivals_.push_back(std::move(guest));
        Wake();
    }

private:
    struct Guest {
        explicit Guest(socket_t socket) : socket(socket) {}

        OwnedSocket socket;
        /// CallerOf its address.
        std::string address;
        Clock::time_point accepted = Clock::now();
        TlsSession session{nullptr, &SSL_free};
        std::string received;   ///< The request so far, in the clear.
        std::size_t tried = 0;  ///< How much of it the library has last tried.
        int tries = 0;
        Clock::time_point nextTry;  ///< No try before.
        bool wantsToWrite = false;  ///< The TLS handshake has to send before it reads on.
        bool overCapacity = false;  ///< Came when the lobby was full, and is not settled yet.
        /// Refused: it has its answer and is only waited for to hang up, from `accepted` on.
        bool leaving = false;

        bool HasUntried() const { return received.size() > tried; }
    };
    /// The connections of one address that wait for a worker.
    struct Line {
        std::deque<Guest> guests;
        bool serving = false;  ///< A worker has one of them.
        bool inTurn = false;   ///< In turns_.
    };

    /// Under the lock: answers 503 and waits for the caller to hang up, or over TLS, where nothing
    /// can be said before a handshake, only closes. False when it is to be closed at once.
    bool SayGoodbye(Guest& guest) {
        GiveUpSeat(guest.address);
        warnings_.Warn(kRefused, fmt::format("The account server is full: a connection from {} "
                                             "was turned away",
                                             guest.address));
        if (tls_ || leaving_ == capacity_) return false;
        static const std::string busy = [] {
            const std::string body = fmt::format(R"({{"error":"{}"}})", accounts_api::kBusy);
            return fmt::format(
                "HTTP/1.1 503 Service Unavailable\r\nContent-Type: {}\r\nContent-Length: {}\r\n"
                "Connection: close\r\n\r\n{}",
                accounts_api::kContentType, body.size(), body);
        }();
        send(guest.socket.Get(), busy.data(), busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        ::shutdown(guest.socket.Get(), SHUT_WR);
        guest.leaving = true;
        guest.accepted = Clock::now();
        ++leaving_;
        return true;
    }

    void Wake() const {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = write(wake_, &one, sizeof one);
    }

    /// Watches the connections that wait for their callers, and the refused ones until they go.
    void Watch() {
        std::vector<Guest> watched;
        std::vector<pollfd> events;
        for (;;) {
            {
                const std::lock_guard lock(mutex_);
                if (stopping_) break;
                std::ranges::move(arrivals_, std::back_inserter(watched));
                arrivals_.clear();
                Settle(watched);
            }
            warnings_.Flush();
            events.assign(1, {.fd = wake_, .events = POLLIN});
            auto firstDue = Clock::time_point::max();
            for (const Guest& each : watched) {
                const short awaited = each.wantsToWrite ? POLLOUT : POLLIN;
                events.push_back({.fd = each.socket.Get(), .events = awaited});
                firstDue = std::min(firstDue, DueOf(each));
                if (each.HasUntried()) firstDue = std::min(firstDue, each.nextTry);
            }
            poll(events.data(), events.size(), MillisecondsUntil(firstDue));
            if (events[0].revents != 0) {
                std::uint64_t count = 0;
                [[maybe_unused]] const auto got = read(wake_, &count, sizeof count);
            }
            const auto now = Clock::now();
            std::vector<Guest> still, stirred;
            for (std::size_t i = 0; i < watched.size(); ++i) {
                Guest& guest = watched[i];
                const bool spoke = events[i + 1].revents != 0;
                if (guest.leaving) {
                    if ((spoke && !Drained(guest.socket.Get())) || now >= DueOf(guest)) {
                        Let(std::move(guest));
                    } else {
                        still.push_back(std::move(guest));
                    }
                } else if (spoke || (guest.HasUntried() && now >= guest.nextTry)) {
                    stirred.push_back(std::move(guest));
                } else if (now >= DueOf(guest)) {
                    warnings_.Warn(kUnfinished,
                                   fmt::format("A caller from {} did not finish its account "
                                               "request in {} s",
                                               guest.address, kPatience.count()));
                    Let(std::move(guest));
                } else {
                    still.push_back(std::move(guest));
                }
            }
            watched = std::move(still);
            if (stirred.empty()) continue;
            {
                const std::lock_guard lock(mutex_);
                for (Guest& each : stirred) Queue(std::move(each));
            }
            changed_.notify_all();
        }
    }

    /// Under the lock: gives a connection to the workers, behind the others of its address.
    void Queue(Guest guest) {
        const std::string address = guest.address;
        Line& line = lines_[address];
        line.guests.push_back(std::move(guest));
        if (!line.serving && !line.inTurn) {
            line.inTurn = true;
            turns_.push_back(address);
        }
    }

    /// Under the lock. Settles each newcomer that came when the lobby was full, as the class says.
    void Settle(std::vector<Guest>& watched) {
        std::vector<bool> gone(watched.size(), false), spoke(watched.size(), false);
        std::vector<Guest> refused;
        for (std::size_t i = 0; i < watched.size(); ++i) {
            Guest& newcomer = watched[i];
            if (!newcomer.overCapacity) continue;
            newcomer.overCapacity = false;
            while (held_ > capacity_) {
                // The most seats, then quiet before having spoken, then the oldest.
                using Weight = std::tuple<int, bool, Clock::rep>;
                std::optional<Weight> heaviest;
                std::size_t watchedVictim = watched.size();
                Line* lineVictim = nullptr;
                const auto consider = [&](const Guest& each, bool quiet, std::size_t j,
                                          Line* line) {
                    const Weight weight(seats_[each.address], quiet,
                                        -each.accepted.time_since_epoch().count());
                    if (heaviest && weight <= *heaviest) return;
                    heaviest = weight;
                    watchedVictim = j;
                    lineVictim = line;
                };
                for (std::size_t j = 0; j < watched.size(); ++j) {
                    const Guest& each = watched[j];
                    if (j == i || gone[j] || each.leaving || each.overCapacity) continue;
                    consider(each, !spoke[j], j, nullptr);
                }
                for (auto& [address, line] : lines_) {
                    if (!line.guests.empty()) consider(line.guests.front(), false, 0, &line);
                }
                if (heaviest && !lineVictim && !spoke[watchedVictim] &&
                    HasSpoken(watched[watchedVictim])) {
                    spoke[watchedVictim] = true;
                    continue;
                }
                const auto [seats, quiet, age] = heaviest.value_or(Weight{});
                const int own = seats_[newcomer.address];
                if (seats < own || (seats == own && !quiet)) {
                    if (SayGoodbye(newcomer)) refused.push_back(std::move(newcomer));
                    gone[i] = true;
                    break;
                }
                if (lineVictim) {
                    Guest victim = std::move(lineVictim->guests.front());
                    lineVictim->guests.pop_front();
                    if (SayGoodbye(victim)) refused.push_back(std::move(victim));
                } else if (quiet) {
                    GiveUpSeat(watched[watchedVictim].address);
                    warnings_.Warn(kRefused, fmt::format("The account server is full: a quiet "
                                                         "connection from {} gave way",
                                                         watched[watchedVictim].address));
                    gone[watchedVictim] = true;
                } else {
                    if (SayGoodbye(watched[watchedVictim])) {
                        refused.push_back(std::move(watched[watchedVictim]));
                    }
                    gone[watchedVictim] = true;
                }
            }
        }
        std::vector<Guest> kept;
        for (std::size_t i = 0; i < watched.size(); ++i) {
            if (!gone[i]) kept.push_back(std::move(watched[i]));
        }
        std::ranges::move(refused, std::back_inserter(kept));
        watched = std::move(kept);
    }

    /// Whether a watched connection has something for the library to try, or bytes on the way.
    static bool HasSpoken(const Guest& guest) {
        char byte = 0;
        return guest.HasUntried() ||
               recv(guest.socket.Get(), &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
    }

    /// Reads what has come, through the TLS handshake if there is one, as far as a request may
    /// go. False once the caller has hung up, or the handshake has failed.
    static bool Gather(Guest& guest) {
        char bytes[4096];
        guest.wantsToWrite = false;
        while (guest.received.size() < kMaxRequestBytes) {
            const std::size_t room =
                std::min(sizeof bytes, kMaxRequestBytes - guest.received.size());
            ERR_clear_error();
            const ssize_t got = guest.session
                                    ? SSL_read(guest.session.get(), bytes, static_cast<int>(room))
                                    : recv(guest.socket.Get(), bytes, room, 0);
            if (got > 0) {
                guest.received.append(bytes, static_cast<std::size_t>(got));
                continue;
            }
            if (!guest.session) return got < 0 && (errno == EAGAIN || errno == EINTR);
            switch (SSL_get_error(guest.session.get(), static_cast<int>(got))) {
                case SSL_ERROR_WANT_READ: return true;
                case SSL_ERROR_WANT_WRITE: guest.wantsToWrite = true; return true;
                default: return false;
            }
        }
        return true;
    }

    /// On a worker: reads, tries the request, and says whether the connection is to be watched
    /// again.
    bool Step(Guest& guest) {
        const bool open = Gather(guest);
        const auto now = Clock::now();
        if (guest.HasUntried() && (!open || now >= guest.nextTry)) {
            if (answer_(guest.socket.Get(), guest.session.get(), guest.received, !open)) {
                if (guest.session && SSL_is_init_finished(guest.session.get())) {
                    SSL_shutdown(guest.session.get());
                }
                ::shutdown(guest.socket.Get(), SHUT_RDWR);
                return false;
            }
            guest.tried = guest.received.size();
            ++guest.tries;
            const auto pause =
                guest.tries < kPromptTries
                    ? std::chrono::milliseconds(0)
                    : std::min(kLongestPause,
                               kFirstPause * (1 << std::min(guest.tries - kPromptTries, 10)));
            guest.nextTry = now + pause;
        }
        if (open && now < DueOf(guest)) return true;
        const bool handshaking = guest.session && !SSL_is_init_finished(guest.session.get());
        warnings_.Warn(kUnfinished,
                       fmt::format("A caller from {} {} its account request", guest.address,
                                   !open && handshaking ? "hung up in the TLS handshake before"
                                   : !open              ? "hung up before it finished"
                                                        : "did not finish in time"));
        return false;
    }

    static Clock::time_point DueOf(const Guest& guest) {
        return guest.accepted + (guest.leaving ? kFarewell : kPatience);
    }
    /// At most kPollMs, so that a stop is seen even if the wake-up was lost.
    static int MillisecondsUntil(Clock::time_point due) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now());
        return static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, kPollMs));
    }
    /// Reads some of what a refused caller still sends, never so much that one who floods it keeps
    /// the others waiting; false once it has hung up.
    static bool Drained(socket_t socket) {
        char bytes[4096];
        for (int reads = 0; reads < 4; ++reads) {
            const ssize_t got = recv(socket, bytes, sizeof bytes, 0);
            if (got <= 0) return got < 0 && (errno == EAGAIN || errno == EINTR);
        }
        return true;
    }

    /// Closes a connection that no worker has.
    void Let(Guest guest) {
        const std::lock_guard lock(mutex_);
        if (guest.leaving) {
            --leaving_;
        } else {
            GiveUpSeat(guest.address);
        }
    }

    void Work() {
        for (;;) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !turns_.empty(); });
            if (stopping_) return;
            // The address that has lately had the least of the workers' time.
            const auto now = Clock::now();
            const auto next = std::ranges::min_element(
                turns_, {}, [&](const std::string& each) { return had_.Of(each, now); });
            const std::string address = std::move(*next);
            turns_.erase(next);
            const auto place = lines_.find(address);
            Line& line = place->second;
            line.inTurn = false;
            if (line.guests.empty()) {
                // Its connections were turned away while it waited.
                if (!line.serving) lines_.erase(place);
                continue;
            }
            Guest guest = std::move(line.guests.front());
            line.guests.pop_front();
            line.serving = true;
            lock.unlock();
            const bool watchAgain = Step(guest);
            lock.lock();
            had_.Add(address, Clock::now() - now, Clock::now());
            line.serving = false;
            if (!line.guests.empty()) {
                line.inTurn = true;
                turns_.push_back(address);
                changed_.notify_one();
            } else {
                lines_.erase(place);
            }
            if (watchAgain) {
                arrivals_.push_back(std::move(guest));
                Wake();
            } else {
                GiveUpSeat(address);
            }
        }
    }

    /// Under the lock.
    void GiveUpSeat(const std::string& address) {
        --held_;
        if (--seats_[address] == 0) seats_.erase(address);
    }

    const std::size_t capacity_;
    SSL_CTX* const tls_;
    AccountWarnings& warnings_;
    const Answer answer_;
    const int wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    /// Connections in the lobby, from the accept until they are closed, but for the refused ones.
    std::size_t held_ = 0;
    std::size_t leaving_ = 0;
    std::map<std::string, int> seats_;
    /// Taken in by the listening thread or given back by a worker, not yet watched.
    std::vector<Guest> arrivals_;
    /// By address; and the addresses whose turn it is next, one that has a worker not among them.
    std::map<std::string, Line> lines_;
    std::deque<std::string> turns_;
    /// Of the workers, by address.
    TimeShares had_;
    std::vector<std::jthread> threads_;
};

BoundedHttp::BoundedHttp(const std::string& certificate, const std::string& key,
                         std::size_t maxConnections, AccountWarnings& warnings) {
    new_task_queue = [this, maxConnections, &warnings] {
        lobby_ = new Lobby(maxConnections, tls_.get(), warnings,
                           [this](socket_t socket, SSL* session, const std::string& received,
                                  bool ended) { return Answer(socket, session, received, ended); });
        return lobby_;
    };
    set_address_family(AF_INET);
    // The library's own choice would let a second server share the port.
    set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        fcntl(socket, F_SETFD, FD_CLOEXEC);
    });
    if (certificate.empty()) return;

    tls_.reset(SSL_CTX_new(TLS_server_method()));
    if (!tls_ || SSL_CTX_set_min_proto_version(tls_.get(), TLS1_2_VERSION) != 1 ||
        SSL_CTX_use_certificate_chain_file(tls_.get(), certificate.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(tls_.get(), key.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(tls_.get()) != 1) {
        throw std::runtime_error("the certificate or its key cannot be used");
    }
}

bool BoundedHttp::Bind(const std::string& host, int port) {
    return bind_to_port(host, port) && ::listen(svr_sock_, kBacklog) == 0;
}

bool BoundedHttp::process_and_close_socket(socket_t socket) {
    lobby_->Admit(socket);
    return true;
}

bool BoundedHttp::Answer(socket_t socket, SSL* session, const std::string& received, bool ended) {
    Attempt attempt(socket, session, received, ended);
    bool closedByCaller = false;
    process_request(attempt, true, closedByCaller, nullptr);
    if (attempt.TooEarly()) return false;
    attempt.Send(svr_sock_);
    return true;
}

}  // namespace vandrell
