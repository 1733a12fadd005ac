#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/prefs/prefs.h"

struct sqlite3;

namespace vandrell {

struct SaveError : std::runtime_error {
    /// `Moved`: the file that was opened is no longer the one under its name. `Missing`: there is
    /// no file under the name to open.
    enum class Kind { Damaged, Busy, Unwritable, Moved, Missing };

    SaveError(Kind errorKind, const std::string& text) : runtime_error(text), kind(errorKind) {}
    Kind kind;
};

/// The SQLite file behind Prefs. Everything here throws SaveError.
///
/// Each commit counts itself in the file, so that a game knows how far into a file's history what
/// it holds goes, and a file begun again in place of a lost one says how far into the lost one's
/// history its game had read.
class SaveFile {
public:
    /// Where a file begun in place of a lost one comes from.
    struct Origin {
        std::int64_t file = 0;  ///< The lost file, by `Id()`.
        int count = -1;         ///< Its commits that the new one holds; -1 when it holds none.
    };

    /// Opens the file that is there; it never makes one.
    explicit SaveFile(const std::string& path);

    /// Builds a file of those values elsewhere in the folder, then puts it under `path` whole.
    /// False, with nothing changed, when a file is already there.
    static bool Begin(const std::string& path, const Prefs::Values& values,
                      const std::optional<Origin>& origin);
    /// Removes the files that games stopped while building them left beside `path`. Call it only
    /// while holding the folder's lock, which a game takes before it builds one. A game that has
    /// waited too long for that lock and builds without it holds a lock on its file from the
    /// moment it has made it, and the file is left alone.
    static void ClearLeftovers(const std::string& path);
    /// Which file on the disk was opened, even once it is moved or removed.
    std::int64_t Id() const { return id_; }
    /// Which file on the disk is under `path` now; 0 when none is.
    static std::int64_t IdOf(const std::string& path);
    /// The commits made to the file up to what this game last read or wrote of it.
    int Count() const { return count_; }
    /// Present in a file that `Begin` made in place of a lost one.
    std::optional<Origin> BegunFrom();

    Prefs::Values ReadAll();
    /// True when another game on the same file has committed since this one last read it.
    bool ChangedElsewhere();
    /// True when another file has been moved over the one that was opened, or it was removed.
    bool HasMoved();
    /// In one transaction: stores those keys, deleting the ones that `values` lacks, and adds each
    /// of `sums` to the number the file holds at that moment. Other keys stay as they are, and a
    /// sum counts whatever another game has put in meanwhile, so two games on one file keep each
    /// other's progress. Then makes the sale, if one is given and the file allows it. Returns
    /// all that the file then holds. `patienceMs` is how long to wait for another game's commit.
    Prefs::Values Write(const Prefs::Values& values, const Prefs::Keys& keys,
                        const Prefs::Sums& sums, int patienceMs, const Prefs::Sale* sale = nullptr,
                        Prefs::Sold* sold = nullptr);

private:
    /// What one transaction read.
    struct Snapshot {
        Prefs::Values values;
        int version;
        int count;
    };

    /// Takes note of what was read, and returns its values.
    Prefs::Values Seen(Snapshot snapshot);
    int DataVersion();
    int StoredCount();
    Prefs::Values ReadRows();
    Prefs::Sold Sell(const Prefs::Sale& sale);

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
    int seenVersion_ = 0;
    std::int64_t id_ = 0;
    int count_ = 0;
};

}  // namespace vandrell
