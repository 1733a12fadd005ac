#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace vandrell {

class ServerFinder;

struct NewAccount {
    std::string name;
    std::string password;
    std::string email;
};

struct AccountUser {
    std::string name;
    std::string email;
};

/// The client of the accounts service. Each request runs on a thread of its own. Off loopback, and
/// whenever an authority is named, it speaks only TLS and checks the server's certificate.
class Accounts final : public Service {
public:
    /// Runs at the start of a later frame, in whatever scene is up by then. The error is a sentence
    /// for the player, and empty on success.
    using Reply = std::function<void(bool success, const std::string& error)>;

    Accounts(World& world, std::shared_ptr<ServerFinder> server);
    ~Accounts() override;

    void Create(const NewAccount& account, Reply reply);
    void LogIn(const std::string& name, const std::string& password, Reply reply);
    /// Who logged in last.
    const std::optional<AccountUser>& LocalUser() const { return user_; }

    /// A request that has had no answer after this long fails.
    std::chrono::milliseconds patience{10000};

    void BeginFrame() override;

private:
    struct Request;
    void Post(const char* path, std::string body, Reply reply);

    World& world_;
    std::shared_ptr<ServerFinder> server_;
    std::vector<std::unique_ptr<Request>> requests_;
    std::optional<AccountUser> user_;
};

}  // namespace vandrell
