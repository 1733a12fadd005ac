#include "platform/prefs/save_file.h"
#include "platform/base/log.h"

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
#include <set>
#include <string_view>

namespace vandrell {
namespace {

// A look at what another game stored waits for nothing: the next frame looks again. Opening and
// commits say how long they wait.
constexpr int kLookPatienceMs = 0;

// The tables of a save, as the file keeps them after "CREATE TABLE ": the values, the ledger of
// which changes of which game the file holds (how many, and what they added to each key), in a file
// begun in place of a lost one the saves it replaced, and in one begun from nothing what it
// replaced and the keys set since, until it is filled.
struct Table {
    std::string_view name, columns;
};
constexpr Table kValues{"prefs", "prefs(key TEXT PRIMARY KEY, value) WITHOUT ROWID"};
constexpr Table kGames{"games", "games(game INTEGER PRIMARY KEY, changes INTEGER)"};
constexpr Table kTotals{
    "game_totals",
    "game_totals(game INTEGER, key TEXT, total INTEGER, PRIMARY KEY(game, key)) "
    "WITHOUT ROWID"};
constexpr Table kReplaced{"replaced", "replaced(file INTEGER PRIMARY KEY)"};
constexpr Table kBegunFromNothing{"begun_from_nothing", "begun_from_nothing(in_place_of INTEGER)"};
constexpr Table kSetSinceBegun{"set_since_begun",
                               "set_since_begun(key TEXT PRIMARY KEY) WITHOUT ROWID"};
constexpr Table kTables[]{kValues, kGames, kTotals, kReplaced, kBegunFromNothing, kSetSinceBegun};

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

void Store(sqlite3* database, const std::string& key, const Prefs::Value& value) {
    Statement change(database, "REPLACE INTO prefs(key, value) VALUES(?, ?)");
    change.Bind(1, key);
    std::visit([&](const auto& each) { change.Bind(2, each); }, value);
    change.Step();
}

/// Anything beside our plain tables that bears on them (a view in their place, a trigger, an
/// index, a constraint of its own) was put there by somebody else. It could turn away every commit,
/// or quietly change what one does, for as long as the file is kept.
void CheckTablesAreOurs(sqlite3* database) {
    for (const Table& table : kTables) {
        const std::string ours = fmt::format("CREATE TABLE {}", table.columns);
        Statement objects(database,
                          "SELECT type, sql FROM sqlite_master WHERE name = ?1 COLLATE NOCASE OR "
                          "tbl_name = ?1 COLLATE NOCASE");
        objects.Bind(1, std::string(table.name));
        while (objects.Step()) {
            if (objects.Text(0) != "table" || objects.Text(1) != ours) {
                throw SaveError(SaveError::Kind::Damaged,
                                fmt::format("its {} \"{}\" is not the game's own", objects.Text(0),
                                            objects.Text(1)));
            }
        }
    }
}

/// The names of the tables that the file has.
std::set<std::string, std::less<>> TablesIn(sqlite3* database) {
    std::set<std::string, std::less<>> names;
    Statement tables(database, "SELECT name FROM sqlite_master WHERE type = 'table'");
    while (tables.Step()) names.insert(tables.Text(0));
    return names;
}

void Make(sqlite3* database, const Table& table) {
    Run(database, fmt::format("CREATE TABLE IF NOT EXISTS {}", table.columns).c_str());
}

void Forget(sqlite3* database, const char* sql, std::int64_t game) {
    Statement gone(database, sql);
    gone.Bind(1, game);
    gone.Step();
}

void StoreBegunFromNothing(sqlite3* database, const std::optional<Prefs::BegunFromNothing>& before,
                           const std::optional<Prefs::BegunFromNothing>& after) {
    if (before == after) return;
    if (!after) {
        // Filled.
        Run(database, "DELETE FROM begun_from_nothing");
        Run(database, "DELETE FROM set_since_begun");
        return;
    }
    Make(database, kBegunFromNothing);
    Make(database, kSetSinceBegun);
    if (!before || before->inPlaceOf != after->inPlaceOf) {
        Run(database, "DELETE FROM begun_from_nothing");
        Statement row(database, "INSERT INTO begun_from_nothing VALUES(?)");
        row.Bind(1, after->inPlaceOf);
        row.Step();
    }
    for (const std::string& key : after->setKeys) {
        if (before && before->setKeys.contains(key)) continue;
        Statement row(database, "INSERT INTO set_since_begun VALUES(?)");
        row.Bind(1, key);
        row.Step();
    }
}

/// Stores what `after` holds that `before` does not.
void StoreDifferences(sqlite3* database, const SaveFile::Contents& before,
                      const SaveFile::Contents& after) {
    for (const auto& [key, value] : after.values) {
        const auto was = before.values.find(key);
        if (was == before.values.end() || was->second != value) Store(database, key, value);
    }
    for (const auto& [key, value] : before.values) {
        if (after.values.contains(key)) continue;
        Statement gone(database, "DELETE FROM prefs WHERE key = ?");
        gone.Bind(1, key);
        gone.Step();
    }
    if (after.ledger != before.ledger) {
        Make(database, kGames);
        Make(database, kTotals);
    }
    for (const auto& [game, applied] : before.ledger) {
        if (after.ledger.contains(game)) continue;
        Forget(database, "DELETE FROM games WHERE game = ?", game);
        Forget(database, "DELETE FROM game_totals WHERE game = ?", game);
    }
    for (const auto& [game, applied] : after.ledger) {
        const auto was = before.ledger.find(game);
        if (was != before.ledger.end() && was->second == applied) continue;
        Statement row(database, "REPLACE INTO games VALUES(?, ?)");
        row.Bind(1, game);
        row.Bind(2, applied.changes);
        row.Step();
        Forget(database, "DELETE FROM game_totals WHERE game = ?", game);
        for (const auto& [key, total] : applied.totals) {
            Statement each(database, "INSERT INTO game_totals VALUES(?, ?, ?)");
            each.Bind(1, game);
            each.Bind(2, key);
            each.Bind(3, total);
            each.Step();
        }
    }
    for (const std::int64_t file : after.replaced) {
        if (before.replaced.contains(file)) continue;
        Make(database, kReplaced);
        Statement row(database, "INSERT INTO replaced VALUES(?)");
        row.Bind(1, file);
        row.Step();
    }
    StoreBegunFromNothing(database, before.begunFromNothing, after.begunFromNothing);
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

bool SaveFile::Begin(const std::string& path, const Contents& contents) {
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
            SaveFile file(building, 0);
            sqlite3* database = file.database_.get();
            InTransaction(database, "BEGIN IMMEDIATE", [&] {
                StoreDifferences(database, Contents{}, contents);
                return true;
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

std::optional<std::string> SaveFile::SetAside(const std::string& path, std::int64_t id) {
    std::string aside = path + ".damaged";
    for (int n = 2;; ++n) {
        if (IdOf(path) != id) return std::nullopt;
        if (MoveIfFree(path, aside)) break;
        aside = fmt::format("{}.damaged{}", path, n);
    }
    // Another game that waited too long for the folder's lock may have moved the damaged file
    // itself and put a new save in its place just before that move; such a save goes back.
    if (IdOf(aside) != id) {
        MoveIfFree(aside, path);
        return std::nullopt;
    }
    std::rename((path + std::string(kJournal)).c_str(), (aside + std::string(kJournal)).c_str());
    return std::filesystem::path(aside).filename().string();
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

SaveFile::SaveFile(const std::string& path, int patienceMs) : database_(nullptr, &sqlite3_close) {
    // Which file SQLite opened is known only once it is under the name still when asked.
    for (int tries = 1;; ++tries) {
        sqlite3* opened = nullptr;
        // A file made here could come under the name just after another game has set a damaged
        // one aside, and pass for a sound save while that game is beginning the new one.
        const int result = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
        database_.reset(opened);
        struct stat status {};
        if (result == SQLITE_CANTOPEN && stat(path.c_str(), &status) != 0 && errno == ENOENT) {
            throw SaveError(SaveError::Kind::Missing, path);
        }
        Check(opened, result);
        id_ = IdOf(path);
        if (!HasMoved()) break;
        if (tries == 3) throw SaveError(SaveError::Kind::Moved, path);
    }
    sqlite3* database = database_.get();
    sqlite3_busy_timeout(database, patienceMs);
    try {
        Statement check(database, "PRAGMA quick_check(1)");
        if (check.Step() && check.Text(0) != "ok") {
            throw SaveError(SaveError::Kind::Damaged, check.Text(0));
        }
        CheckTablesAreOurs(database);
    } catch (SaveError& error) {
        error.file = id_;
        throw;
    }
    Make(database, kValues);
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

SaveFile::Contents SaveFile::ReadContents() {
    sqlite3* database = database_.get();
    const auto tables = TablesIn(database);
    Contents contents;
    Statement rows(database, "SELECT key, value FROM prefs");
    while (rows.Step()) contents.values[rows.Text(0)] = rows.Value(1);
    if (tables.contains(kGames.name) && tables.contains(kTotals.name)) {
        Statement games(database, "SELECT game, changes FROM games");
        while (games.Step()) contents.ledger[games.Int64(0)].changes = games.Int(1);
        Statement totals(database, "SELECT game, key, total FROM game_totals");
        while (totals.Step()) {
            // A total of a game that the file does not count holds none of its changes.
            const auto game = contents.ledger.find(totals.Int64(0));
            if (game != contents.ledger.end())
                game->second.totals[totals.Text(1)] = totals.Int64(2);
        }
    }
    if (tables.contains(kReplaced.name)) {
        Statement replaced(database, "SELECT file FROM replaced");
        while (replaced.Step()) contents.replaced.insert(replaced.Int64(0));
    }
    if (tables.contains(kBegunFromNothing.name) && tables.contains(kSetSinceBegun.name)) {
        Statement begun(database, "SELECT in_place_of FROM begun_from_nothing");
        if (begun.Step()) {
            auto& since = contents.begunFromNothing.emplace();
            since.inPlaceOf = begun.Int64(0);
            Statement set(database, "SELECT key FROM set_since_begun");
            while (set.Step()) since.setKeys.insert(set.Text(0));
        }
    }
    return contents;
}

SaveFile::Contents SaveFile::ReadAll() {
    auto [contents, version] = InTransaction(database_.get(), "BEGIN", [&] {
        // What is read first fixes what the version is of.
        Contents read = ReadContents();
        return std::pair(std::move(read), DataVersion());
    });
    seenVersion_ = version;
    return std::move(contents);
}

SaveFile::Contents SaveFile::Write(int patienceMs, const std::function<void(Contents&)>& change) {
    sqlite3* database = database_.get();
    sqlite3_busy_timeout(database, patienceMs);
    // Only once the commit is made is another game's commit, read in here, truly taken in. Had the
    // commit failed, the next look would have to find it still unseen.
    auto [contents, version] = InTransaction(database, "BEGIN IMMEDIATE", [&] {
        const Contents before = ReadContents();
        Contents after = before;
        change(after);
        StoreDifferences(database, before, after);
        return std::pair(std::move(after), DataVersion());
    });
    seenVersion_ = version;
    return std::move(contents);
}

}  // namespace vandrell
