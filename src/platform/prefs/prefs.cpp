#include "platform/prefs/prefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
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

/// Sets `key` in `save`, or deletes it; a save that is still to be filled notes that it was set.
void PutIn(Prefs::Contents& save, std::string_view key, const std::optional<Prefs::Value>& value) {
    if (value) {
        save.values.insert_or_assign(std::string(key), *value);
    } else if (const auto there = save.values.find(key); there != save.values.end()) {
        save.values.erase(there);
    }
    if (save.begunFromNothing) save.begunFromNothing->setKeys.emplace(key);
}

/// A number to tell this game from the others that share its folder, now or in a file of theirs.
std::int64_t NewGameId() {
    std::random_device device;
    const std::uint64_t id = (std::uint64_t{device()} << 32) | device();
    return static_cast<std::int64_t>(id >> 1) + 1;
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

}  // namespace

/// Held for as long as the game has its folder, so that a game starting there can tell whether
/// another is there too: only a game that runs, stopped or not, can have a lost save open. It is a
/// shared lock on the folder of its own kind, which takes nothing from the folder's `flock`.
class Prefs::Presence {
public:
    explicit Presence(const fs::path& folder)
        : folder_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        struct flock here = Range(F_RDLCK);
        if (folder_ >= 0) fcntl(folder_, F_OFD_SETLK, &here);
    }
    ~Presence() {
        if (folder_ >= 0) close(folder_);
    }
    Presence(const Presence&) = delete;
    Presence& operator=(const Presence&) = delete;

    /// Whether another game holds the folder now.
    bool Others() const {
        // Asked by the same open file, which is never in its own way.
        struct flock asked = Range(F_WRLCK);
        return folder_ >= 0 && fcntl(folder_, F_OFD_GETLK, &asked) == 0 && asked.l_type != F_UNLCK;
    }

private:
    static struct flock Range(short type) {
        return {.l_type = type, .l_whence = SEEK_SET, .l_start = 0, .l_len = 1, .l_pid = 0};
    }

    int folder_;
};

Prefs::Prefs(const std::string& folder, int openPatienceMs)
    : openPatienceMs_(openPatienceMs), id_(NewGameId()) {
    if (folder.empty()) return;
    std::error_code reportedOnOpening;
    fs::create_directories(folder, reportedOnOpening);
    path_ = fs::path(folder) / "progress.db";
    presence_ = std::make_unique<Presence>(folder);
    // Half-made files of games stopped while they began a new save. Nothing is cleared while
    // another game holds the lock; a later game will.
    if (const FolderLock lock(folder, 0); lock.Held()) SaveFile::ClearLeftovers(path_);
    try {
        file_ = OpenOrReplace(nullptr, "and a new one begins");
        TakeIn(file_->ReadAll());
    } catch (const SaveError& error) {
        // Progress made without having read the save must never be written over it.
        file_.reset();
        log::Error("Cannot open {}: {}", path_, error.what());
        notice_ = "The save file cannot be opened. Progress will not be kept.";
    }
}

Prefs::~Prefs() = default;

int Prefs::GetInt(std::string_view key, int missing) const {
    return IntIn(save_.values, key, missing);
}

Prefs::KeyEdits& Prefs::Edit(std::string_view key) {
    if (!work_.Unsent()) ++work_.changes;
    return work_.keys.try_emplace(std::string(key)).first->second;
}

void Prefs::NoteSet(KeyEdits& edits, const std::optional<Value>& value) const {
    edits.setIn = work_.changes;
    edits.setTo = value;
    edits.addedBeforeSet = edits.added;
}

void Prefs::Set(std::string_view key, std::optional<Value> value) {
    NoteSet(Edit(key), value);
    PutIn(save_, key, value);
}

void Prefs::Delete(std::string_view key) {
    Set(key, std::nullopt);
}

int Prefs::AddInt(std::string_view key, int amount) {
    const int sum = SafeSum(GetInt(key), amount);
    save_.values.insert_or_assign(std::string(key), sum);
    Edit(key).added += amount;
    return sum;
}

Prefs::Applied Prefs::AllDone() const {
    Applied applied{.changes = work_.changes};
    for (const auto& [key, edits] : work_.keys) {
        if (edits.added != 0) applied.totals.emplace(key, edits.added);
    }
    return applied;
}

std::optional<std::string> Prefs::TakeNotice() {
    return std::exchange(notice_, std::nullopt);
}

// Finding the save, or making one in place of a lost one.

std::unique_ptr<SaveFile> Prefs::OpenSave() const {
    return std::make_unique<SaveFile>(path_, openPatienceMs_);
}

