/*
 * Sends account requests as HTTP POSTs from worker threads and hands the results back on the frame
 * loop. Create and LogIn build JSON for Post, which stores a record and starts a thread; there
 * Exchange finds the server and sends, and ReadAnswer makes an Outcome of the answer. The worker
 * writes the outcome before it sets done, and BeginFrame reads the outcome only once it has seen
 * that flag. Each reply is called at most once, on an outcome or at the deadline.
 */
#include "platform/net/accounts.h"

#include <fmt/core.h>
#include <httplib.h>

#include <atomic>
#include <csignal>
#include <nlohmann/json.hpp>
#include <thread>
#include <utility>

#include "platform/net/accounts_api.h"
#include "platform/net/protocol.h"
#include "platform/net/server_finder.h"
#include "platform/outside/device.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr std::chrono::seconds kConnectTime{4};
constexpr std::size_t kMaxAnswerTextBytes = 254;
constexpr const char* kUnreachable = "The server can't be reached.";
constexpr const char* kTimedOut = "The server took too long to answer.";

struct Outcome {
    /// Empty on success.
    std::string error;
    std::optional<AccountUser> user;
};

std::string Dump(const json& body) {
    // Bytes that aren't valid UTF-8, as a typed name may hold, are replaced; the default handler
    // would throw.
    return body.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string TextOf(const json& answer, const char* key) {
    const auto field = answer.find(key);
    if (field == answer.end() || !field->is_string()) return "";
    return wire::CleanStart(field->get_ref<const std::string&>(), kMaxAnswerTextBytes);
}

Outcome ReadAnswer(const std::string& path, int status, const std::string& body) {
    // With exceptions off, a body that isn't JSON becomes a discarded value, in which TextOf finds
    // no field, so nothing is thrown on the worker thread.
    const json answer = json::parse(body, nullptr, false);
    const std::string name = TextOf(answer, "name");
    const bool logIn = path == accounts_api::kLogInPath;
    if (!logIn && status == 201) return {};
    // A log-in without a usable name fails even with status 200: the body {} falls through to "The
    // server gave an odd answer (200)."
    if (logIn && status == 200 && !name.empty()) {
        return {.user = AccountUser{name, TextOf(answer, "email")}};
    }
    const std::string error = TextOf(answer, "error");
    return {error.empty() ? fmt::format("The server gave an odd answer ({}).", status) : error};
}

const char* Explain(httplib::Error error) {
    switch (error) {
        case httplib::Error::SSLServerVerification:
            return "The server's certificate isn't trusted.";
        case httplib::Error::SSLLoadingCerts: return "The certificate authority can't be read.";
        case httplib::Error::SSLConnection: return "No secure connection could be made.";
        case httplib::Error::Read:
        case httplib::Error::Write:
        case httplib::Error::Canceled: return "The server didn't answer.";
        default: return kUnreachable;
    }
}

/// Writing to a socket that the server has closed must fail, not end the game.
void BlockBrokenPipeOnThisThread() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

Outcome Exchange(ServerFinder& server, httplib::Request request, std::chrono::milliseconds patience,
                 const std::stop_token& stop) {
    const std::optional<Endpoint> endpoint = server.Find();
    if (!endpoint) return {kUnreachable};
    const bool secure = !endpoint->IsLoopback() || !server.Authority().empty();
    httplib::Client client((secure ? "https://" : "http://") + endpoint->ToString());
    if (!client.is_valid()) return {kUnreachable};
    client.enable_server_certificate_verification(true);
    if (!server.Authority().empty()) client.set_ca_cert_path(server.Authority());
    client.set_address_family(AF_INET);
    client.set_connection_timeout(kConnectTime);
    // Twice the patience, 20 s by default, so that BeginFrame has normally reported the timeout
    // before a silent server fails this read.
    client.set_read_timeout(patience * 2);
    client.set_decompress(false);

    std::string body;
    // Returning false cancels the transfer, which Explain words as no answer. A body of exactly
    // kMaxBodyBytes still passes.
    request.content_receiver = [&](const char* data, std::size_t size, auto, auto) {
        return body.append(data, size).size() <= accounts_api::kMaxBodyBytes;
    };
    const std::stop_callback hangUp(stop, [&] { client.stop(); });
    // If the stop came earlier, the callback has already run with no request to interrupt, so
    // sending must be ruled out here.
    if (stop.stop_requested()) return {kTimedOut};
    const httplib::Result result = client.send(request);
    if (!result) return {Explain(result.error())};
    return ReadAnswer(request.path, result->status, body);
}

}  // namespace

struct Accounts::Request {
    /// Empty once it has been called.
    Reply reply;
    Clock::time_point deadline;
    Outcome outcome;
    std::atomic<bool> done = false;
    // Last, so that it is destroyed first: its destructor asks for a stop and joins while the
    // fields that the thread writes still exist.
    std::jthread worker;
};

Accounts::Accounts(World& world, std::shared_ptr<ServerFinder> server)
    : world_(world), server_(std::move(server)) {}

Accounts::~Accounts() = default;

void Accounts::Create(const NewAccount& account, Reply reply) {
    const json body{
        {"name", account.name}, {"password", account.password}, {"email", account.email}};
    Post(accounts_api::kCreatePath, Dump(body), std::move(reply));
}

void Accounts::LogIn(const std::string& name, const std::string& password, Reply reply) {
    const json body{{"name", name}, {"password", password}};
    Post(accounts_api::kLogInPath, Dump(body), std::move(reply));
}

void Accounts::Post(const char* path, std::string body, Reply reply) {
    // The thread keeps a reference to this record, which lives on the heap so that it stays put
    // when the vector grows.
    Request& request = *requests_.emplace_back(std::make_unique<Request>());
    request.reply = std::move(reply);
    request.deadline = Clock::now() + patience;
    // Offline, the record is finished without a thread, but the reply still waits for BeginFrame
    // and never runs inside the caller.
    if (!world_.Use<Device>().online) {
        request.outcome.error = "There is no internet connection.";
        request.done = true;
        return;
    }

    httplib::Request post;
    post.method = "POST";
    post.path = path;
    post.body = std::move(body);
    post.set_header("Content-Type", accounts_api::kContentType);
    request.worker = std::jthread(
        [&request, server = server_, post, wait = patience](const std::stop_token& stop) {
            BlockBrokenPipeOnThisThread();
            request.outcome = Exchange(*server, post, wait, stop);
            request.done = true;
        });
}

void Accounts::BeginFrame() {
    // By index and count: a reply may make the next request.
    for (std::size_t i = 0, count = requests_.size(); i < count; ++i) {
        Request& request = *requests_[i];
        const bool done = request.done;
        if (!request.reply || (!done && Clock::now() < request.deadline)) continue;
        // An overdue worker is left to its own timeouts, as stopping it could hold up this frame.
        const Outcome outcome = done ? request.outcome : Outcome{kTimedOut};
        // Set before the reply runs, so LocalUser() is already up to date inside it. A failure
        // keeps the earlier user, and so does a log-in answered after its timeout.
        if (outcome.user) user_ = outcome.user;
        std::exchange(request.reply, nullptr)(outcome.error.empty(), outcome.error);
    }
    // An overdue record stays until its worker is done, since erasing it would join the thread.
    std::erase_if(requests_, [](const auto& request) { return request->done && !request->reply; });
}

}  // namespace vandrell
