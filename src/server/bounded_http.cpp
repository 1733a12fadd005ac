#include "server/bounded_http.h"

#include <fmt/core.h>
#include <poll.h>
#include <sys/eventfd.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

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

/// One caller's socket, which it closes. A read fails once the time or the bytes are spent.
class Connection final : public httplib::Stream {
public:
    Connection(socket_t socket, SSL_CTX* tls, const std::atomic<socket_t>& listener,
               Clock::time_point due)
        : socket_(socket), secure_(tls != nullptr), listener_(listener), requestDue_(due) {
        if (secure_) session_.reset(SSL_new(tls));
        if (!session_) return;
        SSL_set_fd(session_.get(), socket_);
        // The first read makes the handshake.
        SSL_set_accept_state(session_.get());
    }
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
        const ssize_t got = Persist(POLLIN, requestDue_, [&]() -> ssize_t {
            return secure_ ? SSL_read(session_.get(), bytes, static_cast<int>(size))
                           : recv(socket_, bytes, size, 0);
        });
        if (got > 0) bytesLeft_ -= got;
        return got;
    }
    ssize_t write(const char* bytes, std::size_t size) override {
        return Persist(POLLOUT, Clock::now() + kPatience, [&]() -> ssize_t {
            return secure_ ? SSL_write(session_.get(), bytes, static_cast<int>(size))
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
        if (secure_ && !session_) return -1;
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
        if (!secure_) return errno == EAGAIN || errno == EINTR ? direction : short{0};
        switch (SSL_get_error(session_.get(), -1)) {
            case SSL_ERROR_WANT_READ: return POLLIN;
            case SSL_ERROR_WANT_WRITE: return POLLOUT;
            default: return 0;
        }
    }

    const socket_t socket_;
    const bool secure_;
    const std::atomic<socket_t>& listener_;
    std::unique_ptr<SSL, void (*)(SSL*)> session_{nullptr, &SSL_free};
    const Clock::time_point requestDue_;
    std::size_t bytesLeft_ = kMaxHeadBytes + accounts_api::kMaxBodyBytes;
};

}  // namespace

/// The library's task queue, made ours. Accepted connections that have sent nothing wait here on
/// one thread that watches them all, so that a caller who connects and stays silent costs a socket
/// and not a worker; a connection goes to a worker once its first bytes are in. Past its capacity
/// a connection is answered 503 at once, and past an address's share it is closed.
class Lobby final : public httplib::TaskQueue {
public:
    using Serve = std::function<void(socket_t, Clock::time_point)>;

    Lobby(std::size_t capacity, bool secure, Serve serve)
        : capacity_(capacity), secure_(secure), serve_(std::move(serve)) {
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
        for (const Guest& each : arrivals_) close(each.socket);
        for (const Guest& each : ready_) close(each.socket);
        close(wake_);
    }

    void Admit(socket_t socket) {
        fcntl(socket, F_SETFL, O_NONBLOCK);
        Guest guest{.socket = socket, .accepted = Clock::now()};
        int port = 0;
        NameEnd(&getpeername, socket, guest.address, port);
        {
            const std::lock_guard lock(mutex_);
            if (stopping_ || seats_[guest.address] == kConnectionsPerAddress) {
                if (seats_[guest.address] == 0) seats_.erase(guest.address);
                close(socket);
                return;
            }
            if (held_ == capacity_) {
                SayGoodbye(guest);
                return;
            }
            ++held_;
            ++seats_[guest.address];
            arrivals_.push_back(std::move(guest));
        }
        Wake();
    }

private:
    struct Guest {
        socket_t socket;
        std::string address;
        Clock::time_point accepted;
        /// Refused: it has its answer and is only waited for to hang up.
        bool leaving = false;
    };

    /// Under the lock. Over TLS nothing can be said before a handshake, so it is only closed.
    void SayGoodbye(Guest& guest) {
        if (secure_ || leaving_ == capacity_) {
            close(guest.socket);
            return;
        }
        static const std::string busy = [] {
            const std::string body = R"({"error":"The server is busy. Try again in a moment."})";
            return fmt::format(
                "HTTP/1.1 503 Service Unavailable\r\nContent-Type: {}\r\nContent-Length: {}\r\n"
                "Connection: close\r\n\r\n{}",
                accounts_api::kContentType, body.size(), body);
        }();
        send(guest.socket, busy.data(), busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        ::shutdown(guest.socket, SHUT_WR);
        guest.leaving = true;
        ++leaving_;
        arrivals_.push_back(std::move(guest));
        Wake();
    }

    void Wake() const {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = write(wake_, &one, sizeof one);
    }

    /// Watches the connections that have sent nothing yet, and the refused ones until they go.
    void Watch() {
        std::vector<Guest> watched;
        std::vector<pollfd> events;
        for (;;) {
            {
                const std::lock_guard lock(mutex_);
                if (stopping_) break;
                std::ranges::move(arrivals_, std::back_inserter(watched));
                arrivals_.clear();
            }
            events.assign(1, {.fd = wake_, .events = POLLIN});
            auto firstDue = Clock::time_point::max();
            for (const Guest& each : watched) {
                events.push_back({.fd = each.socket, .events = POLLIN});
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
                    Hand(std::move(guest));
                } else if ((stirred && !Drained(guest.socket)) || now >= DueOf(guest)) {
                    Let(guest);
                } else {
                    still.push_back(std::move(guest));
                }
            }
            watched = std::move(still);
        }
        for (const Guest& each : watched) close(each.socket);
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
            ready_.push_back(std::move(guest));
        }
        changed_.notify_one();
    }

    /// Closes a connection that no worker had.
    void Let(const Guest& guest) {
        close(guest.socket);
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
            changed_.wait(lock, [this] { return stopping_ || !ready_.empty(); });
            if (stopping_) return;
            const Guest guest = std::move(ready_.front());
            ready_.pop_front();
            lock.unlock();
            serve_(guest.socket, guest.accepted);
            lock.lock();
            GiveUpSeat(guest.address);
        }
    }

    /// Under the lock.
    void GiveUpSeat(const std::string& address) {
        --held_;
        if (--seats_[address] == 0) seats_.erase(address);
    }

    const std::size_t capacity_;
    const bool secure_;
    const Serve serve_;
    const int wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    /// Connections in the lobby, from the accept until they are closed, and the refused ones.
    std::size_t held_ = 0;
    std::size_t leaving_ = 0;
    std::map<std::string, int> seats_;
    /// Taken in by the listening thread, not yet watched.
    std::vector<Guest> arrivals_;
    /// Have sent something, and wait for a worker.
    std::deque<Guest> ready_;
    std::vector<std::jthread> threads_;
};

BoundedHttp::BoundedHttp(const std::string& certificate, const std::string& key,
                         std::size_t maxConnections) {
    new_task_queue = [this, maxConnections] {
        lobby_ = new Lobby(
            maxConnections, tls_ != nullptr,
            [this](socket_t socket, Clock::time_point accepted) { Serve(socket, accepted); });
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

void BoundedHttp::Serve(socket_t socket, Clock::time_point accepted) {
    Connection connection(socket, tls_.get(), svr_sock_, accepted + kPatience);
    bool closedByCaller = false;
    process_request(connection, true, closedByCaller, nullptr);
}

}  // namespace vandrell