std::unique_ptr<SaveFile> Prefs::OpenOrReplace(const SaveFile* lost, std::string_view thenWhat) {
    const auto isLoss = [](const SaveError& error) {
        return error.kind == SaveError::Kind::Damaged || error.kind == SaveError::Kind::Missing;
    };
    try {
        return OpenSave();
    } catch (const SaveError& error) {
        if (!isLoss(error)) throw;
    }
    // Two games may find the save lost at once. One at a time looks again, so that the second
    // finds the new save that the first has put in its place, and never sets that aside in its
    // turn.
    const FolderLock lock(fs::path(path_).parent_path(), kFolderLockPatienceMs);
    std::int64_t setAside = 0;
    // Each turn sets a damaged file aside, or begins a save where there is none, or finds that
    // another game has put one there.
    for (int turn = 0;; ++turn) {
        try {
            return OpenSave();
        } catch (const SaveError& error) {
            if (!isLoss(error) || turn == 2) throw;
            if (error.kind == SaveError::Kind::Damaged) {
                if (SetAside(error, thenWhat)) setAside = error.file;
                continue;
            }
        }
        if (BeginInPlace(lost, setAside)) return OpenSave();
    }
}

bool Prefs::SetAside(const SaveError& damaged, std::string_view thenWhat) {
    const auto aside = SaveFile::SetAside(path_, damaged.file);
    if (!aside) return false;
    log::Warning("{} is damaged ({}); kept as {}", path_, damaged.what(), *aside);
    notice_ = fmt::format("Your save was damaged. It is kept as {}, {}.", *aside, thenWhat);
    return true;
}

bool Prefs::BeginInPlace(const SaveFile* lost, std::int64_t setAside) {
    if (!lost) {
        // A game that starts while there is no sound save has read none. Should another game be
        // on the folder, that one may hold a save lost meanwhile, which it will fill this one with.
        Contents nothing;
        if (presence_->Others()) nothing.begunFromNothing = BegunFromNothing{.inPlaceOf = setAside};
        return SaveFile::Begin(path_, nothing);
    }
    if (!SaveFile::Begin(path_, AsBegunHere({lost->Id(), setAside}))) return false;
    // All this game has done is in that file now, whether or not it can open it now: another game
    // may hold it. What it does next is a change of its own.
    work_.delivered = AllDone();
    return true;
}

Prefs::Contents Prefs::AsBegunHere(std::initializer_list<std::int64_t> inPlaceOf) const {
    Contents begun = save_;
    begun.ledger[id_] = AllDone();
    for (const std::int64_t file : inPlaceOf) {
        if (file != 0) begun.replaced.insert(file);
    }
    return begun;
}

// Adding this game's work to what a file holds.

Prefs::Applied Prefs::HeldBy(const Contents& file) const {
    const auto ours = file.ledger.find(id_);
    return ours == file.ledger.end() ? Applied{} : ours->second;
}

Prefs::Lack Prefs::LackOf(std::string_view key, const KeyEdits& edits, const Applied& held) {
    if (edits.setIn > held.changes)
        return {.set = true, .added = edits.added - edits.addedBeforeSet};
    const auto total = held.totals.find(key);
    return {.added = edits.added - (total == held.totals.end() ? 0 : total->second)};
}

void Prefs::AddWhatItLacks(Contents& file, const Applied& held) const {
    for (const auto& [key, edits] : work_.keys) {
        const Lack lack = LackOf(key, edits, held);
        if (lack.set) PutIn(file, key, edits.setTo);
        if (lack.added != 0) {
            file.values.insert_or_assign(key, SafeSum(IntIn(file.values, key, 0), lack.added));
        }
    }
}

// A save that names the game, or that was begun from one of its own line, holds what its ledger
// says of the game's work: none when it does not name it. Another game that had nothing to read
// began a save from nothing, which this game fills. Any other save, such as a backup, is taken in
// as another game's commit would be, under what this game has not committed yet.
void Prefs::MeetInPlaceOf(Contents& file, std::int64_t lost) const {
    if (file.ledger.contains(id_) || OfTheLineOf(file, lost)) {
        AddWhatItLacks(file, HeldBy(file));
    } else if (file.begunFromNothing) {
        Fill(file, lost);
    } else {
        AddWhatItLacks(file, work_.delivered);
    }
}

// Begun, through any number of others, from what another game had read of this game's file or of
// one that this game's file was begun in place of: another game lagging behind may begin a save
// from a file older than this game's.
bool Prefs::OfTheLineOf(const Contents& file, std::int64_t lost) const {
    return file.replaced.contains(lost) || std::ranges::any_of(save_.replaced, [&](std::int64_t f) {
               return file.replaced.contains(f);
           });
}

// The save becomes the one that this game would have begun itself in place of its own, with what
// the games on it have done since laid over that: what they set stands, and what they added is
// added.
void Prefs::Fill(Contents& file, std::int64_t lost) const {
    const BegunFromNothing& since = *file.begunFromNothing;
    Contents filled = AsBegunHere({lost, since.inPlaceOf});
    for (const auto& [key, value] : file.values) {
        const int* added = std::get_if<int>(&value);
        if (since.setKeys.contains(key) || !added) {
            filled.values.insert_or_assign(key, value);
        } else {
            filled.values.insert_or_assign(key, SafeSum(IntIn(filled.values, key, 0), *added));
        }
    }
    for (const std::string& key : since.setKeys) {
        if (!file.values.contains(key)) filled.values.erase(key);
        if (filled.begunFromNothing) filled.begunFromNothing->setKeys.insert(key);
    }
    for (auto& [game, applied] : file.ledger) filled.ledger.insert_or_assign(game, applied);
    filled.replaced.insert(file.replaced.begin(), file.replaced.end());
    file = std::move(filled);
}

