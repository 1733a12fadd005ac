#pragma once

#include <map>

#include "server/account_store.h"
#include "server/allowance.h"

namespace vandrell {

/// The rules of the accounts service, with no socket: a request's body in, an answer out. Safe on
/// any thread.
class AccountDesk {
public:
    struct Answer {
        int status;
        std::string body;
    };

    /// `attempts` holds for each address, creations and log-ins together.
    AccountDesk(const std::string& dataFolder, Rate attempts)
        : store_(dataFolder), attempts_(attempts) {}

    Answer Create(const std::string& address, const std::string& body);
    Answer LogIn(const std::string& address, const std::string& body);
    static Answer Refusal(int status, std::string_view error);

private:
    bool MayTry(const std::string& address);

    AccountStore store_;
    Rate attempts_;
    std::mutex mutex_;
    std::map<std::string, Allowance> allowances_;
};

}  // namespace vandrell
