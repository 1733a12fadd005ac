#include "server/account_server.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <gnutls/gnutls.h>
#include <microhttpd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/base/log.h"
#include "platform/net/accounts_api.h"
#include "platform/net/transport.h"
#include "server/allowance.h"
#include "server/server.h"

namespace vandrell {
namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned kConnectionsPerAddress = 8;
/// From the accept, for the handshake and the whole request together. The library's own timeout
/// counts only a pause, which a caller who drips never makes.
constexpr std::chrono::seconds kPatience{5};
/// For each pause, and so for the answer to be taken.
constexpr unsigned kPauseSeconds = 5;
/// Connections past the capacity that are taken in to be told that the server is busy, or that
/// have been hung up on and are not closed yet. Past those the library takes in no more: a
/// newcomer waits unanswered in the system's queue until one closes, so this room is kept from
/// filling while a connection that does nothing can give way.
constexpr unsigned kToldBusy = 64;
/// Files that the process keeps open besides the account connections: the sockets for rooms and
/// for listening, the library's own, the store's, the log's, and a game's when it hosts.
constexpr rlim_t kOtherFiles = 256;
/// All that a connection's head may take, with the library's own bookkeeping.
constexpr std::size_t kHeadMemory = 4096;
constexpr unsigned kBacklog = 1024;
/// Threads that read and write the connections and make their TLS handshakes.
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
    static void Notice(void* server, MHD_Connection* connection, void**,
                       MHD_ConnectionNotificationCode code) {
        auto& self = *static_cast<AccountServer*>(server);
        if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
            self.Closed(connection);
            return;
        }
        const auto* socket = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        const auto* client =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        self.Opened(connection, socket->connect_fd, CallerOf(AddressOf(client->client_addr)));
    }

    static MHD_Result Handle(void* server, MHD_Connection* connection, const char* path,
                             const char* method, const char*, const char* upload,
                             std::size_t* uploadSize, void** context) {
        auto& self = *static_cast<AccountServer*>(server);
        auto* request = static_cast<Request*>(*context);
        if (!request) {
            request = new Request{.path = path};
            *context = request;
            const auto* client =
                MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
            request->address = AddressOf(client->client_addr);
            request->answer = self.Heard(connection, method, path);
            return request->answer ? Give(connection, *request->answer) : MHD_YES;
        }
        // The library gives no more than the length that the head states, which Screen bounds.
        if (*uploadSize > 0) {
            request->body.append(upload, *uploadSize);
            *uploadSize = 0;
            return MHD_YES;
        }
        if (request->answer) return Give(connection, *request->answer);
        self.Whole(connection);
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
      desk_(options.dataFolder, options.accountAttempts, options.accountHashes, &warnings_) {
    if (options.certificate.empty()) return;
    certificate_ = Contents(options.certificate);
    key_ = Contents(options.key);
    if (!Usable(certificate_, key_)) {
        throw std::runtime_error("the certificate or its key cannot be used");
    }
}

AccountServer::~AccountServer() {
    if (daemon_) {
        // The library may not stop while a connection waits for its answer.
        // Quiet, it leaves its listening socket to be closed here, once it has stopped: its
        // readers may still be taking it out of what they watch until then.
        const MHD_socket listening = MHD_quiesce_daemon(daemon_);
        std::unique_lock lock(mutex_);
        closing_ = true;
        answered_.wait(lock, [this] { return unanswered_ == 0; });
        lock.unlock();
        // No callback comes after.
        MHD_stop_daemon(daemon_);
        if (listening != MHD_INVALID_SOCKET) close(listening);
    }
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
    // epoll where there is one: each reader's work then grows with its busy connections, not with
    // all that it holds.
    unsigned flags = MHD_USE_AUTO_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME;
    const auto number = [](auto value) { return static_cast<intptr_t>(value); };
    std::vector<MHD_OptionItem> options = {
        {MHD_OPTION_SOCK_ADDR, 0, &address},
        {MHD_OPTION_LISTEN_BACKLOG_SIZE, number(kBacklog), nullptr},
        {MHD_OPTION_THREAD_POOL_SIZE, number(kReaders), nullptr},
        {MHD_OPTION_CONNECTION_LIMIT, number(capacity_ + kToldBusy), nullptr},
        {MHD_OPTION_PER_IP_CONNECTION_LIMIT, number(kConnectionsPerAddress), nullptr},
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
    // The library keeps each address to its share of connections itself, before anything else.
    daemon_ = MHD_start_daemon(flags, port, nullptr, nullptr, &Callbacks::Handle, this,
                               MHD_OPTION_ARRAY, options.data(), MHD_OPTION_END);
    if (!daemon_) return false;
    watcher_ = std::jthread([this] { Watch(); });
    return true;
}

bool AccountServer::Ask(MHD_Connection* connection, Request& request) {
    {
        const std::lock_guard lock(mutex_);
        // A caller hung up on as its request came in is gone: no hash is worked out for it.
        const auto caller = callers_.find(connection);
        if (closing_ || (caller != callers_.end() && caller->second.cut)) {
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

void AccountServer::ChangeSeat(const std::string& address,
                               const std::function<void(Seat&)>& change) {
    Seat& seat = seats_[address];
    const auto key = [&] { return std::tuple(-seat.held, seat.idle.begin()->first, address); };
    if (!seat.idle.empty()) givers_.erase(key());
    change(seat);
    if (!seat.idle.empty()) givers_.insert(key());
    if (seat.held == 0) seats_.erase(address);
}

void AccountServer::Enlist(MHD_Connection* connection, const Caller& caller) {
    if (caller.cut) return;
    const std::pair place(caller.accepted, connection);
    if (!caller.whole) unfinished_.insert(place);
    if (caller.over || !caller.whole) {
        ChangeSeat(caller.address, [&](Seat& seat) { seat.idle.insert(place); });
    }
}

void AccountServer::Withdraw(MHD_Connection* connection, const Caller& caller) {
    const std::pair place(caller.accepted, connection);
    unfinished_.erase(place);
    ChangeSeat(caller.address, [&](Seat& seat) { seat.idle.erase(place); });
}

void AccountServer::Opened(MHD_Connection* connection, int socket, const std::string& address) {
    const std::lock_guard lock(mutex_);
    Caller& newcomer = callers_[connection];
    newcomer = {.address = address, .socket = socket, .accepted = Clock::now()};
    ChangeSeat(address, [](Seat& seat) { ++seat.held; });
    const int own = seats_[address].held;
    Enlist(connection, newcomer);
    if (++open_ <= capacity_) return;
    // Full: a connection that is not being answered, of the address that holds the most, gives
    // way if that address holds more than the newcomer's own; the oldest first. Otherwise the
    // newcomer is told that the server is busy, until the room for those runs out: then the same
    // connection gives way all the same, if need be the newcomer itself, so that the library does
    // not stop taking newcomers while the server holds one that does nothing. The newcomer is
    // among the givers, so there is always one.
    const auto [most, oldest, giver] = *givers_.begin();
    if (-most > own || callers_.size() >= capacity_ + kToldBusy) {
        warnings_.Warn(kRefused, fmt::format("The account server is full: a connection from {} "
                                             "that was not being answered gave way",
                                             giver));
        MHD_Connection* const victim = seats_.at(giver).idle.begin()->second;
        Cut(victim, callers_.at(victim));
        return;
    }
    warnings_.Warn(
        kRefused,
        fmt::format("The account server is full: a connection from {} was told so", address));
    newcomer.over = true;
}

void AccountServer::Closed(MHD_Connection* connection) {
    const std::lock_guard lock(mutex_);
    const auto place = callers_.find(connection);
    if (place == callers_.end()) return;
    const Caller& caller = place->second;
    Withdraw(connection, caller);
    if (!caller.cut) --open_;
    ChangeSeat(caller.address, [](Seat& seat) { --seat.held; });
    if (!caller.whole && !caller.cut) {
        warnings_.Warn(kUnfinished, fmt::format("A caller from {} hung up before it finished its "
                                                "account request",
                                                caller.address));
    }
    callers_.erase(place);
}

std::optional<AccountDesk::Answer> AccountServer::Heard(MHD_Connection* connection,
                                                        const char* method, const char* path) {
    {
        const std::lock_guard lock(mutex_);
        const auto place = callers_.find(connection);
        if (place != callers_.end() && place->second.over) {
            Finish(connection, place->second);
            return AccountDesk::Refusal(503, accounts_api::kBusy);
        }
    }
    auto refusal = Screen(connection, method, path);
    if (refusal) Whole(connection);
    return refusal;
}

void AccountServer::Whole(MHD_Connection* connection) {
    const std::lock_guard lock(mutex_);
    const auto place = callers_.find(connection);
    if (place != callers_.end()) Finish(connection, place->second);
}

void AccountServer::Finish(MHD_Connection* connection, Caller& caller) {
    Withdraw(connection, caller);
    caller.whole = true;
    Enlist(connection, caller);
}

void AccountServer::Cut(MHD_Connection* connection, Caller& caller) {
    // The library sees the end of the stream, and closes the connection on its own thread.
    ::shutdown(caller.socket, SHUT_RDWR);
    Withdraw(connection, caller);
    caller.cut = true;
    --open_;
}

void AccountServer::Watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_.wait_for(lock, kWatchEvery, [this] { return stopped_; })) {
        const auto due = Clock::now() - kPatience;
        while (!unfinished_.empty() && unfinished_.begin()->first <= due) {
            MHD_Connection* const connection = unfinished_.begin()->second;
            Caller& caller = callers_.at(connection);
            warnings_.Warn(kUnfinished,
                           fmt::format("A caller from {} did not finish its account request in "
                                       "{} s",
                                       caller.address, kPatience.count()));
            Cut(connection, caller);
        }
        lock.unlock();
        warnings_.Flush();
        lock.lock();
    }
}

}  // namespace vandrell