Prefs::Sold Prefs::SellIn(Contents& file, const Sale& sale) {
    const Sold sold =
        sale.Judge(file.values.contains(sale.item), IntIn(file.values, sale.purse, 0));
    if (sold != Sold::Yes) return sold;
    // Paid here as the game pays anything; from here on it is a change of this game's like any
    // other, for any file that it meets.
    Edit(sale.purse).added -= sale.price;
    file.values.insert_or_assign(std::string(sale.purse),
                                 SafeSum(IntIn(file.values, sale.purse, 0), -sale.price));
    for (const auto& [key, value] : sale.goods) {
        NoteSet(Edit(key), value);
        PutIn(file, key, value);
    }
    return sold;
}

// Reading and writing.

void Prefs::EndFrame() {
    if (framesUntilRetry_ > 0) {
        --framesUntilRetry_;
    } else {
        Commit(kCommitPatienceMs);
    }
    TakeInOtherGames();
}

void Prefs::Quit() {
    // The last commit also takes this game out of the file's ledger: it will add nothing more.
    Commit(kQuitPatienceMs, true);
    if (!file_ || !work_.Unsent()) return;
    log::Error("Quitting without having kept, in {}: {}", path_, Unkept());
}

std::string Prefs::Unkept() const {
    std::string sets, sums;
    const auto add = [](std::string& list, const std::string& item) {
        list += fmt::format("{}{}", list.empty() ? "" : ", ", item);
    };
    for (const auto& [key, edits] : work_.keys) {
        const Lack lack = LackOf(key, edits, work_.delivered);
        if (lack.set) {
            add(sets, key);  // Sums on it since are in what it was set to.
        } else if (lack.added != 0) {
            add(sums, fmt::format("{} {:+}", key, lack.added));
        }
    }
    if (!sets.empty() && !sums.empty()) sets += ", ";
    return sets + sums;
}

void Prefs::TakeIn(Contents file) {
    AddWhatItLacks(file, HeldBy(file));
    save_ = std::move(file);
}

void Prefs::TakeInOtherGames() {
    if (!file_) return;
    try {
        bool lost = file_->HasMoved();
        if (!lost) {
            try {
                if (file_->ChangedElsewhere()) TakeIn(file_->ReadAll());
            } catch (const SaveError& error) {
                if (error.kind != SaveError::Kind::Damaged) throw;
                lost = true;
            }
        }
        if (lost) Reopen(kCommitPatienceMs);
    } catch (const SaveError&) {
        // The other game is writing, or the file is in trouble, which the commit reports. What this
        // game holds stays as it is, and the next frame looks again.
    }
}

// The file under the game was replaced, removed or damaged while it ran. Another game that found
// it so first may have put a new one in its place, or this game did and could not open it then;
// or a sound save of somebody else's was moved there. The game meets whichever it is, and only
// once that holds its work does it take it for its own. Until then it keeps the lost file, and
// meets the trouble again at its next look or commit.
void Prefs::Reopen(int patienceMs) {
    std::unique_ptr<SaveFile> found =
        OpenOrReplace(file_.get(), "and your progress goes on in a new one");
    const std::int64_t lost = file_->Id();
    log::Warning("{} was replaced while the game ran; its progress is taken in", path_);
    Deliver(*found, patienceMs, [&](Contents& file) {
        MeetInPlaceOf(file, lost);
        file.ledger[id_] = AllDone();
    });
    file_ = std::move(found);
}

void Prefs::Deliver(SaveFile& file, int patienceMs, const std::function<void(Contents&)>& change) {
    const Work before = work_;
    try {
        save_ = file.Write(patienceMs, change);
    } catch (const SaveError&) {
        work_ = before;
        throw;
    }
    work_.delivered = AllDone();
    failing_ = false;
}

void Prefs::Write(int patienceMs, const Sale* sale, Sold* sold, bool forget) {
    try {
        WriteOnce(patienceMs, sale, sold, forget);
    } catch (const SaveError& error) {
        if (error.kind != SaveError::Kind::Damaged && error.kind != SaveError::Kind::Moved) throw;
        Reopen(patienceMs);
        WriteOnce(patienceMs, sale, sold, forget);
    }
}

void Prefs::WriteOnce(int patienceMs, const Sale* sale, Sold* sold, bool forget) {
    Deliver(*file_, patienceMs, [&](Contents& file) {
        AddWhatItLacks(file, HeldBy(file));
        if (sale) *sold = SellIn(file, *sale);
        if (forget) {
            file.ledger.erase(id_);
        } else {
            file.ledger[id_] = AllDone();
        }
    });
}

void Prefs::Commit(int patienceMs, bool forget) {
    // A game that has changed nothing has no place in the file's ledger to give up.
    if (!file_ || !(work_.Unsent() || (forget && work_.changes > 0))) return;
    try {
        Write(patienceMs, nullptr, nullptr, forget);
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
