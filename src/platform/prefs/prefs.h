#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "platform/scene/service.h"

namespace vandrell {

class SaveFile;
struct SaveError;

/// What outlives a run of the game: a flat map of keys to whole numbers and texts. Writes are seen
/// at once, and all those of one frame reach the disk together or not at all; a purchase takes
/// those made before it along at once. What another game on the same folder stores is taken in at
/// the end of a frame, and so is a file moved over the save. A save damaged while the game runs is
/// set aside, and what the game holds goes to a new one.
///
/// Each game on the folder tells its own changes apart from the others' by a number of its own,
/// and a file notes, for each game, how many of that game's changes it holds and what they added
/// up to. A game keeps what it has done to each key for as long as it runs, so whichever file ends
/// up under the save's name, however it was begun and whatever the game had read of it, the game
/// adds just what that file lacks of its own, and nothing twice.
class Prefs final : public Service {
public:
    using Value = std::variant<int, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    enum class Sold {
        Yes,
        TooDear,
        Owned,
        Busy,  ///< Another game kept the save to itself too long; nothing was bought.
    };
    /// Something bought with a stored number.
    struct Sale {
        std::string_view purse;  ///< The key of the balance that pays.
        int price = 0;
        int leastLeft = 0;      ///< What the balance must still hold once it has paid.
        std::string_view item;  ///< Present once the thing is owned.
        Values goods;           ///< Stored with the sale; the item is one of them.

        /// Yes, TooDear or Owned, for one who holds `cash` and may own the item already.
        Sold Judge(bool owned, int cash) const;
    };

    // How a save keeps track of the games on it.
    /// Which of one game's changes a file holds: the first `changes` of them, which added `totals`
    /// to the keys, set or not since.
    struct Applied {
        int changes = 0;
        std::map<std::string, std::int64_t, std::less<>> totals;

        bool operator==(const Applied&) const = default;
    };
    using Ledger = std::map<std::int64_t, Applied>;  ///< By game.
    /// What a save holds.
    struct Contents {
        Values values;
        Ledger ledger;
        /// The saves, by `SaveFile::Id()`, that games lost and began this one in place of, from
        /// what they had read of them, one after another. A game that had one of them open and
        /// that the ledger does not name had none of its changes in what they had read.
        std::set<std::int64_t> replaced;
    };
    /// Keeps its save file in `folder`; with an empty name it keeps nothing. `openPatienceMs` is
    /// how long opening the save waits for another game that has it to itself.
    explicit Prefs(const std::string& folder, int openPatienceMs = 5000);
    ~Prefs() override;

    bool Has(std::string_view key) const { return values_.contains(key); }
    /// `missing` when the key is absent or holds a text.
    int GetInt(std::string_view key, int missing = 0) const;
    /// True only for exactly 1.
    bool GetBool(std::string_view key) const { return GetInt(key) == 1; }
    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetBool(std::string_view key, bool value) { Set(key, value ? 1 : 0); }
    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
    /// Adds to a number and returns the sum, which stops at int's limits. On disk the amount is
    /// added to whatever is stored by then, so that money another game has paid in or spent
    /// meanwhile is kept.
    int AddInt(std::string_view key, int amount);
    void Delete(std::string_view key);
    const Values& All() const { return values_; }
    /// One step against the file, so that two games on one save never both pay for one thing or
    /// spend the same money: the price is checked and paid and the goods stored together, or
    /// nothing is. What the game holds is then as the file has it. Without a file that can be
    /// written, the sale is decided on what the game holds, and kept as other changes are.
    Sold Buy(const Sale& sale);

    /// Trouble with the save file that the player should be told of, once.
    std::optional<std::string> TakeNotice();

    void EndFrame() override;
    /// Waits a while for another game's commit, and logs what cannot be kept.
    void Quit() override;

private:
    /// All this game has done to one key.
    struct Mine {
        int setAt = 0;                ///< The change that last set or deleted it outright; 0: none.
        std::optional<Value> setTo;   ///< What that change left; nothing if it deleted the key.
        std::int64_t total = 0;       ///< All that this game has added to it.
        std::int64_t totalAtSet = 0;  ///< Of which before the change that last set it.
        std::int64_t sent = 0;        ///< Of which some file under the save's name has had.
    };
    /// What a write may have to undo in the game when the file turns it away.
    struct Doings {
        std::map<std::string, Mine, std::less<>> mine;
        int changes;
        bool pending;
    };
    struct Opened;

    void Set(std::string_view key, std::optional<Value> value);
    /// This game's doings on `key`, numbering a new change if none is pending.
    Mine& Change(std::string_view key);
    void Note(Mine& mine, const std::optional<Value>& value) const;
    /// Opens the save, or begins a new one when there is none or it is damaged: of what the game
    /// holds in place of `had`, the file it had open, or else of nothing. `thenWhat` ends the
    /// notice of damage.
    Opened Open(const SaveFile* had, std::string_view thenWhat);
    /// `heldIsLost`: the file that the game had open was found damaged.
    void Reopen(bool heldIsLost);
    /// What the file under the game would hold with every change of this game in it.
    void Meet(Contents& file) const;
    Applied Recorded() const;
    void TakeIn(Contents file);
    void Write(int patienceMs, const Sale* sale = nullptr, Sold* sold = nullptr,
               bool forget = false);
    void WriteOnce(int patienceMs, const Sale* sale, Sold* sold, bool forget);
    void Commit(int patienceMs, bool forget = false);
    void Refuse(const SaveError& error);
    void TakeInOtherGames();
    Sold SellHere(const Sale& sale);
    std::string Unkept() const;

    std::string path_;
    int openPatienceMs_;
    std::unique_ptr<SaveFile> file_;
    /// Both as the file under the game will hold them once this game's changes are in it.
    Values values_;
    Ledger ledger_;
    std::set<std::int64_t> replaced_;
    std::int64_t id_;  ///< This game among those on the folder.
    std::map<std::string, Mine, std::less<>> mine_;
    int changes_ = 0;       ///< This game's changes so far, numbered from 1, the pending one too.
    bool pending_ = false;  ///< Whether change `changes_` has yet to reach a file.
    bool owed_ = false;     ///< The file under the game may lack some of its changes.
    /// Which of its changes the file under the game holds while its ledger does not name the game.
    Applied metWith_;
    /// The game's own file, found damaged, when the save under the game is to be filled with all
    /// it holds; else 0.
    std::int64_t filling_ = 0;
    std::optional<std::string> notice_;
    bool failing_ = false;
    int framesUntilRetry_ = 0;
};

}  // namespace vandrell
