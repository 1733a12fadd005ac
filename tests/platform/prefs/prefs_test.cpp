#include "platform/prefs/prefs.h"
#include "platform/prefs/save_file.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include <fmt/core.h>

#include "platform/base/assets.h"
#include "support/test_game.h"

namespace vandrell {
namespace {

using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Optional;
using testing::Pair;
using testing::StrEq;

/// The save as another program has it open.
class Connection {
public:
    explicit Connection(const std::string& path) { sqlite3_open(path.c_str(), &database_); }
    ~Connection() { sqlite3_close(database_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Run(const char* sql) {
        EXPECT_EQ(sqlite3_exec(database_, sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(database_);
    }

private:
    sqlite3* database_ = nullptr;
};

/// Another process, which takes the save's write lock, adds 500 to "MyCash" and commits `heldMs`
/// later. Returns once it holds the lock.
pid_t HoldTheSaveToAdd500(const std::string& path, int heldMs) {
    int locked[2];
    EXPECT_EQ(pipe(locked), 0);
    const pid_t other = fork();
    if (other != 0) {
        close(locked[1]);
        char none;
        EXPECT_EQ(read(locked[0], &none, 1), 0);
        close(locked[0]);
        return other;
    }
    close(locked[0]);
    {
        Connection connection(path);
        connection.Run(
            "BEGIN IMMEDIATE;"
            "REPLACE INTO prefs VALUES('MyCash', "
            "coalesce((SELECT value FROM prefs WHERE key = 'MyCash'), 0) + 500)");
        close(locked[1]);
        usleep(heldMs * 1000);
        connection.Run("COMMIT");
    }
    _exit(0);
}

/// Another process, which waits for a save to come under `folder`'s name, takes it to itself at
/// once, adds 500 to "MyCash" and commits once it is let go. `Took` tells whether it took the file
/// while the game that put it there still held the folder's lock, so before that game had done
/// opening it.
class HoldTheNewSaveToAdd500 {
public:
    explicit HoldTheNewSaveToAdd500(const std::string& folder) {
        int watching[2];
        EXPECT_EQ(pipe(watching), 0);
        EXPECT_EQ(pipe(took_), 0);
        EXPECT_EQ(pipe(letGo_), 0);
        id_ = fork();
        if (id_ != 0) {
            close(watching[1]);
            close(took_[1]);
            close(letGo_[0]);
            char none;
            EXPECT_EQ(read(watching[0], &none, 1), 0);
            close(watching[0]);
            return;
        }
        const int events = inotify_init1(0);
        inotify_add_watch(events, folder.c_str(), IN_MOVED_TO | IN_CREATE);
        close(watching[1]);
        alignas(inotify_event) char buffer[4096];
        for (bool came = false; !came;) {
            const ssize_t size = read(events, buffer, sizeof buffer);
            if (size <= 0) _exit(1);
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                came = came || (event->len && std::string_view(event->name) == "progress.db");
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        sqlite3* database = nullptr;
        sqlite3_open((folder + "/progress.db").c_str(), &database);
        sqlite3_busy_timeout(database, 5000);
        const int result = sqlite3_exec(database,
                                        "BEGIN EXCLUSIVE;"
                                        "REPLACE INTO prefs VALUES('MyCash', "
                                        "(SELECT value FROM prefs WHERE key = 'MyCash') + 500)",
                                        nullptr, nullptr, nullptr);
        const int lock = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        const char took = result == SQLITE_OK && flock(lock, LOCK_EX | LOCK_NB) != 0 ? 'y' : 'n';
        close(lock);
        if (write(took_[1], &took, 1) != 1) _exit(1);
        char none;
        if (read(letGo_[0], &none, 1) != 1) _exit(1);
        sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(database);
        _exit(0);
    }
    ~HoldTheNewSaveToAdd500() {
        if (letGo_[1] >= 0) LetGo();
        close(took_[0]);
    }
    HoldTheNewSaveToAdd500(const HoldTheNewSaveToAdd500&) = delete;
    HoldTheNewSaveToAdd500& operator=(const HoldTheNewSaveToAdd500&) = delete;

    bool Took() {
        char took = 'n';
        EXPECT_EQ(read(took_[0], &took, 1), 1);
        return took == 'y';
    }
    /// Returns once it has committed.
    void LetGo() {
        EXPECT_EQ(write(letGo_[1], "g", 1), 1);
        close(std::exchange(letGo_[1], -1));
        waitpid(id_, nullptr, 0);
    }

private:
    pid_t id_;
    int took_[2], letGo_[2];
};

class PrefsTest : public testing::Test {
protected:
    Prefs::Values OnDisk() const { return Prefs(folder.Path()).All(); }

    TempFolder folder;
    std::string file = folder.Path() + "/progress.db";
    log::Recorder quiet;
};

TEST_F(PrefsTest, AFramesWritesReachTheDiskTogetherAtItsEnd) {
    Prefs prefs(folder.Path());
    prefs.SetInt("Gone", 1);
    prefs.EndFrame();
    prefs.SetInt("MyCash", -5);
    prefs.SetString("First'Time", "True");
    prefs.Delete("Gone");
    EXPECT_EQ(OnDisk(), (Prefs::Values{{"Gone", 1}}));
    prefs.EndFrame();
    EXPECT_EQ(OnDisk(), (Prefs::Values{{"MyCash", -5}, {"First'Time", "True"}}));
}

// Saves made before the game kept a ledger of its changes: one of them begun in place of a lost
// save, which counted its commits then.
TEST_F(PrefsTest, AnEarlierGamesSaveOpensWithEveryValue) {
    {
        Connection earlier(file);
        earlier.Run(
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, value) WITHOUT ROWID;"
            "INSERT INTO prefs VALUES('MyCash', 1200), ('FirstTime', 'True'), ('Car01', 1);"
            "CREATE TABLE begun_from(file INTEGER, count INTEGER);"
            "INSERT INTO begun_from VALUES(4242, 17);"
            "PRAGMA user_version = 30");
    }
    const Prefs::Values kept{{"Car01", 1}, {"FirstTime", "True"}, {"MyCash", 1200}};
    Prefs one(folder.Path()), two(folder.Path());
    EXPECT_EQ(one.All(), kept);
    one.AddInt("MyCash", 5);
    two.AddInt("MyCash", 10);
    one.EndFrame();
    two.EndFrame();
    EXPECT_EQ(OnDisk().at("MyCash"), Prefs::Value(1215));
}

TEST_F(PrefsTest, TwoGamesOnOneFolderKeepEachOthersKeys) {
    Prefs one(folder.Path()), two(folder.Path());
    one.SetInt("a", 1);
    two.SetInt("b", 2);
    one.EndFrame();
    two.EndFrame();
    EXPECT_EQ(OnDisk(), (Prefs::Values{{"a", 1}, {"b", 2}}));
}

TEST_F(PrefsTest, AnotherGamesWritesAreSeenAndItsSumsAddUp) {
    Prefs start(folder.Path());
    start.SetInt("MyCash", 1000);
    start.EndFrame();

    Prefs one(folder.Path()), two(folder.Path());
    one.SetString("FirstTime", "True");
    EXPECT_EQ(one.AddInt("MyCash", 800), 1800);  // A level's takings.
    one.EndFrame();
    EXPECT_EQ(two.AddInt("MyCash", -300), 700);  // A purchase, from the balance two had read.
    two.EndFrame();
    one.EndFrame();
    EXPECT_EQ(OnDisk(), (Prefs::Values{{"FirstTime", "True"}, {"MyCash", 1500}}));
    EXPECT_EQ(one.All(), OnDisk());
    EXPECT_EQ(two.All(), OnDisk());

    // A number set outright in the same frame as a sum is stored as this game has it.
    one.AddInt("MyCash", 5);
    one.SetInt("MyCash", 10);
    one.AddInt("MyCash", 1);
    two.AddInt("MyCash", 100);
    two.EndFrame();
    one.EndFrame();
    EXPECT_EQ(OnDisk(), (Prefs::Values{{"FirstTime", "True"}, {"MyCash", 11}}));
}

// A reader keeps the file while another game commits, so that this game's commit is turned away
// at its last step. The other game's commit is still taken in, under this frame's own changes.
TEST_F(PrefsTest, ACommitTurnedAwayAtItsEndStillTakesInTheOtherGameUnderItsOwnChanges) {
    Prefs one(folder.Path()), two(folder.Path());
    one.SetInt("MyCash", 1000);
    one.EndFrame();
    two.EndFrame();
    two.SetInt("Bike02", 1);
    two.AddInt("MyCash", 100);
    two.EndFrame();

    Connection reader(file);
    reader.Run("BEGIN; SELECT count(*) FROM prefs");
    one.SetInt("Car01", 1);
    one.AddInt("MyCash", 5);
    one.EndFrame();
    const Prefs::Values all{{"Bike02", 1}, {"Car01", 1}, {"MyCash", 1105}};
    EXPECT_EQ(one.All(), all);
    EXPECT_EQ(OnDisk(), (Prefs::Values{{"Bike02", 1}, {"MyCash", 1100}}));
    reader.Run("COMMIT");
    one.EndFrame();
    EXPECT_EQ(OnDisk(), all);
}

/// The ways in which a save is lost under running games: damaged in place, removed, or rubbish
/// moved over it.
struct Loss {
    const char* what;
    bool damaged;  ///< Some file is then set aside.
};
constexpr Loss kLosses[]{{"damaged", true}, {"removed", false}, {"rubbish moved over", true}};
const std::string kRubbish(5000, 'x');

void Lose(const Loss& loss, const std::string& file) {
    if (loss.what == kLosses[0].what) {
        std::ofstream(file) << kRubbish;
    } else if (loss.what == kLosses[1].what) {
        std::filesystem::remove(file);
    } else {
        std::ofstream(file + ".elsewhere") << kRubbish;
        std::filesystem::rename(file + ".elsewhere", file);
    }
}

/// Leaves the first page whole, which is all that a running game looks at to tell whether another
/// has committed, so that it finds nothing amiss.
void DamagePastItsFirstPage(const std::string& file) {
    std::fstream save(file, std::ios::in | std::ios::out | std::ios::binary);
    save.seekp(4096);
    save << kRubbish;
}

/// Each of `kLosses`, and damage past the first page, which is set aside once found but which a
/// running game's look at the file misses.
struct Way {
    const char* what;
    std::function<void()> lose;
    bool damaged;        ///< Some file is then set aside.
    bool missedByALook;  ///< A running game's frame finds nothing amiss.
};
std::vector<Way> WaysToLose(const std::string& file) {
    std::vector<Way> ways{
        {"damaged past its first page", [file] { DamagePastItsFirstPage(file); }, true, true}};
    for (const Loss& loss : kLosses) {
        ways.push_back({loss.what, [file, &loss] { Lose(loss, file); }, loss.damaged, false});
    }
    return ways;
}

void Empty(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::filesystem::remove(entry);
    }
}

/// How many files beside the save there are; each must be the damaged one, `rubbish`.
int KeptAside(const std::string& folder, const std::string& rubbish) {
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename();
        if (name == "progress.db") continue;
        ++kept;
        EXPECT_TRUE(ReadFile(entry.path()) == rubbish) << name << " is not a damaged file";
    }
    return kept;
}

/// A game in a process of its own, which adds 1 to "MyCash" or ends a frame when told to.
class AddingGame {
public:
    explicit AddingGame(const std::string& folder) {
        int commands[2], answers[2];
        EXPECT_EQ(pipe(commands), 0);
        EXPECT_EQ(pipe(answers), 0);
        id_ = fork();
        if (id_ == 0) {
            close(commands[1]);
            close(answers[0]);
            Prefs prefs(folder);
            for (char command; read(commands[0], &command, 1) == 1;) {
                if (command == '+') prefs.AddInt("MyCash", 1);
                if (command == 'e') prefs.EndFrame();
                if (write(answers[1], &command, 1) != 1) break;
            }
            prefs.Quit();
            _exit(0);
        }
        close(commands[0]);
        close(answers[1]);
        commands_ = commands[1];
        answers_ = answers[0];
    }
    ~AddingGame() {
        close(commands_);
        waitpid(id_, nullptr, 0);
        close(answers_);
    }
    AddingGame(const AddingGame&) = delete;
    AddingGame& operator=(const AddingGame&) = delete;

    void Do(char command) {
        Tell(command);
        Heard();
    }
    /// Two games told one after the other, then heard, act at the same moment.
    void Tell(char command) { ASSERT_EQ(write(commands_, &command, 1), 1); }
    void Heard() {
        char done = 0;
        ASSERT_EQ(read(answers_, &done, 1), 1);
    }

private:
    pid_t id_;
    int commands_, answers_;
};

// Both games add in the same frame, from the balance both last read, and then commit in turn.
TEST_F(PrefsTest, TwoGamesAddingAtTheSameTimeLoseNoSum) {
    constexpr int kFrames = 100;
    {
        AddingGame one(folder.Path()), two(folder.Path());
        for (int frame = 0; frame < kFrames; ++frame) {
            one.Do('+');
            two.Do('+');
            one.Do('e');
            two.Do('e');
        }
    }
    EXPECT_EQ(OnDisk(), (Prefs::Values{{"MyCash", 2 * kFrames}}));
}

// Both games find the save damaged in the same frame. The one that comes second must not take the
// new save that the first has just begun for the damaged one and set it aside in its turn.
TEST_F(PrefsTest, TwoGamesFindingTheDamageAtOnceSetAsideOnlyTheDamagedFile) {
    constexpr int kRounds = 20;
    const std::string rubbish(5000, 'x');
    {
        AddingGame one(folder.Path()), two(folder.Path());
        for (int round = 0; round < kRounds; ++round) {
            one.Do('+');
            two.Do('+');
            one.Do('e');
            two.Do('e');
            one.Do('e');  // Each has taken in the other's sum.
            std::ofstream(file) << rubbish;
            one.Tell('e');
            two.Tell('e');
            one.Heard();
            two.Heard();
            one.Do('e');
            two.Do('e');
        }
    }
    EXPECT_EQ(KeptAside(folder.Path(), rubbish), kRounds);
    EXPECT_EQ(OnDisk(), (Prefs::Values{{"MyCash", 2 * kRounds}}));
}

// Each game banks a sum that the other has not read, and has another unsaved, when the save is
// lost; then both find it so at the same moment. In every round, whichever gets there first begins
// a new save, and the other adds to it all that the first lacked.
TEST_F(PrefsTest, TwoGamesLosingTheirSaveAtOnceKeepEverySum) {
    constexpr int kRounds = 100;
    int setAside = 0;
    {
        AddingGame one(folder.Path()), two(folder.Path());
        for (int round = 0; round < kRounds; ++round) {
            AddingGame& first = round % 2 ? one : two;
            AddingGame& second = round % 2 ? two : one;
            for (AddingGame* game : {&first, &second}) {
                game->Do('+');
                game->Do('e');  // The second reads the first's sum here; the first never reads it.
            }
            first.Do('+');
            second.Do('+');
            const Loss& loss = kLosses[round % std::size(kLosses)];
            Lose(loss, file);
            setAside += loss.damaged;
            one.Tell('e');
            two.Tell('e');
            one.Heard();
            two.Heard();
            for (AddingGame* game : {&first, &second, &first}) game->Do('e');
        }
    }
    EXPECT_EQ(KeptAside(folder.Path(), kRubbish), setAside);
    EXPECT_EQ(OnDisk(), (Prefs::Values{{"MyCash", 4 * kRounds}}));
}

TEST_F(PrefsTest, QuittingWaitsForTheOtherGamesCommit) {
    Prefs game(folder.Path());
    game.AddInt("MyCash", 1000);
    const pid_t other = HoldTheSaveToAdd500(file, 300);
    game.Quit();
    waitpid(other, nullptr, 0);
    EXPECT_EQ(OnDisk(), (Prefs::Values{{"MyCash", 1500}}));
}

TEST_F(PrefsTest, WhatCannotBeKeptAtQuitIsLogged) {
    Prefs game(folder.Path());
    game.EndFrame();
    game.AddInt("MyCash", 1000);
    game.SetInt("Car01", 1);
    const pid_t other = HoldTheSaveToAdd500(file, 4000);
    quiet.Take();
    game.Quit();
    const auto lines = quiet.Take();
    waitpid(other, nullptr, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, log::Level::Error);
    EXPECT_THAT(lines[0].text, HasSubstr("Car01, MyCash +1000"));
    EXPECT_EQ(OnDisk(), (Prefs::Values{{"MyCash", 500}}));
}

// A backup restored, a sync tool or a crash puts another file in the save's place while a game
// runs. What the game holds is never lost with it; a sound save is taken in as another game's.
TEST_F(PrefsTest, ASaveReplacedOrDamagedUnderARunningGameLosesNothing) {
    const std::string rubbish(5000, 'x');
    const TempFolder elsewhere;
    const std::string other = elsewhere.Path() + "/progress.db";
    struct Case {
        const char* what;
        std::function<void()> swap;
        bool damaged;
        Prefs::Values found;  ///< Beside what the game changes after the swap.
    };
    const Prefs::Values held{{"MyCash", 60'701}, {"Car01", 1}};
    for (const Case& each : {
             Case{"garbage written in", [&] { std::ofstream(file) << rubbish; }, true, held},
             {"garbage moved over",
              [&] {
                  std::ofstream(other) << rubbish;
                  std::filesystem::rename(other, file);
              },
              true, held},
             {"removed", [&] { std::filesystem::remove(file); }, false, held},
             {"another save moved over",
              [&] {
                  {
                      Prefs older(elsewhere.Path());
                      older.SetInt("MyCash", 500);
                      older.SetInt("Bike02", 1);
                      older.EndFrame();
                  }
                  std::filesystem::rename(other, file);
              },
              false,
              {{"MyCash", 500}, {"Bike02", 1}}},
         }) {
        // The trouble may come to light at the game's next look or at its next commit.
        for (const bool changedFirst : {false, true}) {
            SCOPED_TRACE(fmt::format("{}, {}", each.what, changedFirst ? "changed" : "looked"));
            Empty(folder.Path());
            Prefs game(folder.Path());
            for (const auto& [key, value] : held) game.SetInt(key, std::get<int>(value));
            game.EndFrame();
            each.swap();
            if (!changedFirst) game.EndFrame();
            game.SetInt("Weapon02", 50);
            game.AddInt("MyCash", 5);
            game.EndFrame();

            Prefs::Values kept = each.found;
            kept["Weapon02"] = 50;
            kept["MyCash"] = std::get<int>(kept["MyCash"]) + 5;
            EXPECT_EQ(game.All(), kept);
            EXPECT_EQ(OnDisk(), kept);
            if (each.damaged) {
                EXPECT_THAT(game.TakeNotice(), Optional(HasSubstr("damaged")));
                EXPECT_EQ(ReadFile(file + ".damaged"), rubbish);
            } else {
                EXPECT_EQ(game.TakeNotice(), std::nullopt);
            }
        }
    }
}

// Both games find the save damaged; only the first sets it aside, and the second takes in what the
// first wrote to the new one.
TEST_F(PrefsTest, TwoGamesOnADamagedSaveSetItAsideOnceAndKeepBoth) {
    Prefs one(folder.Path()), two(folder.Path());
    one.SetInt("Car01", 1);
    two.SetInt("Bike02", 1);
    one.EndFrame();
    two.EndFrame();
    std::ofstream(file) << std::string(5000, 'x');
    one.EndFrame();
    two.EndFrame();
    one.EndFrame();
    EXPECT_FALSE(std::filesystem::exists(file + ".damaged2"));
    const Prefs::Values both{{"Bike02", 1}, {"Car01", 1}};
    EXPECT_EQ(OnDisk(), both);
    EXPECT_EQ(one.All(), both);
    EXPECT_EQ(two.All(), both);
}

// Neither game has read the other's last commit when the save is lost. Whichever finds the loss
// first begins a new save of what it holds; the other adds what that one lacked. Each meets the
// loss at its next commit when it has changes yet to commit, else at its next look.
TEST_F(PrefsTest, TwoGamesThatLoseTheirSaveKeepAllThatEitherEarned) {
    for (const Loss& loss : kLosses) {
        for (const bool earlierFindsIt : {true, false}) {
            for (const int pending : {0, 1, 2, 3}) {
                const bool earlierPending = pending & 1, laterPending = pending & 2;
                SCOPED_TRACE(fmt::format("{}, found by the {} committer, pending {}", loss.what,
                                         earlierFindsIt ? "earlier" : "later", pending));
                Empty(folder.Path());
                Prefs earlier(folder.Path()), later(folder.Path());
                earlier.SetInt("MyCash", 1000);
                earlier.EndFrame();
                later.EndFrame();

                earlier.SetInt("Car01", 1);
                earlier.AddInt("MyCash", 7);
                earlier.EndFrame();
                later.SetInt("Bike02", 1);
                later.AddInt("MyCash", 50);
                later.EndFrame();  // Reads the earlier one's commit, which never reads this one.
                const auto change = [&](bool now) {
                    if (now == earlierPending) earlier.AddInt("MyCash", 300);
                    if (now == laterPending) later.AddInt("MyCash", 2000);
                };
                change(true);
                Lose(loss, file);

                Prefs& first = earlierFindsIt ? earlier : later;
                Prefs& second = earlierFindsIt ? later : earlier;
                first.EndFrame();
                second.EndFrame();
                first.EndFrame();
                change(false);
                earlier.AddInt("MyCash", 40'000);
                for (Prefs* game : {&earlier, &later, &earlier}) game->EndFrame();

                const Prefs::Values all{{"Bike02", 1}, {"Car01", 1}, {"MyCash", 43'357}};
                EXPECT_EQ(OnDisk(), all);
                EXPECT_EQ(earlier.All(), all);
                EXPECT_EQ(later.All(), all);
                if (loss.damaged) {
                    EXPECT_THAT(first.TakeNotice(), Optional(HasSubstr("damaged")));
                    EXPECT_EQ(ReadFile(file + ".damaged"), kRubbish);
                }
                EXPECT_EQ(second.TakeNotice(), std::nullopt);
                EXPECT_FALSE(std::filesystem::exists(file + ".damaged2"));
            }
        }
    }
}

// One game stops running frames, and so reads nothing, while the other commits, a few times or very
// many; then it finds the save damaged first.
TEST_F(PrefsTest, AGameThatStoppedAWhileFindingTheDamageFirstLosesNoneOfTheOthersCommits) {
    for (const int commits : {200, 300}) {
        SCOPED_TRACE(commits);
        Empty(folder.Path());
        Prefs stopped(folder.Path()), running(folder.Path());
        stopped.SetInt("MyCash", 1000);
        stopped.EndFrame();
        running.EndFrame();
        for (int commit = 0; commit < commits; ++commit) {
            running.AddInt("MyCash", 1);
            running.EndFrame();
        }
        Lose(kLosses[0], file);
        stopped.EndFrame();
        running.EndFrame();
        stopped.EndFrame();
        const Prefs::Values all{{"MyCash", 1000 + commits}};
        EXPECT_EQ(OnDisk(), all);
        EXPECT_EQ(stopped.All(), all);
        EXPECT_EQ(running.All(), all);
    }
}

// Two ways in which a game meets a save that another game has begun from an old look at the lost
// one. A game that runs no frames for a while (put in the background, or stopped) finds the loss
// first and begins the new save from what it read long before, while the other has committed very
// many times since. Or the save is lost twice before one game looks again, so that the save under
// the name was begun from one that was itself begun in place of that game's file.
TEST_F(PrefsTest, AGameMeetingASaveBegunFromAnOldLookAtItsOwnAddsAllThatItLacks) {
    struct Case {
        const char* what;
        /// Both games have read $1,000 when it begins; `away` is the one that looks last.
        std::function<void(Prefs& away, Prefs& playing, const Loss& loss)> play;
        Prefs::Values all;
        int losses;
    };
    const Case cases[]{
        {"a game lagging behind finds the loss first",
         [&](Prefs& away, Prefs& playing, const Loss& loss) {
             away.AddInt("MyCash", 7);
             for (int commit = 0; commit < 300; ++commit) {
                 if (commit < 50) {
                     playing.AddInt("MyCash", 1);
                 } else {
                     playing.SetInt("Tips", commit);
                 }
                 playing.EndFrame();
             }
             Lose(loss, file);
         },
         {{"MyCash", 1057}, {"Tips", 299}},
         1},
        {"the save is lost twice before a game looks",
         [&](Prefs& away, Prefs& playing, const Loss& loss) {
             playing.AddInt("MyCash", 7);
             playing.EndFrame();
             away.EndFrame();
             away.AddInt("MyCash", 50);
             away.SetInt("Car01", 1);
             away.EndFrame();  // Which the playing game never reads.
             for (int time = 0; time < 2; ++time) {
                 Lose(loss, file);
                 playing.EndFrame();
             }
         },
         {{"Car01", 1}, {"MyCash", 1057}},
         2},
        {"the save is lost again and the game lagging behind finds it first",
         [&](Prefs& away, Prefs& playing, const Loss& loss) {
             away.AddInt("MyCash", 7);
             Lose(loss, file);
             playing.EndFrame();
             playing.AddInt("MyCash", 50);
             playing.SetInt("Car01", 1);
             playing.EndFrame();
             Lose(loss, file);
             away.EndFrame();  // Begins a save from what it read of the first one lost.
         },
         {{"Car01", 1}, {"MyCash", 1057}},
         2},
    };
    for (const Loss& loss : kLosses) {
        for (const Case& each : cases) {
            SCOPED_TRACE(fmt::format("{}, {}", loss.what, each.what));
            Empty(folder.Path());
            Prefs away(folder.Path()), playing(folder.Path());
            away.SetInt("MyCash", 1000);
            away.EndFrame();
            playing.EndFrame();
            each.play(away, playing, loss);
            for (Prefs* game : {&away, &playing, &away, &playing}) game->EndFrame();
            EXPECT_EQ(OnDisk(), each.all);
            EXPECT_EQ(away.All(), each.all);
            EXPECT_EQ(playing.All(), each.all);
            EXPECT_EQ(KeptAside(folder.Path(), kRubbish), loss.damaged ? each.losses : 0);
        }
    }
}

// A game started while the save is damaged finds nothing to read, sets it aside and begins an empty
// one. A game that was running on it has all that it held, and fills the new save with it.
TEST_F(PrefsTest, AGameStartedOnADamagedSaveLeavesTheRunningGameAllItHeld) {
    Prefs running(folder.Path());
    running.SetInt("MyCash", 1000);
    running.SetInt("Car01", 1);
    running.EndFrame();
    running.AddInt("MyCash", 7);
    std::ofstream(file) << kRubbish;
    Prefs started(folder.Path());
    EXPECT_THAT(started.TakeNotice(), Optional(HasSubstr("damaged")));
    started.SetString("FirstTime", "True");
    started.EndFrame();
    running.EndFrame();
    started.EndFrame();
    const Prefs::Values all{{"Car01", 1}, {"FirstTime", "True"}, {"MyCash", 1007}};
    EXPECT_EQ(OnDisk(), all);
    EXPECT_EQ(running.All(), all);
    EXPECT_EQ(started.All(), all);
}

// A game runs no frames while its save is lost (its window minimised, or the game stopped), and a
// game started meanwhile finds nothing to read and begins a save from nothing, in which it earns
// and buys. The first game then fills that save with all it held, under what the other has done
// there since, and pays for nothing twice.
TEST_F(PrefsTest, AGameAwayWhileAnotherBeginsASaveFromNothingFillsItWithAllItHeld) {
    // In some, the new save is damaged in turn before the game away looks, and the game that
    // began it begins another of all it holds.
    for (const Way& each : WaysToLose(file)) {
        for (const bool lostAgain : {false, true}) {
            SCOPED_TRACE(
                fmt::format("{}{}", each.what, lostAgain ? ", then the new save too" : ""));
            Empty(folder.Path());
            Prefs away(folder.Path());
            away.AddInt("MyCash", 1000);
            away.SetInt("Car01", 1);
            away.SetInt("MyTruck", 1);
            away.EndFrame();
            each.lose();
            // Where its look finds nothing amiss, the game away runs a frame before the other
            // starts.
            if (each.missedByALook) away.EndFrame();

            Prefs started(folder.Path());
            started.AddInt("MyCash", 0);  // As a level creates the balance.
            started.EndFrame();
            started.AddInt("MyCash", 50);
            started.EndFrame();
            EXPECT_EQ(started.Buy({.purse = "MyCash",
                                   .price = 30,
                                   .item = "Car02",
                                   .goods = {{"Car02", 1}, {"MyTruck", 2}}}),
                      Prefs::Sold::Yes);
            if (lostAgain) {
                Lose(kLosses[0], file);
                started.EndFrame();
            }
            for (Prefs* game : {&away, &started, &away}) game->EndFrame();

            const Prefs::Values all{{"Car01", 1}, {"Car02", 1}, {"MyCash", 1020}, {"MyTruck", 2}};
            EXPECT_EQ(OnDisk(), all);
            EXPECT_EQ(away.All(), all);
            EXPECT_EQ(started.All(), all);
            EXPECT_EQ(away.TakeNotice(), std::nullopt);
        }
    }
}

// Games away one after another: the first is away when its save is lost and a second starts on
// nothing, which is away in its turn when that save is lost too and a third starts on nothing.
// Each fills the save before it with all it held, and the last to come back fills what it finds.
TEST_F(PrefsTest, GamesAwayOneAfterAnotherEachFillTheSaveInTurn) {
    Prefs first(folder.Path());
    first.AddInt("MyCash", 1000);
    first.SetInt("Car01", 1);
    first.EndFrame();
    Lose(kLosses[1], file);
    Prefs second(folder.Path());
    second.AddInt("MyCash", 100);
    second.SetInt("Bike02", 1);
    second.EndFrame();
    Lose(kLosses[0], file);
    Prefs third(folder.Path());
    third.AddInt("MyCash", 10);
    third.EndFrame();
    for (Prefs* game : {&second, &first, &third, &second}) game->EndFrame();

    const Prefs::Values all{{"Bike02", 1}, {"Car01", 1}, {"MyCash", 1110}};
    EXPECT_EQ(OnDisk(), all);
    for (const Prefs* game : {&first, &second, &third}) EXPECT_EQ(game->All(), all);
}

// A game away misses a backup put in place of its save, and a game started on the backup plays on
// it; then the backup is damaged. Whichever game begins the save that takes its place names the
// backup in it, so that the game that played on the backup adds all it did there.
TEST_F(PrefsTest, ASaveBegunInPlaceOfOneThatAGameAwayNeverReadNamesIt) {
    for (const bool startedFindsIt : {false, true}) {
        SCOPED_TRACE(startedFindsIt ? "a game started meanwhile" : "the game away");
        Empty(folder.Path());
        const TempFolder elsewhere;
        {
            Prefs backup(elsewhere.Path());
            backup.AddInt("MyCash", 500);
            backup.EndFrame();
        }
        Prefs away(folder.Path());
        away.AddInt("MyCash", 1000);
        away.EndFrame();
        std::filesystem::rename(elsewhere.Path() + "/progress.db", file);
        Prefs onBackup(folder.Path());
        onBackup.AddInt("MyCash", 50);
        onBackup.EndFrame();
        Lose(kLosses[0], file);
        std::optional<Prefs> started;
        if (startedFindsIt) {
            started.emplace(folder.Path());
            started->AddInt("MyCash", 5);
            started->EndFrame();
        }
        std::vector<Prefs*> games{&away, &onBackup};
        if (started) games.push_back(&*started);
        for (int look = 0; look < 2; ++look) {
            for (Prefs* game : games) game->EndFrame();
        }

        const Prefs::Values all{{"MyCash", startedFindsIt ? 1055 : 1050}};
        EXPECT_EQ(OnDisk(), all);
        for (const Prefs* game : games) EXPECT_EQ(game->All(), all);
    }
}

// A game that found the save damaged may be slow to set it aside: another game, tired of waiting
// for the folder, can meanwhile have done so and put a sound new save in its place. Only the very
// file that was found damaged is ever moved.
TEST_F(PrefsTest, OnlyTheFileFoundDamagedIsSetAside) {
    std::ofstream(file) << kRubbish;
    const std::int64_t damaged = SaveFile::IdOf(file);
    Prefs other(folder.Path());
    other.SetInt("MyCash", 5);
    other.EndFrame();
    EXPECT_EQ(SaveFile::SetAside(file, damaged), std::nullopt);
    EXPECT_EQ(KeptAside(folder.Path(), kRubbish), 1);
    EXPECT_EQ(OnDisk(), (Prefs::Values{{"MyCash", 5}}));

    std::ofstream(file) << kRubbish;
    EXPECT_THAT(SaveFile::SetAside(file, SaveFile::IdOf(file)),
                Optional(StrEq("progress.db.damaged2")));
    EXPECT_EQ(KeptAside(folder.Path(), kRubbish), 2);
}

// Of three games, one reads the others' commits and commits in turn, and the third stops a while
// and then finds the save lost first. A commit that the second game has read is still one that the
// third lacks.
TEST_F(PrefsTest, ThreeGamesThatLoseTheirSaveKeepAllThatEachEarned) {
    for (const Loss& loss : kLosses) {
        SCOPED_TRACE(loss.what);
        Empty(folder.Path());
        {
            Prefs start(folder.Path());
            start.SetInt("MyCash", 1000);
            start.EndFrame();
        }
        Prefs one(folder.Path()), two(folder.Path()), stopped(folder.Path());
        one.AddInt("MyCash", 5);
        one.EndFrame();
        two.EndFrame();
        two.AddInt("MyCash", 10);
        two.EndFrame();
        one.AddInt("MyCash", 20);
        one.EndFrame();
        Lose(loss, file);
        stopped.AddInt("MyCash", 100);
        for (Prefs* game : {&stopped, &one, &two, &stopped, &one, &two}) game->EndFrame();

        const Prefs::Values all{{"MyCash", 1135}};
        EXPECT_EQ(OnDisk(), all);
        EXPECT_EQ(one.All(), all);
        EXPECT_EQ(two.All(), all);
        EXPECT_EQ(stopped.All(), all);
    }
}

// The game begins a new save in place of a removed one, of all it holds, and another game has the
// new one to itself for longer than the game waits to open it. What the game had pending is in the
// new save by then, and must not be added again once the game opens it; what it does next is a
// change of its own, which the new save lacks. The game waits a tenth of a second to open the
// save; the other game holds it until it is let go.
TEST_F(PrefsTest, AGameThatCannotOpenTheSaveItHasBegunCountsItsSumsOnce) {
    for (int attempt = 1;; ++attempt) {
        Empty(folder.Path());
        Prefs game(folder.Path(), 100);
        game.SetInt("MyCash", 1000);
        // Enough that opening the new save takes the game a while, so that the other game gets
        // there first.
        for (int key = 0; key < 50'000; ++key) game.SetInt(fmt::format("Filler{}", key), key);
        game.EndFrame();
        game.AddInt("MyCash", 7);
        std::filesystem::remove(file);
        HoldTheNewSaveToAdd500 other(folder.Path());
        game.EndFrame();
        const bool took = other.Took();
        other.LetGo();
        if (!took) {
            ASSERT_LT(attempt, 5) << "the game opened the new save before the other game took it";
            continue;
        }
        game.SetInt("Car01", 1);
        game.AddInt("MyCash", 3);
        game.EndFrame();
        EXPECT_EQ(game.GetInt("MyCash"), 1510);
        EXPECT_THAT(OnDisk(), IsSupersetOf({Pair("MyCash", Prefs::Value(1510)),
                                            Pair("Car01", Prefs::Value(1))}));
        return;
    }
}

// A game killed while it committed leaves its journal beside the save, which holds what the save
// was before that commit. Once the save is removed, the journal is no longer of any file, and the
// new save begun in its place must not be rolled back to the removed one.
TEST_F(PrefsTest, TheJournalOfARemovedSaveNeverComesBackIntoTheNewOne) {
    {
        Prefs earlier(folder.Path());
        earlier.SetInt("MyCash", 300);
        earlier.EndFrame();
    }
    const pid_t killed = fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        sqlite3* database = nullptr;
        sqlite3_open(file.c_str(), &database);
        sqlite3_exec(database, "BEGIN IMMEDIATE; REPLACE INTO prefs VALUES('MyCash', 900)", nullptr,
                     nullptr, nullptr);
        // The journal is made whole before the save itself is written.
        sqlite3_db_cacheflush(database);
        _exit(0);
    }
    int status = 0;
    waitpid(killed, &status, 0);
    ASSERT_TRUE(std::filesystem::exists(file + "-journal"));
    std::filesystem::remove(file);

    {
        Prefs later(folder.Path());
        EXPECT_EQ(later.TakeNotice(), std::nullopt);
        EXPECT_EQ(later.All(), Prefs::Values{});
        later.SetInt("MyTruck", 1);
        later.EndFrame();
    }
    EXPECT_EQ(OnDisk(), (Prefs::Values{{"MyTruck", 1}}));
}

// A game stopped while it built a new save leaves the half-made file, and maybe its journal, beside
// the save. A later game clears them, but never a file that a running game is building.
TEST_F(PrefsTest, AHalfBuiltSaveLeftBehindIsClearedByTheNextGame) {
    const std::string leftover = file + ".new-Ab3xY9";
    const std::string other = file + ".new-notmadebythegame";
    for (const char* holder : {"nobody", "a game locking the folder", "a game building it"}) {
        SCOPED_TRACE(holder);
        Empty(folder.Path());
        {
            Prefs earlier(folder.Path());
            earlier.SetInt("MyCash", 300);
            earlier.EndFrame();
        }
        std::ofstream(leftover) << kRubbish;
        std::ofstream(leftover + "-journal") << kRubbish;
        std::ofstream(other) << kRubbish;
        const int folderLock = open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY);
        const int fileLock = open(leftover.c_str(), O_RDONLY);
        const bool held = holder != std::string_view("nobody");
        if (holder == std::string_view("a game locking the folder")) {
            ASSERT_EQ(flock(folderLock, LOCK_EX), 0);
        } else if (held) {
            ASSERT_EQ(flock(fileLock, LOCK_EX), 0);
        }
        Prefs later(folder.Path());
        close(fileLock);
        close(folderLock);
        EXPECT_EQ(later.GetInt("MyCash"), 300);
        EXPECT_EQ(std::filesystem::exists(leftover), held);
        EXPECT_EQ(std::filesystem::exists(leftover + "-journal"), held);
        EXPECT_TRUE(std::filesystem::exists(other));
    }
}

TEST_F(PrefsTest, ASaveWhoseTableIsNotOursIsKeptAsideAndANewOneBegins) {
    for (const char* foreign : {
             "CREATE TABLE kept(key TEXT PRIMARY KEY, value);"
             "CREATE VIEW prefs AS SELECT * FROM kept",
             "CREATE TABLE prefs(key TEXT PRIMARY KEY, value) WITHOUT ROWID;"
             "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END",
             "CREATE TABLE prefs(key TEXT PRIMARY KEY, value CHECK(value < 100)) WITHOUT ROWID",
             "CREATE TABLE prefs(key TEXT PRIMARY KEY, value) WITHOUT ROWID;"
             "CREATE UNIQUE INDEX one_each ON prefs(value)",
         }) {
        SCOPED_TRACE(foreign);
        const TempFolder other;
        const std::string path = other.Path() + "/progress.db";
        sqlite3* made = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &made), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(made, foreign, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(made);

        {
            Prefs prefs(other.Path());
            EXPECT_THAT(prefs.TakeNotice(), Optional(HasSubstr("damaged")));
            prefs.SetInt("MyCash", 500);
            prefs.SetInt("MyTruck", 500);
            prefs.EndFrame();
            EXPECT_EQ(prefs.TakeNotice(), std::nullopt);
        }
        EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
        EXPECT_EQ(Prefs(other.Path()).All(), (Prefs::Values{{"MyCash", 500}, {"MyTruck", 500}}));
    }
}

TEST_F(PrefsTest, AReadOnlySaveIsReportedAndNeverSetAside) {
    {
        Prefs prefs(folder.Path());
        prefs.SetInt("a", 1);
        prefs.EndFrame();
    }
    chmod(file.c_str(), 0444);
    chmod(folder.Path().c_str(), 0555);
    const pid_t player = fork();
    ASSERT_GE(player, 0);
    if (player == 0) {
        // Root may write anywhere, so there the game is played by nobody.
        if (geteuid() == 0 && setuid(65534) != 0) _exit(2);
        Prefs prefs(folder.Path());
        prefs.SetInt("a", 2);
        prefs.EndFrame();
        const auto notice = prefs.TakeNotice();
        _exit(notice && notice->find("read-only") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    waitpid(player, &status, 0);
    chmod(folder.Path().c_str(), 0755);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(OnDisk(), (Prefs::Values{{"a", 1}}));
    EXPECT_FALSE(std::filesystem::exists(file + ".damaged"));
}

TEST_F(PrefsTest, ADamagedFileIsKeptAndANewOneBegins) {
    const std::string rubbish(5000, 'x');
    std::ofstream(file) << rubbish;
    Prefs prefs(folder.Path());
    EXPECT_THAT(prefs.TakeNotice(), Optional(HasSubstr("damaged")));
    EXPECT_EQ(ReadFile(file + ".damaged"), rubbish);
    prefs.SetInt("a", 1);
    prefs.EndFrame();
    EXPECT_EQ(OnDisk(), (Prefs::Values{{"a", 1}}));
}

TEST_F(PrefsTest, AFullDiskIsReportedAndTheSaveCatchesUpLater) {
    Prefs prefs(folder.Path());
    prefs.SetInt("a", 1);
    prefs.EndFrame();

    rlimit roomy{};
    getrlimit(RLIMIT_FSIZE, &roomy);
    const rlimit full{100, roomy.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    prefs.SetInt("a", 2);
    prefs.EndFrame();
    setrlimit(RLIMIT_FSIZE, &roomy);

    EXPECT_THAT(prefs.TakeNotice(), Optional(HasSubstr("cannot be saved")));
    EXPECT_EQ(prefs.GetInt("a"), 2);
    EXPECT_EQ(OnDisk(), (Prefs::Values{{"a", 1}}));
    prefs.Quit();
    EXPECT_EQ(OnDisk(), (Prefs::Values{{"a", 2}}));
}

TEST_F(PrefsTest, AFolderThatCannotBeMadeIsReportedAndPlayGoesOn) {
    std::ofstream(file) << "in the way";
    Prefs prefs(file + "/below");
    EXPECT_THAT(prefs.TakeNotice(), Optional(HasSubstr("cannot be opened")));
    prefs.SetInt("a", 1);
    prefs.EndFrame();
    EXPECT_EQ(prefs.GetInt("a"), 1);
}

[[noreturn]] void WritePairsForEver(const std::string& folder, int begunPipe) {
    Prefs prefs(folder);
    for (bool first = true;; first = false) {
        const int next = prefs.GetInt("Item") + 1;
        prefs.SetInt("Item", next);
        prefs.SetInt("Cash", -next);
        prefs.EndFrame();
        if (first) close(begunPipe);
    }
}

TEST_F(PrefsTest, AKillNeverLeavesHalfAPair) {
    Random chance(1);
    for (int round = 1; round <= 100; ++round) {
        int begun[2];
        ASSERT_EQ(pipe(begun), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) WritePairsForEver(folder.Path(), begun[1]);
        close(begun[1]);
        char none;
        ASSERT_EQ(read(begun[0], &none, 1), 0);
        close(begun[0]);
        usleep(chance.Int(0, 8000));
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);

        Prefs prefs(folder.Path());
        ASSERT_EQ(prefs.TakeNotice(), std::nullopt);
        ASSERT_GE(prefs.GetInt("Item"), round);
        ASSERT_EQ(prefs.GetInt("Cash"), -prefs.GetInt("Item"));
    }
}

bool IsSound(const std::string& path) {
    sqlite3* database = nullptr;
    sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
    bool sound = false;
    sqlite3_exec(
        database, "PRAGMA quick_check",
        [](void* sound, int, char** values, char**) {
            *static_cast<bool*>(sound) = values[0] && std::string_view(values[0]) == "ok";
            return 0;
        },
        &sound, nullptr);
    sqlite3_close(database);
    return sound;
}

/// A game in a process of its own that earns $1 a frame, a frame about every 4 ms, until it is told
/// to quit; it then says what it took in all. One that buys pays `price` for "Car02" as soon as its
/// balance allows. Returns once it has read the save.
class PlayingGame {
public:
    struct Takings {
        int net = 0;  ///< Earned, less what it paid.
        bool bought = false;
    };

    explicit PlayingGame(const std::string& folder, int price = 0) {
        int quit[2], took[2], opened[2], bought[2];
        EXPECT_EQ(pipe(quit), 0);
        EXPECT_EQ(pipe(took), 0);
        EXPECT_EQ(pipe(opened), 0);
        EXPECT_EQ(pipe(bought), 0);
        id_ = fork();
        // A signal to pid -1 would reach every process that this one may signal.
        if (id_ < 0) throw std::runtime_error("cannot start a game");
        if (id_ == 0) {
            close(quit[1]);
            close(took[0]);
            close(opened[0]);
            close(bought[0]);
            fcntl(quit[0], F_SETFL, O_NONBLOCK);
            Prefs prefs(folder);
            close(opened[1]);
            Takings takings;
            for (char none; read(quit[0], &none, 1) < 0 && errno == EAGAIN;) {
                prefs.AddInt("MyCash", 1);
                ++takings.net;
                prefs.EndFrame();
                if (price > 0 && !takings.bought && prefs.GetInt("MyCash") >= price &&
                    prefs.Buy({.purse = "MyCash",
                               .price = price,
                               .item = "Car02",
                               .goods = {{"Car02", 1}}}) == Prefs::Sold::Yes) {
                    takings = {takings.net - price, true};
                    close(bought[1]);
                }
                usleep(4000);
            }
            prefs.Quit();
            _exit(write(took[1], &takings, sizeof takings) == sizeof takings ? 0 : 1);
        }
        close(quit[0]);
        close(took[1]);
        close(opened[1]);
        close(bought[1]);
        char none;
        EXPECT_EQ(read(opened[0], &none, 1), 0);
        close(opened[0]);
        quit_ = quit[1];
        took_ = took[0];
        bought_ = bought[0];
    }
    ~PlayingGame() {
        if (quit_ >= 0) Quit();
        close(bought_);
    }
    PlayingGame(const PlayingGame&) = delete;
    PlayingGame& operator=(const PlayingGame&) = delete;

    /// As a phone does with a game in the background, or a player with ctrl-Z.
    void Stop() {
        kill(id_, SIGSTOP);
        int status = 0;
        waitpid(id_, &status, WUNTRACED);
    }
    void Go() { kill(id_, SIGCONT); }
    /// Waits until the game has bought what it was started to buy, however slowly the machine
    /// runs it; a game that quits or dies first has not, nor one that has not in half a minute.
    bool HasBought() {
        pollfd bought{.fd = bought_, .events = POLLIN};
        char none;
        return poll(&bought, 1, 30'000) == 1 && read(bought_, &none, 1) == 0 && quit_ >= 0 &&
               waitpid(id_, nullptr, WNOHANG) == 0;
    }
    Takings Quit() {
        // Told, not closed: a game started later holds this pipe open too.
        EXPECT_EQ(write(quit_, "q", 1), 1);
        close(std::exchange(quit_, -1));
        Takings takings{-1};
        EXPECT_EQ(read(took_, &takings, sizeof takings), static_cast<ssize_t>(sizeof takings));
        close(took_);
        int status = 0;
        waitpid(id_, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        return takings;
    }

private:
    pid_t id_;
    int quit_, took_, bought_;
};

/// Loses the save as an outside program that takes its lock would, between commits: should the
/// stopped game hold that lock, it runs a moment and is stopped again.
void LoseBetweenCommits(const std::string& file, const std::function<void()>& lose,
                        PlayingGame& stopped) {
    for (int tries = 0; tries < 100; ++tries) {
        sqlite3* database = nullptr;
        sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(database, 200);
        const bool locked =
            sqlite3_exec(database, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (locked) lose();
        sqlite3_close(database);
        if (locked) return;
        stopped.Go();
        usleep(2000);
        stopped.Stop();
    }
    ADD_FAILURE() << "the save was never free to lose";
}

/// Checks that every file set aside in `folder` is one of the `setAside` lost saves, none of
/// them sound.
void ExpectOnlyLostSavesSetAside(const std::string& folder, int setAside) {
    // Two games on a file damaged in place sometimes write some of its old pages back into it
    // before it is set aside, so what is kept there need not be the rubbish; it is never a sound
    // save.
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename();
        if (name == "progress.db" || name.ends_with("-journal")) continue;
        ++kept;
        EXPECT_FALSE(IsSound(entry.path())) << name;
    }
    EXPECT_EQ(kept, setAside);
}

// Two games play on one save; one is stopped while the other plays on, and the save is lost once
// or twice meanwhile; then the stopped one goes on.
TEST(LongPrefs, TwoGamesOneOfThemStoppedWhileTheSaveIsLostKeepEveryDollar) {
    constexpr int kRounds = 100;
    const log::Recorder quiet;
    const TempFolder folder;
    const std::string file = folder.Path() + "/progress.db";
    Random chance(7);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        Empty(folder.Path());
        {
            Prefs start(folder.Path());
            start.SetInt("MyCash", 1000);
            start.EndFrame();
        }
        PlayingGame stopped(folder.Path()), playing(folder.Path());
        usleep(chance.Int(5'000, 20'000));
        stopped.Stop();
        int setAside = 0;
        std::int64_t lost = -1;
        for (int time = 0; time < 1 + round % 2; ++time) {
            usleep(chance.Int(5'000, 30'000));
            // The second time, once the playing game has put a new save in place of the first.
            for (int waited = 0; waited < 2000; ++waited) {
                const std::int64_t now = SaveFile::IdOf(file);
                if (now != 0 && now != lost) break;
                usleep(1000);
            }
            const Loss& loss = kLosses[chance.Int(0, std::size(kLosses))];
            LoseBetweenCommits(
                file, [&] { Lose(loss, file); }, stopped);
            lost = SaveFile::IdOf(file);
            setAside += loss.damaged;
        }
        // In some rounds the stopped game goes on at once, and may find the loss first.
        if (round % 4 != 0) usleep(chance.Int(5'000, 30'000));
        stopped.Go();
        usleep(chance.Int(10'000, 30'000));
        const int earned = stopped.Quit().net + playing.Quit().net;
        ASSERT_EQ(Prefs(folder.Path()).GetInt("MyCash"), 1000 + earned);
        ExpectOnlyLostSavesSetAside(folder.Path(), setAside);
        if (HasFailure()) return;
    }
}

// A game holding a car is stopped, and then its save is lost while no other game runs. A game
// started then finds nothing to read, and plays: it earns, and buys a car. Then the stopped game
// goes on, in some rounds after the other has quit.
TEST(LongPrefs, AGameStoppedWhileAnotherStartsOnItsLostSaveKeepsEveryDollar) {
    constexpr int kRounds = 100;
    const log::Recorder quiet;
    const TempFolder folder;
    const std::string file = folder.Path() + "/progress.db";
    const std::vector<Way> ways = WaysToLose(file);
    Random chance(11);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        Empty(folder.Path());
        {
            Prefs start(folder.Path());
            start.SetInt("MyCash", 1000);
            start.SetInt("Car01", 1);
            start.EndFrame();
        }
        PlayingGame stopped(folder.Path());
        usleep(chance.Int(5'000, 20'000));
        stopped.Stop();
        const Way& way = ways[round % ways.size()];
        LoseBetweenCommits(file, way.lose, stopped);
        PlayingGame::Takings started;
        {
            PlayingGame afresh(folder.Path(), 5);
            EXPECT_TRUE(afresh.HasBought());
            usleep(chance.Int(0, 40'000));
            if (round % 3 == 0) started = afresh.Quit();
            stopped.Go();
            usleep(chance.Int(10'000, 30'000));
            if (round % 3 != 0) started = afresh.Quit();
        }
        const int earned = stopped.Quit().net + started.net;
        ASSERT_TRUE(started.bought);
        const Prefs kept(folder.Path());
        ASSERT_EQ(kept.GetInt("MyCash"), 1000 + earned);
        ASSERT_TRUE(kept.Has("Car01") && kept.Has("Car02"));
        ExpectOnlyLostSavesSetAside(folder.Path(), way.damaged);
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace vandrell
