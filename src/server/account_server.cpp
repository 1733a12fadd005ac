#include "server/account_server.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <gnutls/gnutls.h>
#include <microhttpd.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/base/log.h"
#include "platform/net/accounts_api.h"
#include "platform/net/transport.h"
#include "server/allowance.h"
#include "server/server.h"

namespace vandrell {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kConnectionsPerAddress = 8;
/// Connections of one address that the library holds before their handshake and head have come.
/// A crowd that greets as fast as it can then has as many greetings in the library as it has
/// addresses, not as many as it has connections, and a newcomer's is among the next to be read.
constexpr int kGreetingsPerAddress = 1;
/// A greeting holds up the next of its address no longer than this: one that has stalled costs
/// the readers nothing, and another game behind the same router should not wait for it.
constexpr std::chrono::seconds kTurnToGreet{1};
/// From the accept, for the handshake and the whole request together. The library's own timeout
/// counts only a pause, which a caller who drips never makes.
constexpr std::chrono::seconds kPatience{5};
/// For each pause, and so for the answer to be taken.
constexpr unsigned kPauseSeconds = 5;
/// Connections past the capacity that are taken in to be told that the server is busy, or that
/// have been hung up on and are not closed yet. Past those a newcomer makes room all the same, so
/// that the open files stay bounded, one at a time.
constexpr unsigned kToldBusy = 64;
/// Files that the process keeps open besides the account connections: the sockets for rooms and
/// for listening, the library's own, the store's, the log's, and a game's when it hosts.
constexpr rlim_t kOtherFiles = 256;
/// All that a connection's head may take, with the library's own bookkeeping.
constexpr std::size_t kHeadMemory = 4096;
constexpr int kBacklog = 1024;
/// How long the accepting thread rests when the system has no file for a newcomer.
constexpr int kRestWhenStarvedMs = 100;
/// Connections that the accepting thread takes in before it hands the readers those whose turn to
/// greet has come, and looks whether the server stops: newcomers that come faster than it takes
/// them, without end, hold up neither.
constexpr int kAcceptsAtOnce = 64;
/// Threads that read and write the connections and make their TLS handshakes, each the only thread
/// of a daemon of the library's, so that the server chooses which one takes a connection.
const unsigned kReaders = std::clamp(std::thread::hardware_concurrency(), 2U, 8U);
/// How often the deadlines are looked at and the warnings written.
constexpr std::chrono::milliseconds kWatchEvery{100};

// Kinds of warning.
const std::string kRefused = "account connection refused";
const std::string kUnfinished = "account request unfinished";

std::string AddressOf(const sockaddr* address) {
    char text[INET6_ADDRSTRLEN] = "";
    if (address->sa_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text,
                  sizeof text);
    } else if (address->sa_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text,
                  sizeof text);
    }
    return text;
}

int SocketOf(MHD_Connection* connection) {
    return MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD)->connect_fd;
}
AccountLedger::Id IdOf(void* context) {
    return static_cast<AccountLedger::Id>(reinterpret_cast<std::uintptr_t>(context));
}
/// What tells a socket from a later one of the same number; 0 for a number that is not open.
ino_t IdentityOf(int socket) {
    struct stat status {};
    return fstat(socket, &status) == 0 ? status.st_ino : 0;
}

std::string Header(MHD_Connection* connection, const char* name) {
    const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
    return value ? value : "";
}
bool Has(MHD_Connection* connection, const char* name) {
    return MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name) != nullptr;
}

/// Turns a request away by its head, before the body is read. Only a plain body of a stated
/// length is taken, since a chunked or compressed one could grow past any limit.
std::optional<AccountDesk::Answer> Screen(MHD_Connection* connection, std::string_view method,
                                          std::string_view path) {
    using namespace accounts_api;
    if (method != "POST" || (path != kCreatePath && path != kLogInPath)) {
        return AccountDesk::Refusal(404, "There is no such request.");
    }
    const std::string length = Header(connection, MHD_HTTP_HEADER_CONTENT_LENGTH);
    std::uint64_t bytes = 0;
    const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), bytes);
    if (length.empty() || error != std::errc{} || end != length.data() + length.size() ||
        Has(connection, MHD_HTTP_HEADER_TRANSFER_ENCODING) ||
        Has(connection, MHD_HTTP_HEADER_CONTENT_ENCODING) ||
        !Header(connection, MHD_HTTP_HEADER_CONTENT_TYPE).starts_with(kContentType)) {
        return AccountDesk::Refusal(400, "The request must be plain JSON of a stated length.");
    }
    if (bytes > kMaxBodyBytes) return AccountDesk::Refusal(413, "The request is too long.");
    return std::nullopt;
}

