#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/prefs/prefs.h"

struct sqlite3;

namespace vandrell {

struct SaveError : std::runtime_error {
    /// `Moved`: the file that was opened is no longer the one under its name.
    enum class Kind { Damaged, Busy, Unwritable, Moved };

    SaveError(Kind errorKind, const std::string& text) : runtime_error(text), kind(errorKind) {}
    Kind kind;
};

/// The SQLite file behind Prefs. Everything here throws SaveError.
class SaveFile {
public:
    explicit SaveFile(const std::string& path);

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
    int DataVersion();
    Prefs::Values ReadRows();
    Prefs::Sold Sell(const Prefs::Sale& sale);

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
    int seenVersion_ = 0;
};

}  // namespace vandrell
