#include "server/bounded_http.h"

#include <poll.h>

#include "platform/net/accounts_api.h"

namespace vandrell {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kWorkers = 32;
constexpr int kWorkersPerAddress = 8;
/// For the handshake and the whole request together, and again for each piece of the answer.
constexpr std::chrono::seconds kPatience{5};
constexpr std::size_t kMaxHeadBytes = 2048;
/// How often a waiting worker looks whether the server is stopping.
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
    Connection(socket_t socket, SSL_CTX* tls, const std::atomic<socket_t>& listener)
        : socket_(socket), secure_(tls != nullptr), listener_(listener) {
        fcntl(socket_, F_SETFL, O_NONBLOCK);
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
    const Clock::time_point requestDue_ = Clock::now() + kPatience;
    std::size_t bytesLeft_ = kMaxHeadBytes + accounts_api::kMaxBodyBytes;
};

}  // namespace

BoundedHttp::BoundedHttp(const std::string& certificate, const std::string& key) {
    new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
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

bool BoundedHttp::process_and_close_socket(socket_t socket) {
    Connection connection(socket, tls_.get(), svr_sock_);
    std::string address;
    int port = 0;
    connection.get_remote_ip_and_port(address, port);
    if (!TakeSeat(address)) return false;
    bool closedByCaller = false;
    const bool served = process_request(connection, true, closedByCaller, nullptr);
    GiveUpSeat(address);
    return served;
}

bool BoundedHttp::TakeSeat(const std::string& address) {
    const std::lock_guard lock(mutex_);
    int& taken = seats_[address];
    if (taken == kWorkersPerAddress) return false;
    ++taken;
    return true;
}

void BoundedHttp::GiveUpSeat(const std::string& address) {
    const std::lock_guard lock(mutex_);
    if (--seats_[address] == 0) seats_.erase(address);
}

}  // namespace vandrell
