#include "server/account_server.h"

#include "platform/base/log.h"
#include "platform/net/accounts_api.h"
#include "server/bounded_http.h"
#include "server/server.h"

namespace vandrell {
namespace {

void Give(const AccountDesk::Answer& answer, httplib::Response& response) {
    response.status = answer.status;
    response.set_content(answer.body, accounts_api::kContentType);
}

/// Turns a request away by its head, before the body is read. Only a plain body of a stated
/// length is taken, since a chunked or compressed one could grow past any limit.
std::optional<AccountDesk::Answer> Screen(const httplib::Request& request) {
    using namespace accounts_api;
    if (request.method != "POST" || (request.path != kCreatePath && request.path != kLogInPath)) {
        return AccountDesk::Refusal(404, "There is no such request.");
    }
    if (!request.has_header("Content-Length") || request.has_header("Transfer-Encoding") ||
        request.has_header("Content-Encoding") ||
        !request.get_header_value("Content-Type").starts_with(kContentType)) {
        return AccountDesk::Refusal(400, "The request must be plain JSON of a stated length.");
    }
    if (request.get_header_value<std::uint64_t>("Content-Length") > kMaxBodyBytes) {
        return AccountDesk::Refusal(413, "The request is too long.");
    }
    return std::nullopt;
}

}  // namespace

AccountServer::AccountServer(const ServerOptions& options)
    : desk_(options.dataFolder, options.accountAttempts, options.accountHashes, &warnings_),
      http_(std::make_unique<BoundedHttp>(options.certificate, options.key,
                                          options.accountConnections, warnings_)) {
    Route();
}

AccountServer::~AccountServer() {
    if (!thread_.joinable()) return;
    // stop() does nothing until the thread has got as far as listening.
    while (!http_->is_running() && !stopped_) std::this_thread::yield();
    http_->stop();
}

void AccountServer::Route() {
    using httplib::Request, httplib::Response;
    using Handled = httplib::Server::HandlerResponse;
    http_->set_pre_routing_handler([](const Request& request, Response& response) {
        const auto refusal = Screen(request);
        if (refusal) Give(*refusal, response);
        return refusal ? Handled::Handled : Handled::Unhandled;
    });
    http_->Post(accounts_api::kCreatePath, [this](const Request& request, Response& response) {
        Give(desk_.Create(request.remote_addr, request.body), response);
    });
    http_->Post(accounts_api::kLogInPath, [this](const Request& request, Response& response) {
        Give(desk_.LogIn(request.remote_addr, request.body), response);
    });
    http_->set_exception_handler([](const Request&, Response& response, std::exception_ptr thrown) {
        try {
            std::rethrow_exception(std::move(thrown));
        } catch (const std::exception& error) {
            log::Error("An account request failed: {}", error.what());
        }
        Give(AccountDesk::Refusal(500, "The server has a problem. Try again later."), response);
    });
}

bool AccountServer::Listen(const std::string& host, std::uint16_t port) {
    if (!http_->Bind(host, port)) return false;
    thread_ = std::jthread([this] {
        http_->listen_after_bind();
        stopped_ = true;
    });
    return true;
}

}  // namespace vandrell
