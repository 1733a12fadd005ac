#include "platform/prefs/prefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <utility>

#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/prefs/save_file.h"

namespace vandrell {
namespace {

namespace fs = std::filesystem;

constexpr int kFramesBetweenRetries = 60;
// Setting a damaged save aside takes a moment; another game doing so is waited for this long.
constexpr int kFolderLockPatienceMs = 1000;

// How long a commit waits for another game's. A frame's commit that is turned away is tried again
// in the next frame, so it need not hold one up. A purchase must be decided at once, and after the
// last commit there is no other: both wait long enough for a commit of the other game, and a little
// more, then give up.
constexpr int kCommitPatienceMs = 20;
constexpr int kSalePatienceMs = 1000;
constexpr int kQuitPatienceMs = 2000;

int IntIn(const Prefs::Values& values, std::string_view key, int missing) {
    const auto entry = values.find(key);
    const int* value = entry == values.end() ? nullptr : std::get_if<int>(&entry->second);
    return value ? *value : missing;
}

/// Keeps other games on the folder from setting a save aside meanwhile. A game that holds it too
/// long, stopped say, is waited for only a while; then this one goes on without it.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder)
        : folder_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        for (int waited = 0; folder_ >= 0 && flock(folder_, LOCK_EX | LOCK_NB) != 0; ++waited) {
            if (waited == kFolderLockPatienceMs) {
                log::Warning("{} stays locked by another game; going on", folder.string());
                break;
            }
            usleep(1000);
        }
    }
    ~FolderLock() {
        if (folder_ >= 0) close(folder_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int folder_;
};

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

struct Prefs::Opened {
    std::unique_ptr<SaveFile> file;
    std::optional<Values> values;  ///< None when a damaged file was set aside for a new one.
};

Prefs::Prefs(const std::string& folder) {
    if (folder.empty()) return;
    std::error_code reportedOnOpening;
    fs::create_directories(folder, reportedOnOpening);
    path_ = fs::path(folder) / "progress.db";
    try {
        Opened opened = Open("and a new one begins");
        file_ = std::move(opened.file);
        values_ = std::move(opened.values).value_or(Values{});
    } catch (const SaveError& error) {
        // Progress made without having read the save must never be written over it.
        log::Error("Cannot open {}: {}", path_, error.what());
        notice_ = "The save file cannot be opened. Progress will not be kept.";
    }
}

Prefs::~Prefs() = default;

Prefs::Opened Prefs::Open(std::string_view thenWhat) {
    const auto opened = [&]() -> Opened {
        auto file = std::make_unique<SaveFile>(path_);
        Values values = file->ReadAll();
        return {std::move(file), std::move(values)};
    };
    try {
        return opened();
    } catch (const SaveError& error) {
        if (error.kind != SaveError::Kind::Damaged) throw;
    }
    // Two games may find the damage at once. One at a time looks again, so that the second finds
    // the new save that the first has begun, and never sets that aside in its turn.
    const FolderLock lock(fs::path(path_).parent_path());
    try {
        return opened();
    } catch (const SaveError& error) {
        if (error.kind != SaveError::Kind::Damaged) throw;
        const std::string aside = SetAside(path_);
        log::Warning("{} is damaged ({}); kept as {}", path_, error.what(), aside);
        notice_ = fmt::format("Your save was damaged. It is kept as {}, {}.", aside, thenWhat);
        return {std::make_unique<SaveFile>(path_), std::nullopt};
    }
}

// The file under the game was replaced, removed or damaged while it ran. A sound save in its place
// is taken in as another game's commit would be. When the game's own file was damaged, everything
// it holds is written to the one in its place, which may be new or made by another game that found
// the damage first. Until this succeeds the game keeps the old file, and meets the trouble again.
void Prefs::Reopen(bool heldIsLost) {
    std::error_code error;
    Opened opened = fs::exists(path_, error) ? Open("and your progress goes on in a new one")
                                             : Opened{std::make_unique<SaveFile>(path_)};
    file_ = std::move(opened.file);
    if (!opened.values) {
        sums_.clear();  // They are in what the game holds.
        heldIsLost = true;
    }
    if (heldIsLost) {
        log::Warning("{} takes all that the game holds", path_);
        for (const auto& [key, value] : values_) {
            if (!sums_.contains(key)) unsaved_.insert(key);
        }
    } else {
        log::Warning("{} was replaced while the game ran; its progress is taken in", path_);
    }
    values_ = UnderOurChanges(std::move(opened.values).value_or(Values{}));
}

Prefs::Values Prefs::UnderOurChanges(Values stored) const {
    for (const std::string& key : unsaved_) {
        const auto ours = values_.find(key);
        if (ours == values_.end()) {
            stored.erase(key);
        } else {
            stored.insert_or_assign(key, ours->second);
        }
    }
    for (const auto& [key, amount] : sums_) {
        stored.insert_or_assign(key, SafeSum(IntIn(stored, key, 0), amount));
    }
    return stored;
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
        Commit(kCommitPatienceMs);
    }
    TakeInOtherGames();
}

void Prefs::Quit() {
    Commit(kQuitPatienceMs);
    if (!file_ || (unsaved_.empty() && sums_.empty())) return;
    std::string lost;
    for (const std::string& key : unsaved_) {
        lost += fmt::format("{}{}", lost.empty() ? "" : ", ", key);
    }
    for (const auto& [key, amount] : sums_) {
        lost += fmt::format("{}{} {:+}", lost.empty() ? "" : ", ", key, amount);
    }
    log::Error("Quitting without having kept, in {}: {}", path_, lost);
}

void Prefs::TakeInOtherGames() {
    if (!file_) return;
    try {
        const bool moved = file_->HasMoved();
        bool damaged = false;
        try {
            // Looked at even when moved, to tell a file that another game set aside as damaged.
            if (file_->ChangedElsewhere() && !moved) values_ = UnderOurChanges(file_->ReadAll());
        } catch (const SaveError& error) {
            if (error.kind != SaveError::Kind::Damaged) throw;
            damaged = true;
        }
        if (!moved && !damaged) return;
        Reopen(damaged);
        // At once, so that other games on the folder find the new file whole.
        Commit(kCommitPatienceMs);
    } catch (const SaveError&) {
        // The other game is writing, or the file is in trouble, which the commit reports. What this
        // game holds stays as it is, and the next frame looks again.
    }
}

void Prefs::Write(int patienceMs, const Sale* sale, Sold* sold) {
    try {
        values_ = file_->Write(values_, unsaved_, sums_, patienceMs, sale, sold);
    } catch (const SaveError& error) {
        if (error.kind != SaveError::Kind::Damaged && error.kind != SaveError::Kind::Moved) throw;
        Reopen(error.kind == SaveError::Kind::Damaged);
        values_ = file_->Write(values_, unsaved_, sums_, patienceMs, sale, sold);
    }
    unsaved_.clear();
    sums_.clear();
    failing_ = false;
}

void Prefs::Commit(int patienceMs) {
    if (!file_ || (unsaved_.empty() && sums_.empty())) return;
    try {
        Write(patienceMs);
    } catch (const SaveError& error) {
        Refuse(error);
    }
}

void Prefs::Refuse(const SaveError& error) {
    if (error.kind == SaveError::Kind::Busy) return;
    framesUntilRetry_ = kFramesBetweenRetries;
    if (std::exchange(failing_, true)) return;
    log::Error("Cannot write {}: {}", path_, error.what());
    notice_ = "Progress cannot be saved: the disk is full or read-only.";
}

Prefs::Sold Prefs::Buy(const Sale& sale) {
    if (!file_) return SellHere(sale);
    Sold sold = Sold::Busy;
    try {
        Write(kSalePatienceMs, &sale, &sold);
        return sold;
    } catch (const SaveError& error) {
        if (error.kind == SaveError::Kind::Busy) return Sold::Busy;
        Refuse(error);
        return SellHere(sale);
    }
}

Prefs::Sold Prefs::Sale::Judge(bool owned, int cash) const {
    if (owned) return Sold::Owned;
    if (std::int64_t{cash} - price < leastLeft) return Sold::TooDear;
    return Sold::Yes;
}

Prefs::Sold Prefs::SellHere(const Sale& sale) {
    const Sold sold = sale.Judge(Has(sale.item), GetInt(sale.purse));
    if (sold != Sold::Yes) return sold;
    AddInt(sale.purse, -sale.price);
    for (const auto& [key, value] : sale.goods) Set(key, value);
    return Sold::Yes;
}

}  // namespace vandrell
