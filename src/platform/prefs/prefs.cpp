#include "platform/prefs/prefs.h"

#include <filesystem>
#include <utility>

#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/prefs/save_file.h"

namespace vandrell {
namespace {

namespace fs = std::filesystem;

constexpr int kFramesBetweenRetries = 60;

int IntIn(const Prefs::Values& values, std::string_view key, int missing) {
    const auto entry = values.find(key);
    const int* value = entry == values.end() ? nullptr : std::get_if<int>(&entry->second);
    return value ? *value : missing;
}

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
    return IntIn(values_, key, missing);
}

void Prefs::Set(std::string_view key, Value value) {
    values_.insert_or_assign(std::string(key), std::move(value));
    if (const auto sum = sums_.find(key); sum != sums_.end()) sums_.erase(sum);
    unsaved_.emplace(key);
}

void Prefs::Delete(std::string_view key) {
    values_.erase(std::string(key));
    if (const auto sum = sums_.find(key); sum != sums_.end()) sums_.erase(sum);
    unsaved_.emplace(key);
}

int Prefs::AddInt(std::string_view key, int amount) {
    const int sum = SafeSum(GetInt(key), amount);
    values_.insert_or_assign(std::string(key), sum);
    // A number set outright this frame goes to disk as it stands.
    if (!unsaved_.contains(key)) {
        int& pending = sums_.try_emplace(std::string(key), 0).first->second;
        pending = SafeSum(pending, amount);
    }
    return sum;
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
    TakeInOtherGames();
}

void Prefs::TakeInOtherGames() {
    if (!file_) return;
    try {
        if (!file_->ChangedElsewhere()) return;
        Values merged = file_->ReadAll();
        for (const std::string& key : unsaved_) {
            const auto ours = values_.find(key);
            if (ours == values_.end()) {
                merged.erase(key);
            } else {
                merged.insert_or_assign(key, ours->second);
            }
        }
        for (const auto& [key, amount] : sums_) {
            merged.insert_or_assign(key, SafeSum(IntIn(merged, key, 0), amount));
        }
        values_ = std::move(merged);
    } catch (const SaveError&) {
        // The other game is writing, or the file is in trouble, which the commit reports. What this
        // game holds stays as it is, and the next frame looks again.
    }
}

void Prefs::Commit() {
    if (!file_ || (unsaved_.empty() && sums_.empty())) return;
    try {
        values_ = file_->Write(values_, unsaved_, sums_);
        unsaved_.clear();
        sums_.clear();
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