MHD_Result Give(MHD_Connection* connection, const AccountDesk::Answer& answer) {
    MHD_Response* response = MHD_create_response_from_buffer(
        answer.body.size(), const_cast<char*>(answer.body.data()), MHD_RESPMEM_MUST_COPY);
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, accounts_api::kContentType);
    // One request a connection, so that a connection's deadline is its request's.
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
    const MHD_Result queued =
        MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
    MHD_destroy_response(response);
    return queued;
}

std::string Contents(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file) throw std::runtime_error("the certificate or its key cannot be read");
    return text.str();
}

/// Gives a connection to a reader: true once the library has it, or has closed it without a word
/// as it may; false when it refuses it, and has closed it.
bool HandOver(MHD_Daemon* reader, int socket, const sockaddr_storage& from, socklen_t fromSize) {
    if (account_testing::lostByReaders > 0) {
        --account_testing::lostByReaders;
        close(socket);
        return true;
    }
    if (account_testing::refusedByReaders > 0) {
        --account_testing::refusedByReaders;
        close(socket);
        return false;
    }
    return MHD_add_connection(reader, socket, reinterpret_cast<const sockaddr*>(&from), fromSize) ==
           MHD_YES;
}

/// Whether the TLS library takes the pair, as the server will hand it over.
bool Usable(const std::string& certificate, const std::string& key) {
    gnutls_certificate_credentials_t credentials = nullptr;
    if (gnutls_certificate_allocate_credentials(&credentials) < 0) return false;
    const auto datum = [](const std::string& text) {
        return gnutls_datum_t{reinterpret_cast<unsigned char*>(const_cast<char*>(text.data())),
                              static_cast<unsigned>(text.size())};
    };
    const gnutls_datum_t chain = datum(certificate), secret = datum(key);
    const bool usable =
        gnutls_certificate_set_x509_key_mem(credentials, &chain, &secret, GNUTLS_X509_FMT_PEM) >= 0;
    gnutls_certificate_free_credentials(credentials);
    return usable;
}

/// Raises the process's limit of open files as far as `wanted` connections need, or as far as the
/// system lets it; how many connections that leaves room for.
std::size_t RoomForConnections(std::size_t wanted) {
    const rlim_t needed = wanted + kToldBusy + kOtherFiles;
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_cur < needed) {
        rlimit raised = files;
        raised.rlim_cur = std::min(needed, files.rlim_max);
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) files = raised;
    }
    if (files.rlim_cur >= needed) return wanted;
    const std::size_t room =
        files.rlim_cur > kToldBusy + kOtherFiles ? files.rlim_cur - kToldBusy - kOtherFiles : 1;
    log::Warning(
        "This system lets the server open {} files at once: it holds {} account "
        "connections, not {}",
        files.rlim_cur, room, wanted);
    return room;
}

}  // namespace

