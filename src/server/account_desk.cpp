/*
 * Answers requests to create an account or log in, taking a JSON body and handing a status and a
 * JSON body to a callback. Both paths spend one of the caller's attempts, then read the form, and
 * only then queue the store's work with the hashes. A request that fails one of the first two
 * steps is answered on the calling thread and costs no hash. The lock covers the table of attempts
 * alone and is released before the form is read, so the store's work runs outside it.
 */
#include "server/account_desk.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "platform/base/log.h"
#include "platform/net/accounts_api.h"
#include "platform/net/protocol.h"
#include "server/account_names.h"
#include "server/account_warnings.h"

namespace vandrell {
namespace {

using nlohmann::json;

// Bounds the table of attempts however many addresses call; Attempt warns when a caller is dropped
// from it.
constexpr std::size_t kMaxRememberedAddresses = 10000;
// Kinds of warning.
const std::string kRefusedAttempts = "account attempts refused";
const std::string kFailedLogIns = "account log-in failed";
constexpr std::string_view kTooManyAttempts = "Too many attempts. Try again in a minute.";

struct Field {
    const char* key;
    // A pointer to member, so that one loop in ReadForm can fill whichever fields a request needs.
    std::string NewAccount::*member;
    std::string_view spoken;
    std::size_t maxBytes;
};
// The limits count bytes, not letters: a name of 20 two-byte UTF-8 letters is 40 bytes and is
// refused.
constexpr Field kName{"name", &NewAccount::name, "user name", 32};
constexpr Field kPassword{"password", &NewAccount::password, "password", 128};
constexpr Field kEmail{"email", &NewAccount::email, "e-mail address", 254};

/// Fills `form`, or says what is wrong. The error never repeats what was sent.
std::string ReadForm(const std::string& body, std::initializer_list<Field> fields,
                     NewAccount& form) {
    // With false as the third argument a malformed body gives a discarded value instead of an
    // exception, and that is no object either.
    const json request = json::parse(body, nullptr, false);
    if (!request.is_object()) return "The request is not a JSON object.";
    for (const Field& field : fields) {
        const auto value = request.find(field.key);
        std::string& text = form.*field.member;
        // A value of another type is left out, so {"name": 5} is reported as a missing user name.
        // This relies on `form` coming in empty.
        if (value != request.end() && value->is_string()) text = *value;
        if (text.empty()) return fmt::format("The {} is missing.", field.spoken);
        if (text.size() > field.maxBytes) {
            return fmt::format("The {} is too long ({} at most).", field.spoken, field.maxBytes);
        }
        if (!wire::IsCleanText(text)) {
            return fmt::format("The {} holds a control character.", field.spoken);
        }
    }
    return "";
}

/// something@some.where, which is all that can be told without sending a mail.
bool LooksLikeEmail(std::string_view text) {
    const std::size_t at = text.find('@');
    if (at == 0 || at == text.npos || text.find_first_of(" <>,;") != text.npos) return false;
    const std::string_view domain = text.substr(at + 1);
    return domain.find('@') == text.npos && domain.find('.') != text.npos &&
           domain.find("..") == text.npos && !domain.starts_with('.') && !domain.ends_with('.');
}

/// Fills `form` from the body of a new account, or says what is wrong with it.
std::string ReadNewAccount(const std::string& body, NewAccount& form) {
    const std::string error = ReadForm(body, {kName, kPassword, kEmail}, form);
    if (!error.empty()) return error;
    if (form.name.starts_with(' ') || form.name.ends_with(' ')) {
        return "The user name begins or ends with a space.";
    }
    // An empty result means no objection; otherwise it is the sentence to answer with.
    if (const std::string_view alike = NameLooksAlike(form.name); !alike.empty()) {
        return std::string(alike);
    }
    if (!LooksLikeEmail(form.email)) return "That is not an e-mail address.";
    return "";
}

}  // namespace

// `warnings` is kept as a plain pointer, so it must outlive the desk; null turns the warnings off.
AccountDesk::AccountDesk(const std::string& dataFolder, Rate attempts, std::size_t hashesAtOnce,
                         AccountWarnings* warnings)
    : store_(dataFolder),
      warnings_(warnings),
      allowances_(attempts, kMaxRememberedAddresses),
      hashes_(hashesAtOnce) {}

AccountDesk::Answer AccountDesk::Refusal(int status, std::string_view error) {
    return {status, json{{"error", error}}.dump()};
}

AccountDesk::Answer AccountDesk::Failure(const std::exception& error) {
    // The details go to the log only; the caller gets a general sentence.
    log::Error("An account request failed: {}", error.what());
    return Refusal(500, "The server has a problem. Try again later.");
}

void AccountDesk::Create(const std::string& address, const std::string& body, Reply reply) {
    const std::string caller = CallerOf(address);
    // Comes before the body is read, so a malformed request spends an attempt too.
    if (auto refused = Attempt(caller, address)) return reply(*refused);
    NewAccount form;
    const std::string error = ReadNewAccount(body, form);
    if (!error.empty()) return reply(Refusal(400, error));
    // The work may run after this call has returned, so it holds its own copy of the form.
    Hash(
        caller, address,
        [this, form] {
            return store_.Add(form) ? Answer{201, "{}"} : Refusal(409, "That user name is taken.");
        },
        std::move(reply));
}

void AccountDesk::LogIn(const std::string& address, const std::string& body, Reply reply) {
    const std::string caller = CallerOf(address);
    if (auto refused = Attempt(caller, address)) return reply(*refused);
    NewAccount form;
    // Only presence, length and control characters are checked here; the further rules for names
    // apply to new accounts.
    const std::string error = ReadForm(body, {kName, kPassword}, form);
    if (!error.empty()) return reply(Refusal(400, error));
    Hash(
        caller, address,
        [this, form, address] {
            const std::optional<AccountUser> user = store_.Check(form.name, form.password);
            if (!user) {
                // Without the name, which may be a password typed in the wrong field.
                return Refuse(401, "Wrong user name or password.", kFailedLogIns,
                              fmt::format("A log-in from {} failed", address));
            }
            return Answer{200, json{{"name", user->name}, {"email", user->email}}.dump()};
        },
        std::move(reply));
}

// Runs under mutex_ when Attempt calls it and without it on a thread of the hashes, so it must not
// lock mutex_ itself.
AccountDesk::Answer AccountDesk::Refuse(int status, std::string_view error, const std::string& kind,
                                        std::string warning) {
    if (warnings_) warnings_->Warn(kind, std::move(warning));
    return Refusal(status, error);
}

std::optional<AccountDesk::Answer> AccountDesk::Attempt(const std::string& caller,
                                                        const std::string& address) {
    const std::lock_guard lock(mutex_);
    // The clock is read under the lock, so the table is never given a time earlier than the last.
    const AllowanceTable::Spent spent = allowances_.Spend(caller, std::chrono::steady_clock::now());
    if (!spent.forgotten.empty() && warnings_) {
        warnings_->Warn(kRefusedAttempts,
                        fmt::format("So many addresses try accounts that {} was forgotten before "
                                    "its attempts came back",
                                    spent.forgotten));
    }
    if (spent.allowed) return std::nullopt;
    return Refuse(429, kTooManyAttempts, kRefusedAttempts,
                  fmt::format("{} has used up its account attempts", address));
}

void AccountDesk::Hash(const std::string& caller, const std::string& address,
                       std::function<Answer()> work, Reply reply) {
    // Both callbacks below need the one reply, and HashTurns runs just one of them, so it is
    // called once.
    const auto replying = std::make_shared<Reply>(std::move(reply));
    hashes_.Ask(
        caller,
        [work = std::move(work), replying] {
            std::optional<Answer> answer;
            try {
                // HashTurns requires that its work does not throw, so an exception from the store
                // becomes a 500 here. The reply stays outside the try, so that an error of its own
                // is not answered a second time.
                answer = work();
            } catch (const std::exception& error) {
                answer = Failure(error);
            }
            (*replying)(std::move(*answer));
        },
        [this, address, replying] {
            (*replying)(Refuse(
                503, accounts_api::kBusy, kRefusedAttempts,
                fmt::format("The password hashes are too far behind to take {}'s", address)));
        });
}

}  // namespace vandrell
