#pragma once

#include <deque>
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
/// set aside, and what the game holds goes to a new one; another game on it then adds to that new
/// one what it holds that the first lacked.
class Prefs final : public Service {
public:
    using Value = std::variant<int, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    using Keys = std::set<std::string, std::less<>>;
    /// Amounts to add to stored numbers.
    using Sums = std::map<std::string, int, std::less<>>;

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

    /// Keeps its save file in `folder`; with an empty name it keeps nothing.
    explicit Prefs(const std::string& folder);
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
    struct Opened;
    /// One of this game's commits, which other games on the file may not have read yet.
    struct Kept {
        int count;  ///< The file's count of commits once it was made.
        Keys keys;  ///< Set or deleted; what they hold is in `values_`.
        Sums sums;
    };

    void Set(std::string_view key, Value value);
    /// Opens the save, or begins a new one of all the game holds when there is none or it is
    /// damaged. `had` is the file the game had open before; `thenWhat` ends the notice of damage.
    /// Once it has begun one of what the game holds, nothing is pending, even if it throws.
    Opened Open(const SaveFile* had, std::string_view thenWhat);
    void Reopen(bool heldIsLost);
    void HoldAll();
    void TakeBackKeptAfter(int count);
    Values UnderOurChanges(Values stored) const;
    void Write(int patienceMs, const Sale* sale = nullptr, Sold* sold = nullptr);
    void WriteOnce(int patienceMs, const Sale* sale, Sold* sold);
    void Commit(int patienceMs);
    void Refuse(const SaveError& error);
    void TakeInOtherGames();
    Sold SellHere(const Sale& sale);

    std::string path_;
    std::unique_ptr<SaveFile> file_;
    Values values_;
    Keys unsaved_;  ///< Set or deleted outright since the last commit.
    Sums sums_;     ///< Only added to since the last commit; never also in `unsaved_`.
    /// This game's latest commits to the file it has open, oldest first, up to a limit.
    std::deque<Kept> kept_;
    int forgottenUpTo_ = -1;  ///< The count of the latest commit let go of for the limit.
    std::optional<std::string> notice_;
    bool failing_ = false;
    int framesUntilRetry_ = 0;
};

}  // namespace vandrell
