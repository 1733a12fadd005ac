#pragma once

#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/prefs/prefs.h"

struct sqlite3;

namespace vandrell {

struct SaveError : std::runtime_error {
    enum class Kind { Damaged, Busy, Unwritable };

    SaveError(Kind errorKind, const std::string& text) : runtime_error(text), kind(errorKind) {}
    Kind kind;
};

/// The SQLite file behind Prefs. Everything here throws SaveError.
class SaveFile {
public:
    explicit SaveFile(const std::string& path);

    Prefs::Values ReadAll();
    /// Stores those keys in one transaction, deleting the ones that `values` lacks. Other keys stay
    /// as they are, so two games on one file keep each other's progress.
    void Write(const Prefs::Values& values, const std::set<std::string>& keys);

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
};

}  // namespace vandrell
