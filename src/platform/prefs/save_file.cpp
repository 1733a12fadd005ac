#include "platform/prefs/save_file.h"
#include "platform/base/math.h"

#include <sqlite3.h>

#include <fmt/core.h>

#include <algorithm>
#include <climits>
#include <string_view>

namespace vandrell {
namespace {

// How long to wait for another game on the same file. A commit that is turned away is tried again
// later, so it need not hold up a frame, and a look at what the other game stored waits for
// nothing: the next frame looks again.
constexpr int kOpenPatienceMs = 5000;
constexpr int kCommitPatienceMs = 20;
constexpr int kLookPatienceMs = 0;

// The one table of a save, as the file keeps it after "CREATE TABLE ".
constexpr std::string_view kTable = "prefs(key TEXT PRIMARY KEY, value) WITHOUT ROWID";

int Check(sqlite3* database, int result) {
    using enum SaveError::Kind;
    switch (result) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE: return result;
        case SQLITE_BUSY: throw SaveError(Busy, sqlite3_errmsg(database));
        case SQLITE_ERROR:  // Our own statements fail this way only on somebody else's tables.
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: throw SaveError(Damaged, sqlite3_errmsg(database));
        default: throw SaveError(Unwritable, sqlite3_errmsg(database));
    }
}

class Statement {
public:
    Statement(sqlite3* database, const char* sql) : database_(database) {
        Check(database, sqlite3_prepare_v2(database, sql, -1, &statement_, nullptr));
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(int index, int value) {
        Check(database_, sqlite3_bind_int(statement_, index, value));
    }
    void Bind(int index, const std::string& value) {
        Check(database_, sqlite3_bind_text(statement_, index, value.data(),
                                           static_cast<int>(value.size()), SQLITE_TRANSIENT));
    }
    /// True while it yields rows.
    bool Step() { return Check(database_, sqlite3_step(statement_)) == SQLITE_ROW; }

    std::string Text(int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text ? std::string(text, sqlite3_column_bytes(statement_, column)) : "";
    }
    int Int(int column) { return sqlite3_column_int(statement_, column); }
    Prefs::Value Value(int column) {
        if (sqlite3_column_type(statement_, column) != SQLITE_INTEGER) return Text(column);
        return static_cast<int>(
            std::clamp<sqlite3_int64>(sqlite3_column_int64(statement_, column), INT_MIN, INT_MAX));
    }

private:
    sqlite3* database_;
    sqlite3_stmt* statement_ = nullptr;
};

void Run(sqlite3* database, const char* sql) {
    Statement(database, sql).Step();
}

/// Anything beside our plain table that bears on it (a view in its place, a trigger, an index, a
/// constraint of its own) was put there by somebody else. It could turn away every commit, or
/// quietly change what one does, for as long as the file is kept.
void CheckTableIsOurs(sqlite3* database) {
    const std::string ours = fmt::format("CREATE TABLE {}", kTable);
    Statement objects(database,
                      "SELECT type, sql FROM sqlite_master WHERE name = 'prefs' COLLATE NOCASE OR "
                      "tbl_name = 'prefs' COLLATE NOCASE");
    while (objects.Step()) {
        if (objects.Text(0) != "table" || objects.Text(1) != ours) {
            throw SaveError(SaveError::Kind::Damaged,
                            fmt::format("its {} \"{}\" is not the game's own", objects.Text(0),
                                        objects.Text(1)));
        }
    }
}

}  // namespace

SaveFile::SaveFile(const std::string& path) : database_(nullptr, &sqlite3_close) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(path.c_str(), &opened);
    database_.reset(opened);
    Check(opened, result);
    sqlite3_busy_timeout(opened, kOpenPatienceMs);
    {
        Statement check(opened, "PRAGMA quick_check(1)");
        if (check.Step() && check.Text(0) != "ok") {
            throw SaveError(SaveError::Kind::Damaged, check.Text(0));
        }
    }
    CheckTableIsOurs(opened);
    Run(opened, fmt::format("CREATE TABLE IF NOT EXISTS {}", kTable).c_str());
}

int SaveFile::DataVersion() {
    Statement version(database_.get(), "PRAGMA data_version");
    version.Step();
    return version.Int(0);
}

bool SaveFile::ChangedElsewhere() {
    sqlite3_busy_timeout(database_.get(), kLookPatienceMs);
    return DataVersion() != seenVersion_;
}

Prefs::Values SaveFile::ReadAll() {
    // Taken before the rows, so that a commit made in between is read again later, not missed.
    const int version = DataVersion();
    Prefs::Values values;
    Statement rows(database_.get(), "SELECT key, value FROM prefs");
    while (rows.Step()) values[rows.Text(0)] = rows.Value(1);
    seenVersion_ = version;
    return values;
}

Prefs::Values SaveFile::Write(const Prefs::Values& values, const Prefs::Keys& keys,
                              const Prefs::Sums& sums) {
    sqlite3* database = database_.get();
    sqlite3_busy_timeout(database, kCommitPatienceMs);
    Run(database, "BEGIN IMMEDIATE");
    try {
        for (const auto& [key, amount] : sums) {
            // A text counts as 0, as it reads in the game.
            Statement stored(database,
                             "SELECT value FROM prefs WHERE key = ? AND typeof(value) = 'integer'");
            stored.Bind(1, key);
            const int before = stored.Step() ? std::get<int>(stored.Value(0)) : 0;
            Statement change(database, "REPLACE INTO prefs(key, value) VALUES(?, ?)");
            change.Bind(1, key);
            change.Bind(2, SafeSum(before, amount));
            change.Step();
        }
        for (const std::string& key : keys) {
            const auto entry = values.find(key);
            const bool kept = entry != values.end();
            Statement change(database, kept ? "REPLACE INTO prefs(key, value) VALUES(?, ?)"
                                            : "DELETE FROM prefs WHERE key = ?");
            change.Bind(1, key);
            if (kept) std::visit([&](const auto& value) { change.Bind(2, value); }, entry->second);
            change.Step();
        }
        Prefs::Values all = ReadAll();
        Run(database, "COMMIT");
        return all;
    } catch (const SaveError&) {
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace vandrell
