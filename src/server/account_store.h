#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/net/accounts.h"

struct sqlite3;

namespace vandrell {

/// The accounts, in SQLite, with Argon2id hashes for passwords. Names are told apart by their
/// NameKey. Safe on any thread; trouble with the file is a std::runtime_error. Add and Check each
/// work out one hash, of 64 MB: how many run at once is for the caller to bound.
class AccountStore {
public:
    /// With an empty folder it keeps them in memory only.
    explicit AccountStore(const std::string& folder);

    /// False when the name is taken. The account is on the disk when this returns.
    bool Add(const NewAccount& account);
    /// Takes as long for an unknown name as for a wrong password.
    std::optional<AccountUser> Check(const std::string& name, const std::string& password);

private:
    /// Gives the names of an older file their keys.
    void KeyOldNames();
    std::string Hash(const std::string& password);
    bool Matches(const std::string& hash, const std::string& password);

    std::mutex mutex_;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
};

}  // namespace vandrell
