#pragma once

#include <functional>
#include <optional>
#include <string>

#include "server/account_hashes.h"
#include "server/account_store.h"
#include "server/allowance.h"

namespace vandrell {

class AccountWarnings;

/// The rules of the accounts service, with no socket: a request's body in, an answer out. Safe on
/// any thread.
class AccountDesk {
public:
    struct Answer {
        int status;
        std::string body;
    };

    /// `attempts` holds for each caller (CallerOf its address), creations and log-ins together.
    /// `hashesAtOnce` are worked out together. Refusals that may be part of an attack go to
    /// `warnings`, if there are any.
    AccountDesk(const std::string& dataFolder, Rate attempts, std::size_t hashesAtOnce = 1,
                AccountWarnings* warnings = nullptr);

    Answer Create(const std::string& address, const std::string& body);
    Answer LogIn(const std::string& address, const std::string& body);
    static Answer Refusal(int status, std::string_view error);

private:
    /// Spends one of the caller's attempts; the refusal when it has none left.
    std::optional<Answer> Attempt(const std::string& caller, const std::string& address);
    /// Does `work`, which hashes a password, in the caller's turn; the refusal when that is too
    /// far off.
    std::optional<Answer> Hash(const std::string& caller, const std::string& address,
                               const std::function<void()>& work);

    /// A refusal, and a warning of its kind.
    Answer Refuse(int status, std::string_view error, const std::string& kind, std::string warning);

    AccountStore store_;
    HashTurns hashes_;
    AccountWarnings* const warnings_;
    std::mutex mutex_;
    AllowanceTable allowances_;
};

}  // namespace vandrell
