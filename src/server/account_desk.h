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
/// any thread. A request that needs a password hashed is answered on a thread of the hashes, and
/// keeps the caller's thread no longer than it takes to read it.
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

    /// Takes the answer, once.
    using Reply = std::function<void(Answer)>;

    /// Each answers by `reply`, at once on this thread or later on a thread of the hashes.
    void Create(const std::string& address, const std::string& body, Reply reply);
    void LogIn(const std::string& address, const std::string& body, Reply reply);
    static Answer Refusal(int status, std::string_view error);
    /// The answer to a request that failed for want of something on this machine; the error is
    /// logged.
    static Answer Failure(const std::exception& error);

private:
    /// Spends one of the caller's attempts; the refusal when it has none left.
    std::optional<Answer> Attempt(const std::string& caller, const std::string& address);
    /// Has `work`, which hashes a password, done in the caller's turn and replies with its answer;
    /// with the refusal when that turn is too far off.
    void Hash(const std::string& caller, const std::string& address, std::function<Answer()> work,
              Reply reply);

    /// A refusal, and a warning of its kind.
    Answer Refuse(int status, std::string_view error, const std::string& kind, std::string warning);

    AccountStore store_;
    AccountWarnings* const warnings_;
    std::mutex mutex_;
    AllowanceTable allowances_;
    /// Last, so that its threads end before what they use.
    HashTurns hashes_;
};

}  // namespace vandrell
