#pragma once

#include <cstdint>
#include <functional>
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
    std::int64_t file = 0;  ///< The file found damaged on opening it, by `SaveFile::Id()`.
};

/// The SQLite file behind Prefs. Everything here throws SaveError.
///
/// Beside its values a file keeps the ledger of which changes of which game it holds; when it was
/// begun in place of a lost save, which saves it replaced; and when it was begun from nothing, what
/// it replaced and which keys were set in it since, until it is filled. A file of an older game has
/// none of them, and reads as one that names no game.
class SaveFile {
public:
    using Contents = Prefs::Contents;

    /// Opens the file that is there; it never makes one. `patienceMs` is how long to wait for
    /// another game that has it to itself.
    SaveFile(const std::string& path, int patienceMs);

    /// Builds a file of `contents` elsewhere in the folder, then puts it under `path` whole.
    /// False, with nothing changed, when a file is already there.
    static bool Begin(const std::string& path, const Contents& contents);
    /// Moves the damaged file `id` out of the way, never over an earlier one, and returns its new
    /// name; nothing when it is no longer under `path`, as when another game has already set it
    /// aside and put a new save there.
    static std::optional<std::string> SetAside(const std::string& path, std::int64_t id);
    /// Removes the files that games stopped while building them left beside `path`. Call it only
    /// while holding the folder's lock, which a game takes before it builds one. A game that has
    /// waited too long for that lock and builds without it holds a lock on its file from the
    /// moment it has made it, and the file is left alone.
    static void ClearLeftovers(const std::string& path);
    /// Which file on the disk was opened, even once it is moved or removed.
    std::int64_t Id() const { return id_; }
    /// Which file on the disk is under `path` now; 0 when none is.
    static std::int64_t IdOf(const std::string& path);

    Contents ReadAll();
    /// True when another game on the same file has committed since this one last read it.
    bool ChangedElsewhere();
    /// True when another file has been moved over the one that was opened, or it was removed.
    bool HasMoved();
    /// In one transaction: reads what the file holds, lets `change` change it, and stores what
    /// changed. Returns what the file then holds. `patienceMs` is how long to wait for another
    /// game's commit.
    Contents Write(int patienceMs, const std::function<void(Contents&)>& change);

private:
    Contents ReadContents();
    int DataVersion();

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
    int seenVersion_ = 0;
    std::int64_t id_ = 0;
};

}  // namespace vandrell