/// The library's callbacks, which find the server in their first argument.
struct AccountServer::Callbacks {
    // The connection's id in the ledger is kept in its context, for its requests and its close.
    // The library starts a connection while it holds its socket, so no other has that number.
    static void Notice(void* server, MHD_Connection* connection, void** context,
                       MHD_ConnectionNotificationCode code) {
        auto& self = *static_cast<AccountServer*>(server);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            const std::lock_guard lock(self.mutex_);
            *context = reinterpret_cast<void*>(
                static_cast<std::uintptr_t>(self.ledger_.Holding(SocketOf(connection))));
            return;
        }
        self.Closed(IdOf(*context));
    }

    static MHD_Result Handle(void* server, MHD_Connection* connection, const char* path,
                             const char* method, const char*, const char* upload,
                             std::size_t* uploadSize, void** context) {
        auto& self = *static_cast<AccountServer*>(server);
        auto* request = static_cast<Request*>(*context);
        if (!request) {
            const auto* own =
                MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
            request = new Request{.id = IdOf(own->socket_context), .path = path};
            *context = request;
            const auto* client =
                MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
            request->address = AddressOf(client->client_addr);
            request->answer = self.Heard(connection, *request, method);
            return request->answer ? Give(connection, *request->answer) : MHD_YES;
        }
        // The library gives no more than the length that the head states, which Screen bounds.
        if (*uploadSize > 0) {
            request->body.append(upload, *uploadSize);
            *uploadSize = 0;
            return MHD_YES;
        }
        if (request->answer) return Give(connection, *request->answer);
        self.Whole(request->id);
        if (self.Ask(connection, *request)) return MHD_YES;
        return Give(connection, *request->answer);
    }

    static void Forget(void*, MHD_Connection*, void** context, MHD_RequestTerminationCode) {
        delete static_cast<Request*>(*context);
        *context = nullptr;
    }
};

AccountServer::AccountServer(const ServerOptions& options)
    : capacity_(RoomForConnections(options.accountConnections)),
      desk_(options.dataFolder, options.accountAttempts, options.accountHashes, &warnings_),
      ledger_({.capacity = capacity_,
               .toldBusy = kToldBusy,
               .readers = kReaders,
               .perAddress = kConnectionsPerAddress,
               .greetingsPerAddress = kGreetingsPerAddress,
               .turnToGreet = kTurnToGreet,
               .patience = kPatience}) {
    if (options.certificate.empty()) return;
    certificate_ = Contents(options.certificate);
    key_ = Contents(options.key);
    if (!Usable(certificate_, key_)) {
        throw std::runtime_error("the certificate or its key cannot be used");
    }
}

AccountServer::~AccountServer() {
    // No connection comes in or goes to the library after this.
    if (acceptor_.joinable()) {
        acceptor_.request_stop();
        Wake();
        acceptor_.join();
    }
    if (listening_ >= 0) close(listening_);
    if (!readers_.empty()) {
        std::unique_lock lock(mutex_);
        closing_ = true;
        for (const int socket : ledger_.Shut(Clock::now())) close(socket);
        // The library may not stop while a connection waits for its answer.
        answered_.wait(lock, [this] { return unanswered_ == 0; });
        lock.unlock();
        // No callback comes after.
        for (MHD_Daemon* reader : readers_) MHD_stop_daemon(reader);
    }
    if (wake_ >= 0) close(wake_);
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    stopping_.notify_all();
    watcher_ = {};
    warnings_.Flush(true);
}

bool AccountServer::Listen(const std::string& host, std::uint16_t port) {
    // Resolved as the rooms' address is, so that a host name serves both.
    const std::optional<ENetAddress> resolved = transport::Resolve({host, port});
    if (!resolved) return false;
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port)};
    address.sin_addr.s_addr = resolved->host;
    listening_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(listening_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(listening_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listening_, kBacklog) != 0) {
        close(listening_);
        listening_ = -1;
        return false;
    }
    wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // epoll where there is one: each reader's work then grows with its busy connections, not with
    // all that it holds.
    unsigned flags = MHD_USE_AUTO_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME |
                     MHD_USE_NO_LISTEN_SOCKET | MHD_USE_ITC;
    const auto number = [](auto value) { return static_cast<intptr_t>(value); };
    std::vector<MHD_OptionItem> options = {
        // Any one may be given them all. The library forgets a connection a little after it has
        // told the server that it closed, so its count runs a little behind the server's own. It
        // must never reach this: a connection handed to a reader that is full is closed on the
        // reader's thread without a word, and in the library's version that we build on that
        // reader then serves nobody again.
        {MHD_OPTION_CONNECTION_LIMIT, number(capacity_ + 2 * kToldBusy), nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, number(kPauseSeconds), nullptr},
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT, number(kHeadMemory), nullptr},
        {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&Callbacks::Notice), this},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&Callbacks::Forget), nullptr},
    };
    if (!certificate_.empty()) {
        flags |= MHD_USE_TLS;
        options.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, certificate_.data()});
        options.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, key_.data()});
        options.push_back({MHD_OPTION_HTTPS_PRIORITIES, 0,
                           const_cast<char*>("NORMAL:-VERS-TLS1.0:-VERS-TLS1.1")});
    }
    options.push_back({MHD_OPTION_END, 0, nullptr});
    if (wake_ < 0) return false;
    for (unsigned i = 0; i < kReaders; ++i) {
        MHD_Daemon* reader = MHD_start_daemon(flags, 0, nullptr, nullptr, &Callbacks::Handle, this,
                                              MHD_OPTION_ARRAY, options.data(), MHD_OPTION_END);
        if (!reader) return false;
        readers_.push_back(reader);
    }
    acceptor_ = std::jthread([this](const std::stop_token& stop) { Accept(stop); });
    watcher_ = std::jthread([this] { Watch(); });
    return true;
}

