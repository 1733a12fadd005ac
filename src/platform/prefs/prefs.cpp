#include "platform/prefs/prefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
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

// Another game running frames reads every commit within a frame or so. This many of this game's
// commits are kept for one that has not, stopped say, and then finds the save lost first. A commit
// that some other game has read is kept all the same: with three games, the one that finds the loss
// may not be that one. A game that has missed more gets all that this game holds, in place of what
// it had pending itself.
constexpr std::size_t kMostKept = 256;

int IntIn(const Prefs::Values& values, std::string_view key, int missing) {
    const auto entry = values.find(key);
    const int* value = entry == values.end() ? nullptr : std::get_if<int>(&entry->second);
    return value ? *value : missing;
}

void AddTo(Prefs::Sums& sums, std::string_view key, int amount) {
    int& sum = sums.try_emplace(std::string(key), 0).first->second;
    sum = SafeSum(sum, amount);
}

/// Keeps other games on the folder from setting a save aside or beginning one meanwhile. A game
/// that holds it too long, stopped say, is waited for only `patienceMs`; then this one goes on
/// without it.
class FolderLock {
public:
    FolderLock(const fs::path& folder, int patienceMs)
        : folder_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        for (int waited = 0; folder_ >= 0; ++waited) {
            if (flock(folder_, LOCK_EX | LOCK_NB) == 0) {
                held_ = true;
                break;
            }
            if (waited >= patienceMs) {
                if (patienceMs > 0) {
                    log::Warning("{} stays locked by another game; going on", folder.string());
                }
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

    bool Held() const { return held_; }

private:
    int folder_;
    bool held_ = false;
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
    Values values;
    std::optional<SaveFile::Origin> origin;
};

Prefs::Prefs(const std::string& folder) {
    if (folder.empty()) return;
    std::error_code reportedOnOpening;
    fs::create_directories(folder, reportedOnOpening);
    path_ = fs::path(folder) / "progress.db";
    // Half-made files of games stopped while they began a new save. Nothing is cleared while
    // another game holds the lock; a later game will.
    if (const FolderLock lock(folder, 0); lock.Held()) SaveFile::ClearLeftovers(path_);
    try {
        Opened opened = Open(nullptr, "and a new one begins");
        file_ = std::move(opened.file);
        values_ = std::move(opened.values);
    } catch (const SaveError& error) {
        // Progress made without having read the save must never be written over it.
        log::Error("Cannot open {}: {}", path_, error.what());
        notice_ = "The save file cannot be opened. Progress will not be kept.";
    }
}

Prefs::~Prefs() = default;

Prefs::Opened Prefs::Open(const SaveFile* had, std::string_view thenWhat) {
    const auto opened = [&]() -> Opened {
        auto file = std::make_unique<SaveFile>(path_);
        Values values = file->ReadAll();
        auto origin = file->BegunFrom();
        return {std::move(file), std::move(values), origin};
    };
    const auto lost = [](const SaveError& error) {
        return error.kind == SaveError::Kind::Damaged || error.kind == SaveError::Kind::Missing;
    };
    try {
        return opened();
    } catch (const SaveError& error) {
        if (!lost(error)) throw;
    }
    // Two games may find the save lost at once. One at a time looks again, so that the second
    // finds the new save that the first has put in its place, and never sets that aside in its
    // turn.
    const FolderLock lock(fs::path(path_).parent_path(), kFolderLockPatienceMs);
    std::optional<SaveFile::Origin> origin;
    if (had) origin = SaveFile::Origin{had->Id(), had->Count()};
    const Values none;
    // Each turn sets a damaged file aside, or finds that another has come under the name.
    for (int turn = 0;; ++turn) {
        try {
            return opened();
        } catch (const SaveError& error) {
            if (!lost(error) || turn == 2) throw;
            if (error.kind == SaveError::Kind::Damaged) {
                if (const std::int64_t id = SaveFile::IdOf(path_); !origin && id != 0) {
                    origin = SaveFile::Origin{id, -1};
                }
                const std::string aside = SetAside(path_);
                log::Warning("{} is damaged ({}); kept as {}", path_, error.what(), aside);
                notice_ =
                    fmt::format("Your save was damaged. It is kept as {}, {}.", aside, thenWhat);
            }
        }
        if (!SaveFile::Begin(path_, had ? values_ : none, origin)) continue;
        // What was pending is in the new file from here on, whether or not it can be opened now:
        // another game may hold it. Once it is opened, it is met as another game's new file
        // would be, begun from this game's every commit.
        if (had) {
            unsaved_.clear();
            sums_.clear();
        }
        return opened();
    }
}

// The file under the game was replaced, removed or damaged while it ran. Another game that found
// it so first has put a new one in its place, of what that game held (or this game did, and could
// not open it then): this one adds to it what it has committed since that game last read the old
// file, and what it has not committed yet. Any other sound save in its place is taken in as another
// game's commit would be. When the game's own file was damaged, or nothing of it is in the one in
// its place, everything the game holds is written there. Until this succeeds the game keeps the old
// file, and meets the trouble again.
void Prefs::Reopen(bool heldIsLost) {
    Opened opened = Open(file_.get(), "and your progress goes on in a new one");
    const std::int64_t had = file_->Id();
    file_ = std::move(opened.file);
    const bool beganFromOurs = opened.origin && opened.origin->file == had;
    if (beganFromOurs && opened.origin->count >= std::max(0, forgottenUpTo_)) {
        log::Warning("{} was begun again; this game adds to it what it lacks", path_);
        TakeBackKeptAfter(opened.origin->count);
    } else if (heldIsLost || beganFromOurs) {
        // Here a game that began it with nothing of the old file, or one that had read too little
        // of it for this one to say what it lacks: what it had pending then gives way.
        HoldAll();
    } else {
        log::Warning("{} was replaced while the game ran; its progress is taken in", path_);
    }
    // What was kept is counted in the old file's commits; the new file counts afresh.
    kept_.clear();
    forgottenUpTo_ = -1;
    values_ = UnderOurChanges(std::move(opened.values));
}

void Prefs::HoldAll() {
    log::Warning("{} takes all that the game holds", path_);
    for (const auto& [key, value] : values_) {
        if (!sums_.contains(key)) unsaved_.insert(key);
    }
}

void Prefs::TakeBackKeptAfter(int count) {
    for (const Kept& commit : kept_) {
        if (commit.count <= count) continue;
        for (const std::string& key : commit.keys) {
            sums_.erase(key);
            unsaved_.insert(key);
        }
        for (const auto& [key, amount] : commit.sums) {
            if (unsaved_.contains(key)) continue;
            AddTo(sums_, key, amount);
        }
    }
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
        AddTo(sums_, key, amount);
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
        WriteOnce(patienceMs, sale, sold);
    } catch (const SaveError& error) {
        if (error.kind != SaveError::Kind::Damaged && error.kind != SaveError::Kind::Moved) throw;
        Reopen(error.kind == SaveError::Kind::Damaged);
        WriteOnce(patienceMs, sale, sold);
    }
    unsaved_.clear();
    sums_.clear();
    failing_ = false;
}

void Prefs::WriteOnce(int patienceMs, const Sale* sale, Sold* sold) {
    values_ = file_->Write(values_, unsaved_, sums_, patienceMs, sale, sold);
    Kept commit{file_->Count(), unsaved_, sums_};
    if (sale && *sold == Sold::Yes) {
        AddTo(commit.sums, sale->purse, -sale->price);
        for (const auto& [key, value] : sale->goods) commit.keys.insert(key);
    }
    kept_.push_back(std::move(commit));
    if (kept_.size() > kMostKept) {
        forgottenUpTo_ = kept_.front().count;
        kept_.pop_front();
    }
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
