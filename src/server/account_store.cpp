/*
 * Keeps accounts in one SQLite table and checks passwords against their stored hashes. The
 * constructor opens the database, creates the table and has KeyOldNames bring an older one up to
 * date, so that Add and Check can rely on the name_key column and its unique index. SQL runs
 * through Query, which turns an SQLite error into an exception. Add and Check share one connection
 * under mutex_, but do the slow password hashing outside the lock.
 */
#include "server/account_store.h"

#include <fcntl.h>
#include <sodium.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "server/account_names.h"

namespace vandrell {
namespace {

constexpr const char* kFileName = "accounts.sqlite";
constexpr int kBusyPatienceMs = 2000;

using Row = std::vector<std::string>;

/// Runs one statement with `values` bound to its parameters, and gives its first row.
std::optional<Row> Query(sqlite3* database, const char* sql, const Row& values = {}) {
    sqlite3_stmt* statement = nullptr;
    int result = sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    // Finalizes the statement on the throw as well as on the returns. After a failed prepare the
    // pointer is null, which sqlite3_finalize accepts.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, &sqlite3_finalize);
    for (int i = 0; result == SQLITE_OK && i < std::ssize(values); ++i) {
        // SQLite numbers parameters from 1. SQLITE_STATIC makes no copy, so the values must
        // outlive the statement; they do, as it is finalized before Query returns.
        result = sqlite3_bind_text(statement, i + 1, values[i].data(),
                                   static_cast<int>(values[i].size()), SQLITE_STATIC);
    }
    if (result == SQLITE_OK) result = sqlite3_step(statement);
    if (result == SQLITE_DONE) return std::nullopt;
    if (result != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(database));

    Row row;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        // The text belongs to the statement and goes with it, hence the copy. A NULL column reads
        // as an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
        row.emplace_back(text ? text : "");
    }
    return row;
}

/// Makes the file before SQLite does, so that only its owner may read it.
std::string PrivateFileIn(const std::string& folder) {
    std::filesystem::create_directories(folder);
    std::string path = std::filesystem::absolute(folder) / kFileName;
    // The mode counts only when this call creates the file. Without O_TRUNC, an existing database
    // keeps its contents.
    const int file = open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file >= 0) close(file);
    return path;
}

}  // namespace

AccountStore::AccountStore(const std::string& folder) : database_(nullptr, &sqlite3_close) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
    sqlite3* opened = nullptr;
    const int result =
        sqlite3_open(folder.empty() ? ":memory:" : PrivateFileIn(folder).c_str(), &opened);
    // SQLite can hand back a connection even when opening fails. Owning it before the check gets
    // it closed on the throw, and its error message is still readable.
    database_.reset(opened);
    if (result != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(opened));
    sqlite3_busy_timeout(opened, kBusyPatienceMs);
    Query(opened,
          "CREATE TABLE IF NOT EXISTS accounts(name TEXT PRIMARY KEY COLLATE NOCASE,"
          " email TEXT NOT NULL, password_hash TEXT NOT NULL, name_key TEXT) WITHOUT ROWID");
    KeyOldNames();
}

void AccountStore::KeyOldNames() {
    sqlite3* database = database_.get();
    // Files from before names were compared by their key have no such column.
    if (!Query(database, "SELECT 1 FROM pragma_table_info('accounts') WHERE name = 'name_key'")) {
        Query(database, "ALTER TABLE accounts ADD COLUMN name_key TEXT");
    }
    // Has to follow the ALTER, as it needs the column. A unique index lets many rows hold NULL, so
    // names without a key do not clash.
    Query(database, "CREATE UNIQUE INDEX IF NOT EXISTS accounts_by_key ON accounts(name_key)");
    // Of old names that share a key, the first in order takes it and the others keep none: they
    // still log in by their own spelling, and no new name can take the key.
    Query(database, "BEGIN IMMEDIATE");
    std::string after;
    while (const std::optional<Row> row = Query(database,
                                                "SELECT name FROM accounts WHERE name_key IS NULL"
                                                " AND name > ? ORDER BY name LIMIT 1",
                                                {after})) {
        after = row->at(0);
        // When another row has the key already, IGNORE leaves this one NULL. The query would find
        // it again forever if `after` had not moved past it.
        Query(database, "UPDATE OR IGNORE accounts SET name_key = ? WHERE name = ?",
              {NameKey(after), after});
    }
    // If a step before this throws, the constructor fails and closing the connection rolls back
    // the keys given so far.
    Query(database, "COMMIT");
}

bool AccountStore::Add(const NewAccount& account) {
    const std::string hash = Hash(account.password);
    const std::lock_guard lock(mutex_);
    Query(database_.get(),
          "INSERT OR IGNORE INTO accounts(name, email, password_hash, name_key) VALUES(?, ?, ?, ?)",
          {account.name, account.email, hash, NameKey(account.name)});
    // The count belongs to the connection, so it must be read under the same lock as the insert.
    // It is 0 when the name or its key was taken.
    return sqlite3_changes(database_.get()) == 1;
}

std::optional<AccountUser> AccountStore::Check(const std::string& name,
                                               const std::string& password) {
    std::unique_lock lock(mutex_);
    // The name as stored comes first, for old names that share a key.
    const std::optional<Row> row = Query(database_.get(),
                                         "SELECT name, email, password_hash FROM accounts"
                                         " WHERE name = ?1 OR name_key = ?2"
                                         " ORDER BY name = ?1 DESC LIMIT 1",
                                         {name, NameKey(name)});
    // The row is a copy, so the slow verification need not hold up other threads.
    lock.unlock();
    // The result is dropped: this only spends the work that Matches would have cost.
    if (!row) Hash(password);
    if (!row || !Matches(row->at(2), password)) return std::nullopt;
    return AccountUser{row->at(0), row->at(1)};
}

std::string AccountStore::Hash(const std::string& password) {
    char hash[crypto_pwhash_STRBYTES];
    const int result = crypto_pwhash_str_alg(
        hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
        crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13);
    if (result != 0) throw std::runtime_error("no memory for a password hash");
    return hash;
}

bool AccountStore::Matches(const std::string& hash, const std::string& password) {
    // The stored string carries its own salt and cost settings, so two hashes of one password
    // differ and only this call can compare them.
    const int result = crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size());
    return result == 0;
}

}  // namespace vandrell
