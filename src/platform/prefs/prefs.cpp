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

struct Prefs::Opened {
    std::unique_ptr<SaveFile> file;
    Contents contents;
};

Prefs::Prefs(const std::string& folder, int openPatienceMs)
    : openPatienceMs_(openPatienceMs), id_(NewGameId()) {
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
        TakeIn(std::move(opened.contents));
    } catch (const SaveError& error) {
        // Progress made without having read the save must never be written over it.
        log::Error("Cannot open {}: {}", path_, error.what());
        notice_ = "The save file cannot be opened. Progress will not be kept.";
    }
}

Prefs::~Prefs() = default;

Prefs::Opened Prefs::Open(const SaveFile* had, std::string_view thenWhat) {
    const auto opened = [&]() -> Opened {
        auto file = std::make_unique<SaveFile>(path_, openPatienceMs_);
        Contents contents = file->ReadAll();
        return {std::move(file), std::move(contents)};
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
    // What a new save is begun in place of.
    std::set<std::int64_t> replaced;
    if (had) {
        replaced = replaced_;
        replaced.insert(had->Id());
    }
    // Each turn sets a damaged file aside, or finds that another has come under the name.
    for (int turn = 0;; ++turn) {
        try {
            return opened();
        } catch (const SaveError& error) {
            if (!lost(error) || turn == 2) throw;
            if (error.kind == SaveError::Kind::Damaged) {
                if (const auto aside = SaveFile::SetAside(path_, error.file)) {
                    log::Warning("{} is damaged ({}); kept as {}", path_, error.what(), *aside);
                    notice_ = fmt::format("Your save was damaged. It is kept as {}, {}.", *aside,
                                          thenWhat);
                    if (had) replaced.insert(error.file);
                }
                continue;
            }
        }
        // A game that starts while there is no sound save has read none, and begins an empty one.
        Contents begun;
        if (had) {
            begun = {values_, ledger_, replaced};
            begun.ledger[id_] = Recorded();
        }
        if (!SaveFile::Begin(path_, begun)) continue;
        if (had) {
            // All this game has done is in that file now, whether or not it can be opened now:
            // another game may hold it. What the game does next is a change of its own.
            pending_ = false;
            for (auto& [key, mine] : mine_) mine.sent = mine.total;
        }
        return opened();
    }
}

// The file under the game was replaced, removed or damaged while it ran. Another game that found
// it so first may have put a new one in its place, or this game did and could not open it then;
// or a sound save of somebody else's was moved there. The game takes in whichever it is, adds
// what it lacks of this game's changes, and writes that at once. Until this succeeds the game
// keeps the old file, and meets the trouble again.
void Prefs::Reopen(bool heldIsLost) {
    Opened opened = Open(file_.get(), "and your progress goes on in a new one");
    const std::int64_t had = file_->Id();
    // Begun, through any number of others, from what another game had read of this game's file or
    // of one that this game's file was begun in place of: another game lagging behind may begin a
    // save from a file older than this game's.
    const std::set<std::int64_t>& chain = opened.contents.replaced;
    const bool inPlaceOfOurs =
        chain.contains(had) ||
        std::ranges::any_of(replaced_, [&](std::int64_t file) { return chain.contains(file); });
    file_ = std::move(opened.file);
    log::Warning("{} was replaced while the game ran; its progress is taken in", path_);
    // Such a save holds those of this game's changes that its ledger says; none if it does not
    // name this game. Another game that started while this one's file was damaged has begun an
    // empty save, which this game fills with all it holds. Any other save, such as a backup, is
    // taken in as another game's commit would be, under what this game has not committed yet.
    metWith_ = {};
    filling_ = inPlaceOfOurs || !heldIsLost ? 0 : had;
    if (!inPlaceOfOurs) {
        metWith_.changes = pending_ ? changes_ - 1 : changes_;
        for (const auto& [key, mine] : mine_) {
            if (mine.sent != 0) metWith_.totals.emplace(key, mine.sent);
        }
    }
    TakeIn(std::move(opened.contents));
    owed_ = true;
}

void Prefs::TakeIn(Contents file) {
    Meet(file);
    values_ = std::move(file.values);
    ledger_ = std::move(file.ledger);
    replaced_ = std::move(file.replaced);
}

void Prefs::Meet(Contents& file) const {
    const auto ours = file.ledger.find(id_);
    if (ours == file.ledger.end() && filling_ != 0) {
        // As if this game had begun it in place of its own file.
        for (const auto& [key, value] : values_) file.values.insert_or_assign(key, value);
        for (const auto& [key, mine] : mine_) {
            if (mine.setAt > 0 && !mine.setTo) file.values.erase(key);
        }
        for (const auto& [game, applied] : ledger_) file.ledger.try_emplace(game, applied);
        file.replaced.insert(replaced_.begin(), replaced_.end());
        file.replaced.insert(filling_);
        file.ledger[id_] = Recorded();
        return;
    }
    const Applied& held = ours == file.ledger.end() ? metWith_ : ours->second;
    for (const auto& [key, mine] : mine_) {
        const bool setSince = mine.setAt > held.changes;
        if (setSince) {
            if (mine.setTo) {
                file.values.insert_or_assign(key, *mine.setTo);
            } else {
                file.values.erase(key);
            }
        }
        const auto total = held.totals.find(key);
        const std::int64_t heldTotal = setSince                     ? mine.totalAtSet
                                       : total == held.totals.end() ? 0
                                                                    : total->second;
        if (mine.total != heldTotal) {
            file.values.insert_or_assign(
                key, SafeSum(IntIn(file.values, key, 0), mine.total - heldTotal));
        }
    }
    file.ledger[id_] = Recorded();
}

Prefs::Applied Prefs::Recorded() const {
    Applied applied{.changes = changes_};
    for (const auto& [key, mine] : mine_) {
        if (mine.total != 0) applied.totals.emplace(key, mine.total);
    }
    return applied;
}

int Prefs::GetInt(std::string_view key, int missing) const {
    return IntIn(values_, key, missing);
}

Prefs::Mine& Prefs::Change(std::string_view key) {
    if (!std::exchange(pending_, true)) ++changes_;
    return mine_.try_emplace(std::string(key)).first->second;
}

void Prefs::Note(Mine& mine, const std::optional<Value>& value) const {
    mine.setAt = changes_;
    mine.setTo = value;
    mine.totalAtSet = mine.total;
}

void Prefs::Set(std::string_view key, std::optional<Value> value) {
    Note(Change(key), value);
    if (value) {
        values_.insert_or_assign(std::string(key), std::move(*value));
    } else {
        values_.erase(std::string(key));
    }
}

void Prefs::Delete(std::string_view key) {
    Set(key, std::nullopt);
}

int Prefs::AddInt(std::string_view key, int amount) {
    const int sum = SafeSum(GetInt(key), amount);
    values_.insert_or_assign(std::string(key), sum);
    Change(key).total += amount;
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
    // The last commit also takes this game out of the file's ledger: it will add nothing more.
    Commit(kQuitPatienceMs, true);
    if (!file_ || !pending_) return;
    log::Error("Quitting without having kept, in {}: {}", path_, Unkept());
}

std::string Prefs::Unkept() const {
    std::string sets, sums;
    const auto add = [](std::string& list, const std::string& item) {
        list += fmt::format("{}{}", list.empty() ? "" : ", ", item);
    };
    for (const auto& [key, mine] : mine_) {
        if (mine.setAt == changes_) {
            add(sets, key);  // Sums on it since are in what it was set to.
        } else if (mine.total != mine.sent) {
            add(sums, fmt::format("{} {:+}", key, mine.total - mine.sent));
        }
    }
    if (!sets.empty() && !sums.empty()) sets += ", ";
    return sets + sums;
}

void Prefs::TakeInOtherGames() {
    if (!file_) return;
    try {
        const bool moved = file_->HasMoved();
        bool damaged = false;
        try {
            // Looked at even when moved, to tell a file that another game set aside as damaged.
            if (file_->ChangedElsewhere() && !moved) TakeIn(file_->ReadAll());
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

void Prefs::Write(int patienceMs, const Sale* sale, Sold* sold, bool forget) {
    try {
        WriteOnce(patienceMs, sale, sold, forget);
    } catch (const SaveError& error) {
        if (error.kind != SaveError::Kind::Damaged && error.kind != SaveError::Kind::Moved) throw;
        Reopen(error.kind == SaveError::Kind::Damaged);
        WriteOnce(patienceMs, sale, sold, forget);
    }
}

void Prefs::WriteOnce(int patienceMs, const Sale* sale, Sold* sold, bool forget) {
    const Doings before{mine_, changes_, pending_};
    const auto undo = [&] {
        mine_ = before.mine;
        changes_ = before.changes;
        pending_ = before.pending;
    };
    try {
        Contents after = file_->Write(patienceMs, [&](Contents& file) {
            undo();
            Meet(file);
            if (sale) {
                *sold = sale->Judge(file.values.contains(sale->item),
                                    IntIn(file.values, sale->purse, 0));
                if (*sold == Sold::Yes) {
                    // Paid here as the game pays anything; from here on it is a change of this
                    // game's like any other, for any file that it meets.
                    Change(sale->purse).total -= sale->price;
                    file.values.insert_or_assign(
                        std::string(sale->purse),
                        SafeSum(IntIn(file.values, sale->purse, 0), -sale->price));
                    for (const auto& [key, value] : sale->goods) {
                        Note(Change(key), value);
                        file.values.insert_or_assign(key, value);
                    }
                    file.ledger[id_] = Recorded();
                }
            }
            if (forget) file.ledger.erase(id_);
        });
        values_ = std::move(after.values);
        ledger_ = std::move(after.ledger);
    } catch (const SaveError&) {
        undo();
        throw;
    }
    pending_ = false;
    owed_ = false;
    for (auto& [key, mine] : mine_) mine.sent = mine.total;
    failing_ = false;
}

void Prefs::Commit(int patienceMs, bool forget) {
    // A game that has changed nothing has no place in the file's ledger to give up.
    if (!file_ || !(pending_ || owed_ || (forget && changes_ > 0))) return;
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
