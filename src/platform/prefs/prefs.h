#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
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
/// Each game on the folder numbers its own changes, and a file notes, for each game, how many of
/// them it holds and what they added up to. A game keeps what it has done to each key for as long
/// as it runs, so whichever file ends up under the save's name, however it was begun and whatever
/// the game had read of it, the game adds just what that file lacks of its own, and nothing twice.
/// docs/architecture.md tells the whole of it.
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
    /// What a save begun from nothing keeps until a game that had the lost save open fills it: a
    /// game that had nothing to read began it while another game was on the folder.
    struct BegunFromNothing {
        /// The damaged file set aside, by `SaveFile::Id()`; 0 when there was no file.
        std::int64_t inPlaceOf = 0;
        /// The keys set or deleted outright since. Every other number is the sum of what the games
        /// on it have added to it since it was begun.
        std::set<std::string, std::less<>> setKeys;

        bool operator==(const BegunFromNothing&) const = default;
    };
    /// What a save holds.
    struct Contents {
        Values values;
        Ledger ledger;
        /// The saves, by `SaveFile::Id()`, that games lost and began this one in place of, from
        /// what they had read of them, one after another. A game that had one of them open and
        /// that the ledger does not name had none of its changes in what they had read.
        std::set<std::int64_t> replaced;
        std::optional<BegunFromNothing> begunFromNothing;
    };
    /// Keeps its save file in `folder`; with an empty name it keeps nothing. `openPatienceMs` is
    /// how long opening the save waits for another game that has it to itself.
    explicit Prefs(const std::string& folder, int openPatienceMs = 5000);
    ~Prefs() override;

    bool Has(std::string_view key) const { return save_.values.contains(key); }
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
    const Values& All() const { return save_.values; }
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
    /// All this game has done to one key since it started.
    struct KeyEdits {
        int setIn = 0;               ///< The change that last set or deleted it outright; 0: none.
        std::optional<Value> setTo;  ///< What that change left; nothing if it deleted the key.
        std::int64_t added = 0;      ///< All that this game has added to it.
        std::int64_t addedBeforeSet = 0;  ///< Of which before the change that last set it.
    };
    /// All this game has done since it started, in numbered changes: a frame's writes are one, and
    /// so is a purchase.
    struct Work {
        std::map<std::string, KeyEdits, std::less<>> keys;
        int changes = 0;
        /// Of those changes, what some file under the save's name has had.
        Applied delivered;

        /// Whether the last change has yet to reach a file; until then, writes join it.
        bool Unsent() const { return delivered.changes < changes; }
    };
    class Presence;

    void Set(std::string_view key, std::optional<Value> value);
    /// This game's edits to `key`, in a new change unless one has yet to reach a file.
    KeyEdits& Edit(std::string_view key);
    void NoteSet(KeyEdits& edits, const std::optional<Value>& value) const;
    /// What the ledger of a file that holds all this game's work says of it.
    Applied AllDone() const;

    // Finding the save, or making one in place of a lost one.
    std::unique_ptr<SaveFile> OpenSave() const;
    /// Opens the save; when there is none or it is damaged, one game at a time sets the damaged one
    /// aside and begins a new one. `lost` is the file the game had open, or none when it starts;
    /// `thenWhat` ends the notice of damage.
    std::unique_ptr<SaveFile> OpenOrReplace(const SaveFile* lost, std::string_view thenWhat);
    /// False when another game has set it aside first.
    bool SetAside(const SaveError& damaged, std::string_view thenWhat);
    /// Puts a new save where there is none: of all this game holds in place of `lost` and of the
    /// file it set aside (0: none), or of nothing when it had no file. False when another game has
    /// put one there first.
    bool BeginInPlace(const SaveFile* lost, std::int64_t setAside);
    /// The save that this game would begin of all it holds, in place of these files (0: none).
    Contents AsBegunHere(std::initializer_list<std::int64_t> inPlaceOf) const;

    // Adding this game's work to what a file holds.
    /// Which of this game's changes `file` holds by its ledger: none when it does not name the
    /// game.
    Applied HeldBy(const Contents& file) const;
    /// What a file that holds `held` of this game's changes lacks of its edits to one key.
    struct Lack {
        bool set = false;        ///< The key was set or deleted since: `setTo` is owed.
        std::int64_t added = 0;  ///< Owed on top of what the file has, or of `setTo`.
    };
    static Lack LackOf(std::string_view key, const KeyEdits& edits, const Applied& held);
    void AddWhatItLacks(Contents& file, const Applied& held) const;
    /// Adds this game's work to `file`, found under the save's name in place of `lost`, the file
    /// that the game had open.
    void MeetInPlaceOf(Contents& file, std::int64_t lost) const;
    bool OfTheLineOf(const Contents& file, std::int64_t lost) const;
    void Fill(Contents& file, std::int64_t lost) const;
    Sold SellIn(Contents& file, const Sale& sale);

    // Reading and writing.
    void TakeIn(Contents file);
    void TakeInOtherGames();
    /// Takes the file in place of the lost one for the game's own once it holds the game's work.
    void Reopen(int patienceMs);
    /// One transaction in which `change` adds this game's work to what `file` holds. Afterwards the
    /// game has the file as it then is, or, when it fails, the work as it was.
    void Deliver(SaveFile& file, int patienceMs, const std::function<void(Contents&)>& change);
    void Write(int patienceMs, const Sale* sale = nullptr, Sold* sold = nullptr,
               bool forget = false);
    void WriteOnce(int patienceMs, const Sale* sale, Sold* sold, bool forget);
    void Commit(int patienceMs, bool forget = false);
    void Refuse(const SaveError& error);
    Sold SellHere(const Sale& sale);
    std::string Unkept() const;

    std::string path_;
    int openPatienceMs_;
    std::int64_t id_;  ///< This game among those on the folder.
    std::unique_ptr<Presence> presence_;
    std::unique_ptr<SaveFile> file_;
    /// The save as the file under the game held it when last read or written, with this game's
    /// work since laid over its values and its keys set since it was begun from nothing. The
    /// ledger is the file's own.
    Contents save_;
    Work work_;
    std::optional<std::string> notice_;
    bool failing_ = false;
    int framesUntilRetry_ = 0;
};

}  // namespace vandrell
