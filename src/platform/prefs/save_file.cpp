#include "platform/prefs/save_file.h"
#include "platform/base/math.h"

#include <sqlite3.h>

#include <fmt/core.h>

#include <algorithm>
#include <climits>
#include <string_view>

namespace vandrell {
namespace {

// How long to wait for another game on the same file. A look at what the other game stored waits
// for nothing: the next frame looks again. Commits say how long they wait.
constexpr int kOpenPatienceMs = 5000;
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
        case SQLITE_READONLY:
            // What SQLite says when the file it has open was renamed or removed.
            if (sqlite3_extended_errcode(database) == SQLITE_READONLY_DBMOVED) {
                throw SaveError(Moved, sqlite3_errmsg(database));
            }
            throw SaveError(Unwritable, sqlite3_errmsg(database));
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

/// The number stored under `key`. A text counts as 0, as it reads in the game.
int StoredInt(sqlite3* database, const std::string& key) {
    Statement stored(database,
                     "SELECT value FROM prefs WHERE key = ? AND typeof(value) = 'integer'");
    stored.Bind(1, key);
    return stored.Step() ? std::get<int>(stored.Value(0)) : 0;
}

bool IsStored(sqlite3* database, const std::string& key) {
    Statement stored(database, "SELECT 1 FROM prefs WHERE key = ?");
    stored.Bind(1, key);
    return stored.Step();
}

void Store(sqlite3* database, const std::string& key, const Prefs::Value& value) {
    Statement change(database, "REPLACE INTO prefs(key, value) VALUES(?, ?)");
    change.Bind(1, key);
    std::visit([&](const auto& each) { change.Bind(2, each); }, value);
    change.Step();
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

bool SaveFile::HasMoved() {
    int moved = 0;
    sqlite3_file_control(database_.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    return moved != 0;
}

Prefs::Values SaveFile::ReadAll() {
    // Taken before the rows, so that a commit made in between is read again later, not missed.
    const int version = DataVersion();
    Prefs::Values values = ReadRows();
    seenVersion_ = version;
    return values;
}

Prefs::Values SaveFile::ReadRows() {
    Prefs::Values values;
    Statement rows(database_.get(), "SELECT key, value FROM prefs");
    while (rows.Step()) values[rows.Text(0)] = rows.Value(1);
    return values;
}

Prefs::Values SaveFile::Write(const Prefs::Values& values, const Prefs::Keys& keys,
                              const Prefs::Sums& sums, int patienceMs, const Prefs::Sale* sale,
                              Prefs::Sold* sold) {
    sqlite3* database = database_.get();
    sqlite3_busy_timeout(database, patienceMs);
    Run(database, "BEGIN IMMEDIATE");
    try {
        for (const auto& [key, amount] : sums) {
            Store(database, key, SafeSum(StoredInt(database, key), amount));
        }
        for (const std::string& key : keys) {
            const auto entry = values.find(key);
            if (entry != values.end()) {
                Store(database, key, entry->second);
                continue;
            }
            Statement gone(database, "DELETE FROM prefs WHERE key = ?");
            gone.Bind(1, key);
            gone.Step();
        }
        if (sale) *sold = Sell(*sale);
        const int version = DataVersion();
        Prefs::Values all = ReadRows();
        Run(database, "COMMIT");
        // Only now is another game's commit, read in above, truly taken in. Had the commit failed,
        // the next look would have to find it still unseen.
        seenVersion_ = version;
        return all;
    } catch (const SaveError&) {
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

Prefs::Sold SaveFile::Sell(const Prefs::Sale& sale) {
    sqlite3* database = database_.get();
    const int cash = StoredInt(database, std::string(sale.purse));
    const Prefs::Sold sold = sale.Judge(IsStored(database, std::string(sale.item)), cash);
    if (sold != Prefs::Sold::Yes) return sold;
    Store(database, std::string(sale.purse), cash - sale.price);
    for (const auto& [key, value] : sale.goods) Store(database, key, value);
    return Prefs::Sold::Yes;
}

}  // namespace vandrell
