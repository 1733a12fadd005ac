#include "server/bounded_http.h"

#include <fmt/core.h>
#include <poll.h>
#include <sys/eventfd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/net/accounts_api.h"

namespace vandrell {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kWorkers = 32;
/// Connections that the system completes before the server takes them in. The library's own few
/// would drop the calls that arrive in a burst, and a dropped call tries again only after a second.
constexpr int kBacklog = 1024;
constexpr int kConnectionsPerAddress = 8;
/// From the accept, for the handshake and the whole request together, and again for each piece of
/// the answer.
constexpr std::chrono::seconds kPatience{5};
/// How long a refused caller has to take its answer before the socket is closed. Closing on
/// unread bytes would reset the connection and could lose the answer on the way.
constexpr std::chrono::seconds kFarewell{1};
constexpr std::size_t kMaxHeadBytes = 2048;
constexpr std::size_t kMaxRequestBytes = kMaxHeadBytes + accounts_api::kMaxBodyBytes;
/// How often a waiting thread looks whether the server is stopping.
constexpr int kPollMs = 50;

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

/// One caller's socket, which it closes, with its TLS session if it has one and the request as far
/// as it has been read before. A read fails once the time or the bytes are spent.
class Connection final : public httplib::Stream {
public:
    Connection(socket_t socket, TlsSession session, std::string received,
               const std::atomic<socket_t>& listener, Clock::time_point due)
        : socket_(socket),
          session_(std::move(session)),
          received_(std::move(received)),
          listener_(listener),
          requestDue_(due) {}
    ~Connection() override {
        if (session_ && SSL_is_init_finished(session_.get())) SSL_shutdown(session_.get());
        shutdown(socket_, SHUT_RDWR);
        close(socket_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ssize_t read(char* bytes, std::size_t size) override {
        size = std::min(size, bytesLeft_);
        if (size == 0) return -1;
        if (given_ < received_.size()) {
            const std::size_t taken = std::min(size, received_.size() - given_);
            std::copy_n(received_.data() + given_, taken, bytes);
            given_ += taken;
            bytesLeft_ -= taken;
            return static_cast<ssize_t>(taken);
        }
        const ssize_t got = Persist(POLLIN, requestDue_, [&]() -> ssize_t {
            return session_ ? SSL_read(session_.get(), bytes, static_cast<int>(size))
                            : recv(socket_, bytes, size, 0);
        });
        if (got > 0) bytesLeft_ -= got;
        return got;
    }
    ssize_t write(const char* bytes, std::size_t size) override {
        return Persist(POLLOUT, Clock::now() + kPatience, [&]() -> ssize_t {
            return session_ ? SSL_write(session_.get(), bytes, static_cast<int>(size))
                            : send(socket_, bytes, size, MSG_NOSIGNAL);
        });
    }
    // Reading and writing do their own waiting.
    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        NameEnd(&getpeername, socket_, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        NameEnd(&getsockname, socket_, ip, port);
    }
    socket_t socket() const override { return socket_; }

private:
    /// Repeats a transfer that would block, until it moves something, fails or is overdue.
    template <class Transfer>
    ssize_t Persist(short direction, Clock::time_point due, const Transfer& transfer) {
        while (Clock::now() < due) {
            ERR_clear_error();
            const ssize_t moved = transfer();
            if (moved >= 0) return moved;
            pollfd waiting{.fd = socket_, .events = AwaitedEvents(direction)};
            if (waiting.events == 0 || listener_ == INVALID_SOCKET) break;
            poll(&waiting, 1, kPollMs);
        }
        return -1;
    }
    /// After a failed transfer; none when it failed for good. TLS may have to write to read.
    short AwaitedEvents(short direction) const {
        if (!session_) return errno == EAGAIN || errno == EINTR ? direction : short{0};
        switch (SSL_get_error(session_.get(), -1)) {
            case SSL_ERROR_WANT_READ: return POLLIN;
            case SSL_ERROR_WANT_WRITE: return POLLOUT;
            default: return 0;
        }
    }

    const socket_t socket_;
    const TlsSession session_;
    const std::string received_;
    std::size_t given_ = 0;
    const std::atomic<socket_t>& listener_;
    const Clock::time_point requestDue_;
    std::size_t bytesLeft_ = kMaxRequestBytes;
};

bool IsNamed(std::string_view line, std::string_view name) {
    return line.size() > name.size() && line[name.size()] == ':' &&
           std::ranges::equal(line.substr(0, name.size()), name, [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

/// Whether these bytes can begin a request: a method in capitals, then a space. Anything else, such
/// as a TLS greeting to a server in the clear, is hung up on at once.
bool BeginsARequest(std::string_view bytes) {
    constexpr std::size_t kLongestMethod = 7;
    const std::size_t space = bytes.find(' ');
    const std::string_view method = bytes.substr(0, std::min(space, kLongestMethod + 1));
    return method.size() <= kLongestMethod &&
           std::ranges::all_of(method, [](char c) { return c >= 'A' && c <= 'Z'; }) &&
           (space != std::string_view::npos || bytes.size() <= kLongestMethod);
}

/// Whether these bytes hold a whole request, or as much as one may have, so that a worker can
/// answer it without waiting on the caller.
bool IsWhole(std::string_view bytes) {
    if (bytes.size() >= kMaxRequestBytes) return true;
    const std::size_t headEnd = bytes.find("\r\n\r\n");
    if (headEnd == std::string_view::npos) return false;
    const std::string_view head = bytes.substr(0, headEnd + 2), body = bytes.substr(headEnd + 4);
    std::size_t length = 0;
    for (std::size_t start = head.find("\r\n") + 2; start < head.size();) {
        const std::size_t end = head.find("\r\n", start);
        const std::string_view line = head.substr(start, end - start);
        start = end + 2;
        if (IsNamed(line, "transfer-encoding")) {
            return body.starts_with("0\r\n\r\n") || body.find("\r\n0\r\n\r\n") != body.npos;
        }
        if (IsNamed(line, "content-length")) {
            std::string_view digits = line.substr(line.find(':') + 1);
            while (digits.starts_with(' ') || digits.starts_with('\t')) digits.remove_prefix(1);
            const auto parsed =
                std::from_chars(digits.data(), digits.data() + digits.size(), length);
            // The library refuses a length that does not read as a number.
            if (parsed.ec != std::errc{}) return true;
        }
    }
    return body.size() >= length;
}

}  // namespace

/// The library's task queue, made ours. An accepted connection waits on one thread that watches
/// them all until its request is whole, TLS handshake and all, and only then goes to a worker; so a
/// caller who connects and stays silent, or sends a byte at a time, costs a socket and not a
/// worker. When the lobby is full, the caller that has waited longest without a whole request gives
/// way to a newcomer: a silent crowd is cheap to turn out, and an honest request is whole in one
/// round trip. Only when every connection held has its request in is a newcomer answered 503. Past
/// an address's share a connection is closed.
class Lobby final : public httplib::TaskQueue {
public:
    using Serve = std::function<void(socket_t, TlsSession, std::string, Clock::time_point)>;

    Lobby(std::size_t capacity, SSL_CTX* tls, Serve serve)
        : capacity_(capacity), tls_(tls), serve_(std::move(serve)) {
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
        ready_.clear();
        close(wake_);
    }

    void Admit(socket_t socket) {
        fcntl(socket, F_SETFL, O_NONBLOCK);
        Guest guest(socket);
        int port = 0;
        NameEnd(&getpeername, socket, guest.address, port);
        const std::lock_guard lock(mutex_);
        if (stopping_ || seats_[guest.address] == kConnectionsPerAddress) {
            if (seats_[guest.address] == 0) seats_.erase(guest.address);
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
        ++waiting_;
        ++seats_[guest.address];
        arrivals_.push_back(std::move(guest));
        Wake();
    }

private:
    struct Guest {
        explicit Guest(socket_t socket) : socket(socket) {}

        OwnedSocket socket;
        std::string address;
        Clock::time_point accepted = Clock::now();
        TlsSession session{nullptr, &SSL_free};
        std::string received;       ///< The request so far, in the clear.
        bool wantsToWrite = false;  ///< The TLS handshake has to send before it reads on.
        bool overCapacity = false;  ///< Came when the lobby was full, and is not settled yet.
        /// Refused: it has its answer and is only waited for to hang up.
        bool leaving = false;
    };
    enum class Progress { Whole, Partial, Gone };

    /// Under the lock: answers 503 and waits for the caller to hang up, or over TLS, where nothing
    /// can be said before a handshake, only closes. False when it is to be closed at once.
    bool SayGoodbye(Guest& guest) {
        GiveUpSeat(guest.address);
        --waiting_;
        if (tls_ || leaving_ == capacity_) return false;
        static const std::string busy = [] {
            const std::string body = R"({"error":"The server is busy. Try again in a moment."})";
            return fmt::format(
                "HTTP/1.1 503 Service Unavailable\r\nContent-Type: {}\r\nContent-Length: {}\r\n"
                "Connection: close\r\n\r\n{}",
                accounts_api::kContentType, body.size(), body);
        }();
        send(guest.socket.Get(), busy.data(), busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        ::shutdown(guest.socket.Get(), SHUT_WR);
        guest.leaving = true;
        ++leaving_;
        return true;
    }

    void Wake() const {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = write(wake_, &one, sizeof one);
    }

    /// Watches the connections whose requests are not whole yet, and the refused ones until they
    /// go.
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
            events.assign(1, {.fd = wake_, .events = POLLIN});
            auto firstDue = Clock::time_point::max();
            for (const Guest& each : watched) {
                const short awaited = each.wantsToWrite ? POLLOUT : POLLIN;
                events.push_back({.fd = each.socket.Get(), .events = awaited});
                firstDue = std::min(firstDue, DueOf(each));
            }
            poll(events.data(), events.size(), MillisecondsUntil(firstDue));
            if (events[0].revents != 0) {
                std::uint64_t count = 0;
                [[maybe_unused]] const auto got = read(wake_, &count, sizeof count);
            }
            const auto now = Clock::now();
            std::vector<Guest> still;
            for (std::size_t i = 0; i < watched.size(); ++i) {
                Guest& guest = watched[i];
                const bool stirred = events[i + 1].revents != 0;
                if (stirred && !guest.leaving) {
                    const Progress progress = Gather(guest);
                    if (progress == Progress::Whole) {
                        Hand(std::move(guest));
                        continue;
                    }
                    if (progress == Progress::Partial && now < DueOf(guest)) {
                        still.push_back(std::move(guest));
                        continue;
                    }
                    Let(std::move(guest));
                } else if ((stirred && !Drained(guest.socket.Get())) || now >= DueOf(guest)) {
                    Let(std::move(guest));
                } else {
                    still.push_back(std::move(guest));
                }
            }
            watched = std::move(still);
        }
    }

    /// Under the lock. Each newcomer that came when the lobby was full displaces the connection
    /// that has waited longest without a whole request, or, when every other has its request in, is
    /// refused. What the candidates have sent by now is read first, so that one whose request has
    /// just come in whole goes to a worker rather than out.
    void Settle(std::vector<Guest>& watched) {
        enum class Fate { Stays, Handed, Closed };
        std::vector<Fate> fates(watched.size(), Fate::Stays);
        bool handed = false;
        for (std::size_t i = 0; i < watched.size(); ++i) {
            Guest& newcomer = watched[i];
            if (!newcomer.overCapacity) continue;
            newcomer.overCapacity = false;
            while (held_ > capacity_) {
                std::optional<std::size_t> oldest;
                for (std::size_t j = 0; j < watched.size(); ++j) {
                    const Guest& each = watched[j];
                    if (j == i || fates[j] != Fate::Stays || each.leaving || each.overCapacity) {
                        continue;
                    }
                    if (!oldest || each.accepted < watched[*oldest].accepted) oldest = j;
                }
                if (!oldest) {
                    if (!SayGoodbye(newcomer)) fates[i] = Fate::Closed;
                    break;
                }
                Guest& candidate = watched[*oldest];
                --waiting_;
                if (Gather(candidate) == Progress::Whole) {
                    fates[*oldest] = Fate::Handed;
                    ready_.push_back(std::move(candidate));
                    handed = true;
                } else {
                    GiveUpSeat(candidate.address);
                    fates[*oldest] = Fate::Closed;
                }
            }
        }
        if (handed) changed_.notify_all();
        std::vector<Guest> kept;
        for (std::size_t i = 0; i < watched.size(); ++i) {
            if (fates[i] == Fate::Stays) kept.push_back(std::move(watched[i]));
        }
        watched = std::move(kept);
    }

    /// Reads what has come, through the TLS handshake if there is one.
    static Progress Gather(Guest& guest) {
        char bytes[4096];
        guest.wantsToWrite = false;
        for (;;) {
            const std::size_t room =
                std::min(sizeof bytes, kMaxRequestBytes - guest.received.size());
            ERR_clear_error();
            const ssize_t got = guest.session
                                    ? SSL_read(guest.session.get(), bytes, static_cast<int>(room))
                                    : recv(guest.socket.Get(), bytes, room, 0);
            if (got > 0) {
                guest.received.append(bytes, static_cast<std::size_t>(got));
                if (!BeginsARequest(guest.received)) return Progress::Gone;
                if (IsWhole(guest.received)) return Progress::Whole;
                continue;
            }
            if (!guest.session) {
                return got < 0 && (errno == EAGAIN || errno == EINTR) ? Progress::Partial
                                                                      : Progress::Gone;
            }
            switch (SSL_get_error(guest.session.get(), static_cast<int>(got))) {
                case SSL_ERROR_WANT_READ: return Progress::Partial;
                case SSL_ERROR_WANT_WRITE: guest.wantsToWrite = true; return Progress::Partial;
                default: return Progress::Gone;
            }
        }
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

    void Hand(Guest guest) {
        {
            const std::lock_guard lock(mutex_);
            --waiting_;
            ready_.push_back(std::move(guest));
        }
        changed_.notify_one();
    }

    /// Closes a connection that no worker had.
    void Let(Guest guest) {
        const std::lock_guard lock(mutex_);
        if (guest.leaving) {
            --leaving_;
        } else {
            --waiting_;
            GiveUpSeat(guest.address);
        }
    }

    void Work() {
        for (;;) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !ready_.empty(); });
            if (stopping_) return;
            Guest guest = std::move(ready_.front());
            ready_.pop_front();
            lock.unlock();
            const std::string address = guest.address;
            serve_(guest.socket.Release(), std::move(guest.session), std::move(guest.received),
                   guest.accepted);
            lock.lock();
            GiveUpSeat(address);
        }
    }

    /// Under the lock.
    void GiveUpSeat(const std::string& address) {
        --held_;
        if (--seats_[address] == 0) seats_.erase(address);
    }

    const std::size_t capacity_;
    SSL_CTX* const tls_;
    const Serve serve_;
    const int wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    /// Connections in the lobby, from the accept until they are closed, and the refused ones.
    std::size_t held_ = 0;
    std::size_t leaving_ = 0;
    /// Held connections whose requests are not whole yet.
    std::size_t waiting_ = 0;
    std::map<std::string, int> seats_;
    /// Taken in by the listening thread, not yet watched.
    std::vector<Guest> arrivals_;
    /// Whole requests that wait for a worker.
    std::deque<Guest> ready_;
    std::vector<std::jthread> threads_;
};

BoundedHttp::BoundedHttp(const std::string& certificate, const std::string& key,
                         std::size_t maxConnections) {
    new_task_queue = [this, maxConnections] {
        lobby_ = new Lobby(maxConnections, tls_.get(),
                           [this](socket_t socket, TlsSession session, std::string received,
                                  Clock::time_point accepted) {
                               Serve(socket, std::move(session), std::move(received), accepted);
                           });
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

void BoundedHttp::Serve(socket_t socket, TlsSession session, std::string received,
                        Clock::time_point accepted) {
    Connection connection(socket, std::move(session), std::move(received), svr_sock_,
                          accepted + kPatience);
    bool closedByCaller = false;
    process_request(connection, true, closedByCaller, nullptr);
}

}  // namespace vandrell