void AccountServer::Accept(const std::stop_token& stop) {
    // Resting, the system had no file for a newcomer. Full, the server holds all that it takes in
    // and either one that it hung up on is still closing or every other is being answered: a
    // newcomer waits in the system's queue until one is gone, so that each gives way only once
    // the last to give way has.
    bool resting = false;
    bool full = false;
    while (!stop.stop_requested()) {
        const bool listening = !resting && !full;
        // Others wake this thread when a connection becomes due, but it makes some due itself: a
        // refused one hands on the next of its address. It waits only once all are handed over.
        const bool waiting = [this] {
            const std::lock_guard lock(mutex_);
            return ledger_.Due();
        }();
        pollfd watched[] = {{.fd = listening ? listening_ : -1, .events = POLLIN},
                            {.fd = wake_, .events = POLLIN}};
        poll(watched, std::size(watched), waiting ? 0 : resting ? kRestWhenStarvedMs : -1);
        std::uint64_t wakes = 0;
        if (watched[1].revents != 0 && read(wake_, &wakes, sizeof wakes) < 0) wakes = 0;
        resting = false;
        for (int accepted = 0; accepted < kAcceptsAtOnce; ++accepted) {
            std::unique_lock lock(mutex_);
            full = ledger_.Full();
            waitingForRoom_ = full;
            if (full) break;
            lock.unlock();
            sockaddr_storage from{};
            socklen_t fromSize = sizeof from;
            const int socket = accept4(listening_, reinterpret_cast<sockaddr*>(&from), &fromSize,
                                       SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (socket < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                resting = errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM;
                break;
            }
            lock.lock();
            Opened(socket, from, fromSize);
        }
        std::vector<std::tuple<Id, int, MHD_Daemon*, Line>> due;
        {
            const std::lock_guard lock(mutex_);
            for (const AccountLedger::Handing& each : ledger_.TakeDue()) {
                due.emplace_back(each.id, each.number, readers_[each.reader], lines_.at(each.id));
            }
        }
        for (const auto& [id, socket, reader, line] : due) {
            if (HandOver(reader, socket, line.from, line.fromSize)) continue;
            // The library has closed it, and the next of its address is due.
            const std::lock_guard lock(mutex_);
            if (ledger_.Close(id, Clock::now())) Gone(id);
        }
    }
}

void AccountServer::Wake() {
    const std::uint64_t one = 1;
    if (write(wake_, &one, sizeof one) < 0) return;
}

bool AccountServer::Ask(MHD_Connection* connection, Request& request) {
    {
        const std::lock_guard lock(mutex_);
        // A caller hung up on as its request came in is gone: no hash is worked out for it.
        if (closing_ || ledger_.StateOf(request.id) == AccountLedger::State::HungUp) {
            request.answer = AccountDesk::Refusal(503, accounts_api::kBusy);
            return false;
        }
        ++unanswered_;
    }
    Serve(request, [this, connection, &request](AccountDesk::Answer answer) {
        std::unique_lock lock(mutex_);
        request.answer = std::move(answer);
        const bool waiting = request.waiting;
        lock.unlock();
        // The library calls again, and the answer is given.
        if (waiting) MHD_resume_connection(connection);
        lock.lock();
        if (--unanswered_ == 0) answered_.notify_all();
    });
    const std::lock_guard lock(mutex_);
    if (request.answer) return false;
    MHD_suspend_connection(connection);
    request.waiting = true;
    return true;
}

void AccountServer::Serve(const Request& request, const AccountDesk::Reply& reply) {
    try {
        if (request.path == accounts_api::kCreatePath) {
            desk_.Create(request.address, request.body, reply);
        } else {
            desk_.LogIn(request.address, request.body, reply);
        }
    } catch (const std::exception& error) {
        reply(AccountDesk::Failure(error));
    }
}

void AccountServer::Opened(int socket, const sockaddr_storage& from, socklen_t fromSize) {
    const std::string address = CallerOf(AddressOf(reinterpret_cast<const sockaddr*>(&from)));
    const AccountLedger::Opening opening = ledger_.Open(socket, address, Clock::now());
    // The library closed the last connection of that number without telling the server.
    if (opening.stale) Gone(*opening.stale);
    if (opening.id == 0) {
        close(socket);
        return;
    }
    lines_[opening.id] = {.from = from, .fromSize = fromSize, .identity = IdentityOf(socket)};
    if (opening.toldBusy) {
        warnings_.Warn(kRefused, fmt::format("The account server is full: a connection from {} "
                                             "was told so",
                                             address));
    }
    if (opening.givesWay) {
        warnings_.Warn(kRefused, fmt::format("The account server is full: a connection from {} "
                                             "that was not being answered gave way",
                                             opening.givesWay->address));
        HangUp(*opening.givesWay);
    }
}

void AccountServer::Closed(Id id) {
    const std::lock_guard lock(mutex_);
    const bool due = ledger_.Due();
    const auto closing = ledger_.Close(id, Clock::now());
    if (!closing) return;
    if (AccountLedger::Unfinished(closing->state)) {
        warnings_.Warn(kUnfinished, fmt::format("A caller from {} hung up before it finished its "
                                                "account request",
                                                closing->address));
    }
    Gone(id);
    WakeIfDue(due);
}

std::optional<AccountDesk::Answer> AccountServer::Heard(MHD_Connection* connection,
                                                        const Request& request,
                                                        const char* method) {
    {
        const std::lock_guard lock(mutex_);
        const bool due = ledger_.Due();
        const bool toldBusy = ledger_.Heard(request.id, Clock::now());
        WakeIfDue(due);
        if (toldBusy) return AccountDesk::Refusal(503, accounts_api::kBusy);
    }
    auto refusal = Screen(connection, method, request.path);
    if (refusal) Whole(request.id);
    return refusal;
}

void AccountServer::Whole(Id id) {
    const std::lock_guard lock(mutex_);
    ledger_.Whole(id, Clock::now());
}

void AccountServer::HangUp(const AccountLedger::HangUp& hangUp) {
    if (!hangUp.handed) {
        close(hangUp.number);
        Gone(hangUp.id);
        return;
    }
    // The reader sees the end of the stream, and closes the connection on its own thread. One
    // that the reader has closed without a word is gone already, and its number may be another
    // file's now.
    if (IdentityOf(hangUp.number) == lines_.at(hangUp.id).identity) {
        ::shutdown(hangUp.number, SHUT_RDWR);
    } else if (ledger_.Close(hangUp.id, Clock::now())) {
        Gone(hangUp.id);
    }
}

void AccountServer::Gone(Id id) {
    lines_.erase(id);
    if (waitingForRoom_) Wake();
}

void AccountServer::WakeIfDue(bool dueBefore) {
    if (!dueBefore && ledger_.Due()) Wake();
}

void AccountServer::Watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_.wait_for(lock, kWatchEvery, [this] { return stopped_; })) {
        const bool due = ledger_.Due();
        for (const AccountLedger::HangUp& late : ledger_.Expire(Clock::now())) {
            warnings_.Warn(kUnfinished,
                           fmt::format("A caller from {} did not finish its account request in "
                                       "{} s",
                                       late.address, kPatience.count()));
            HangUp(late);
        }
        WakeIfDue(due);
        lock.unlock();
        warnings_.Flush();
        lock.lock();
    }
}

}  // namespace vandrell
