#include "platform/prefs/prefs.h"

#include <filesystem>
#include <utility>

#include "platform/base/log.h"
#include "platform/prefs/save_file.h"

namespace vandrell {
namespace {

namespace fs = std::filesystem;

constexpr int kFramesBetweenRetries = 60;

/// Moves a damaged file out of the way, never over an earlier one. Returns its new name.
std::string SetAside(const std::string& path) {
    std::error_code error;
    fs::path aside = path + ".damaged";
    for (int n = 2; fs::exists(aside, error); ++n) aside = fmt::format("{}.damaged{}", path, n);
    fs::rename(path, aside, error);
    if (error) throw SaveError(SaveError::Kind::Unwritable, error.message());
    fs::rename(path + "-journal", aside.string() + "-journal", error);
    return aside.filename();
}

}  // namespace

Prefs::Prefs(const std::string& folder) {
    if (folder.empty()) return;
    std::error_code reportedOnOpening;
    fs::create_directories(folder, reportedOnOpening);
    path_ = fs::path(folder) / "progress.db";
    try {
        Open();
    } catch (const SaveError& error) {
        // Progress made without having read the save must never be written over it.
        file_.reset();
        log::Error("Cannot open {}: {}", path_, error.what());
        notice_ = "The save file cannot be opened. Progress will not be kept.";
    }
}

Prefs::~Prefs() = default;

void Prefs::Open() {
    try {
        file_ = std::make_unique<SaveFile>(path_);
        values_ = file_->ReadAll();
    } catch (const SaveError& error) {
        if (error.kind != SaveError::Kind::Damaged) throw;
        file_.reset();
        const std::string aside = SetAside(path_);
        log::Warning("{} is damaged ({}); kept as {}", path_, error.what(), aside);
        notice_ =
            fmt::format("Your save was damaged. It is kept as {}, and a new one begins.", aside);
        file_ = std::make_unique<SaveFile>(path_);
    }
}

int Prefs::GetInt(std::string_view key, int missing) const {
    const auto entry = values_.find(key);
    const int* value = entry == values_.end() ? nullptr : std::get_if<int>(&entry->second);
    return value ? *value : missing;
}

void Prefs::Set(std::string_view key, Value value) {
    values_.insert_or_assign(std::string(key), std::move(value));
    unsaved_.emplace(key);
}

void Prefs::Delete(std::string_view key) {
    values_.erase(std::string(key));
    unsaved_.emplace(key);
}

std::optional<std::string> Prefs::TakeNotice() {
    return std::exchange(notice_, std::nullopt);
}

void Prefs::EndFrame() {
    if (framesUntilRetry_ > 0) {
        --framesUntilRetry_;
    } else {
        Commit();
    }
}

void Prefs::Commit() {
    if (!file_ || unsaved_.empty()) return;
    try {
        file_->Write(values_, unsaved_);
        unsaved_.clear();
        failing_ = false;
    } catch (const SaveError& error) {
        if (error.kind == SaveError::Kind::Busy) return;
        framesUntilRetry_ = kFramesBetweenRetries;
        if (std::exchange(failing_, true)) return;
        log::Error("Cannot write {}: {}", path_, error.what());
        notice_ = "Progress cannot be saved: the disk is full or read-only.";
    }
}

}  // namespace vandrell
