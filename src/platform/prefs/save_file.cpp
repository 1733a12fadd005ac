#include "platform/prefs/save_file.h"
#include "platform/base/log.h"
#include "platform/base/math.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/core.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace vandrell {
namespace {

// How long to wait for another game on the same file. A look at what the other game stored waits
// for nothing: the next frame looks again. Commits say how long they wait.
constexpr int kOpenPatienceMs = 5000;
constexpr int kLookPatienceMs = 0;

// The one table of a save, as the file keeps it after "CREATE TABLE ".
constexpr std::string_view kTable = "prefs(key TEXT PRIMARY KEY, value) WITHOUT ROWID";
// Only in a file begun in place of a lost one: where it comes from, in one row.
constexpr std::string_view kOriginTable = "begun_from(file INTEGER, count INTEGER)";
// A new file is built under the save's name followed by this and six letters or digits, and SQLite
// names its journal after it.
constexpr std::string_view kBuilding = ".new-";
constexpr std::size_t kBuildingTag = 6;
constexpr std::string_view kJournal = "-journal";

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
    void Bind(int index, std::int64_t value) {
        Check(database_, sqlite3_bind_int64(statement_, index, value));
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
    std::int64_t Int64(int column) { return sqlite3_column_int64(statement_, column); }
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

/// Runs `body` in a transaction that `begin` opens: committed after it, or rolled back when it or
/// the commit fails.
template <class Body>
auto InTransaction(sqlite3* database, const char* begin, Body body) {
    Run(database, begin);
    try {
        auto result = body();
        Run(database, "COMMIT");
        return result;
    } catch (const SaveError&) {
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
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

[[noreturn]] void ThrowUnwritable(int error) {
    throw SaveError(SaveError::Kind::Unwritable, std::strerror(error));
}

/// Moves `from` to `to` unless something is there already, as one step. False when something is.
bool MoveIfFree(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno == EEXIST) return false;
    if (errno != EINVAL) ThrowUnwritable(errno);
    // A file system that cannot rename so still links so.
    if (link(from.c_str(), to.c_str()) != 0) {
        if (errno == EEXIST) return false;
        ThrowUnwritable(errno);
    }
    unlink(from.c_str());
    return true;
}

}  // namespace

bool SaveFile::Begin(const std::string& path, const Prefs::Values& values,
                     const std::optional<Origin>& origin) {
    std::string building = fmt::format("{}{}{}", path, kBuilding, std::string(kBuildingTag, 'X'));
    const int made = mkstemp(building.data());
    if (made < 0) ThrowUnwritable(errno);
    // Held until the file is under the save's name or gone, so that no other game takes it for a
    // leftover meanwhile. The descriptor must outlive SQLite's own: closing any descriptor of a
    // file drops the locks that SQLite holds on it.
    flock(made, LOCK_EX);
    bool moved = false;
    try {
        {
            SaveFile file(building);
            sqlite3* database = file.database_.get();
            InTransaction(database, "BEGIN IMMEDIATE", [&] {
                for (const auto& [key, value] : values) Store(database, key, value);
                if (!origin) return true;
                Run(database, fmt::format("CREATE TABLE {}", kOriginTable).c_str());
                Statement row(database, "INSERT INTO begun_from VALUES(?, ?)");
                row.Bind(1, origin->file);
                row.Bind(2, origin->count);
                return row.Step();
            });
        }
        // A journal under the save's name with no save beside it was left by a game that stopped
        // while it committed to a file since removed, or that is committing to it still. It holds
        // pages of that file, which SQLite would take for the new file's and roll back into it.
        if (access(path.c_str(), F_OK) != 0 && errno == ENOENT) {
            unlink((path + std::string(kJournal)).c_str());
        }
        moved = MoveIfFree(building, path);
    } catch (const SaveError&) {
        unlink(building.c_str());
        close(made);
        throw;
    }
    if (!moved) unlink(building.c_str());
    close(made);
    return moved;
}

void SaveFile::ClearLeftovers(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path save(path);
    const std::string prefix = save.filename().string() + std::string(kBuilding);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(save.parent_path(), error)) {
        const std::string name = entry.path().filename();
        if (name.size() != prefix.size() + kBuildingTag || !name.starts_with(prefix)) continue;
        const int leftover = open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (leftover < 0) continue;
        // A game that is building it holds this lock.
        if (flock(leftover, LOCK_EX | LOCK_NB) == 0) {
            log::Warning("Removing {}, left by a game that stopped while building it",
                         entry.path().string());
            // The journal first, so that a game stopped in between leaves the file, which the next
            // one clears, and never a journal without it.
            unlink((entry.path().string() + std::string(kJournal)).c_str());
            unlink(entry.path().c_str());
        }
        close(leftover);
    }
}

std::int64_t SaveFile::IdOf(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? static_cast<std::int64_t>(status.st_ino) : 0;
}

std::optional<SaveFile::Origin> SaveFile::BegunFrom() {
    sqlite3* database = database_.get();
    Statement table(database,
                    "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'begun_from'");
    if (!table.Step()) return std::nullopt;
    Statement row(database,
                  "SELECT file, count FROM begun_from "
                  "WHERE typeof(file) = 'integer' AND typeof(count) = 'integer'");
    if (!row.Step()) return std::nullopt;
    return Origin{row.Int64(0), row.Int(1)};
}

SaveFile::SaveFile(const std::string& path) : database_(nullptr, &sqlite3_close) {
    sqlite3* opened = nullptr;
    // A file made here could come under the name just after another game has set a damaged one
    // aside, and pass for a sound save while that game is beginning the new one.
    const int result = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    database_.reset(opened);
    struct stat status {};
    if (result == SQLITE_CANTOPEN && stat(path.c_str(), &status) != 0 && errno == ENOENT) {
        throw SaveError(SaveError::Kind::Missing, path);
    }
    Check(opened, result);
    // Taken at once; should another file come under the name meanwhile, the game finds the file
    // it opened moved before it writes.
    id_ = IdOf(path);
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

int SaveFile::StoredCount() {
    Statement count(database_.get(), "PRAGMA user_version");
    count.Step();
    return count.Int(0);
}

Prefs::Values SaveFile::ReadAll() {
    return Seen(InTransaction(database_.get(), "BEGIN", [&] {
        // The rows are read first, which fixes what the version and the count are of.
        Prefs::Values values = ReadRows();
        return Snapshot{std::move(values), DataVersion(), StoredCount()};
    }));
}

Prefs::Values SaveFile::Seen(Snapshot snapshot) {
    seenVersion_ = snapshot.version;
    count_ = snapshot.count;
    return std::move(snapshot.values);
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
    // Only once the commit is made is another game's commit, read in here, truly taken in. Had the
    // commit failed, the next look would have to find it still unseen.
    return Seen(InTransaction(database, "BEGIN IMMEDIATE", [&] {
        const int count = SafeSum(StoredCount(), 1);
        Run(database, fmt::format("PRAGMA user_version = {}", count).c_str());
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
        Prefs::Values all = ReadRows();
        return Snapshot{std::move(all), DataVersion(), count};
    }));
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
