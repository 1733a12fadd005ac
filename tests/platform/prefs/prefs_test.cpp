#include "platform/prefs/prefs.h"

#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/base/assets.h"
#include "support/test_game.h"

namespace vandrell {
namespace {

using testing::HasSubstr;
using testing::Optional;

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

TEST_F(PrefsTest, TwoGamesAddingAtTheSameTimeLoseNoSum) {
    constexpr int kSums = 300;
    pid_t games[2];
    for (pid_t& game : games) {
        game = fork();
        ASSERT_GE(game, 0);
        if (game > 0) continue;
        Prefs prefs(folder.Path());
        for (int i = 0; i < kSums; ++i) {
            prefs.AddInt("MyCash", 1);
            prefs.EndFrame();
        }
        prefs.Quit();
        _exit(0);
    }
    for (const pid_t game : games) waitpid(game, nullptr, 0);
    EXPECT_EQ(Prefs(folder.Path()).GetInt("MyCash"), 2 * kSums);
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

}  // namespace
}  // namespace vandrell
