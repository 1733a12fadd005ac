#include "platform/net/accounts.h"

#include <gmock/gmock.h>
#include <httplib.h>
#include <openssl/pem.h>
#include <poll.h>
#include <sodium.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <nlohmann/json.hpp>

#include <array>
#include <atomic>
#include <csignal>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>

#include "net_support/account_callers.h"
#include "net_support/process.h"
#include "net_support/real_time.h"
#include "net_support/relay.h"
#include "platform/base/log.h"
#include "platform/net/accounts_api.h"
#include "platform/net/transport.h"
#include "server/account_desk.h"
#include "server/account_hashes.h"
#include "server/account_server.h"
#include "server/account_store.h"
#include "server/allowance.h"
#include "server/server.h"

namespace vandrell {
namespace {

using testing::HasSubstr;

const NewAccount kAnn{"Ann", "correct horse battery", "ann@example.org"};
const Endpoint kAnyPort{"127.0.0.1", 0};
/// A log-in's head, up to its length.
constexpr const char* kLogInHead =
    "POST /login HTTP/1.1\r\nHost: a\r\nContent-Type: application/json\r\n";

std::string AddressOf(const Server& server) {
    return fmt::format("127.0.0.1:{}", server.Port());
}

/// The desk, asked as a game asks it: each answer once it has come.
class Desk {
public:
    Desk(const std::string& dataFolder, Rate attempts) : desk_(dataFolder, attempts) {}
    AccountDesk::Answer Create(const std::string& address, const std::string& body) {
        return Await(&AccountDesk::Create, address, body);
    }
    AccountDesk::Answer LogIn(const std::string& address, const std::string& body) {
        return Await(&AccountDesk::LogIn, address, body);
    }

private:
    using Ask = void (AccountDesk::*)(const std::string&, const std::string&, AccountDesk::Reply);
    AccountDesk::Answer Await(Ask ask, const std::string& address, const std::string& body) {
        std::promise<AccountDesk::Answer> answer;
        (desk_.*ask)(address, body, [&](AccountDesk::Answer given) { answer.set_value(given); });
        return answer.get_future().get();
    }

    AccountDesk desk_;
};

TEST(Accounts, AnAccountOutlivesAKilledServerAndItsPasswordIsInNoFile) {
    const TempFolder data;
    ServerProcess first(data);
    EXPECT_EQ(Asker(first.Address()).Create(kAnn), "");
    first.Stop(SIGKILL);
    EXPECT_EQ(Asker(first.Address()).LogIn("Ann", kAnn.password), "The server can't be reached.");

    ServerProcess second(data);
    Asker game(second.Address());
    EXPECT_EQ(game.Create({"ANN", "other", "b@example.org"}), "That user name is taken.");
    EXPECT_EQ(game.LogIn("Ann", "other"), "Wrong user name or password.");
    EXPECT_EQ(game.LogIn("' OR 1=1 --", kAnn.password), "Wrong user name or password.");
    EXPECT_FALSE(game.Service().LocalUser());
    EXPECT_EQ(game.LogIn("Ann", kAnn.password), "");
    EXPECT_EQ(game.Service().LocalUser().value().email, kAnn.email);
    EXPECT_EQ(second.Stop(SIGTERM), 0);

    std::ostringstream stored;
    for (const auto& file : std::filesystem::directory_iterator(data.Path())) {
        stored << std::ifstream(file.path()).rdbuf();
    }
    EXPECT_THAT(stored.str(), HasSubstr("$argon2id$"));
    EXPECT_THAT(stored.str(), testing::Not(HasSubstr(kAnn.password)));
}

TEST(Accounts, ABadFormGetsAClearErrorAndStoresNothing) {
    Desk desk("", {.perSecond = 0, .burst = 100});
    const auto form = [](std::string name, std::string password, std::string email) {
        return fmt::format(R"({{"name":{},"password":"{}","email":"{}"}})", name, password, email);
    };
    const std::string ann = R"("Ann")";
    const std::pair<std::string, const char*> cases[] = {
        {R"({"name":"Ann",)", "not a JSON object"},
        {std::string(4000, '['), "not a JSON object"},
        {form("7", "pw", "a@b.org"), "user name is missing"},
        {form(R"("Ann\u0000x")", "pw", "a@b.org"), "control character"},
        {form(R"("Ann ")", "pw", "a@b.org"), "space"},
        {form('"' + std::string(33, 'n') + '"', "pw", "a@b.org"), "user name is too long"},
        {form(ann, std::string(129, 'p'), "a@b.org"), "password is too long"},
        {form(ann, "", "a@b.org"), "password is missing"},
        {form(ann, "pw", "a.b.org"), "not an e-mail"},
        {form(ann, "pw", "a@org"), "not an e-mail"},
        {form(ann, "pw", "a@b@c.org"), "not an e-mail"},
    };
    for (const auto& [body, error] : cases) {
        const AccountDesk::Answer answer = desk.Create("here", body);
        EXPECT_EQ(answer.status, 400);
        EXPECT_THAT(answer.body, HasSubstr(error));
    }
    EXPECT_EQ(desk.Create("here", form(ann, "pw", "a@b.org")).status, 201);
}

TEST(Accounts, ANameThatLooksLikeAnotherIsRefusedOrTaken) {
    const Server server({.listen = kAnyPort, .accountAttempts = {.perSecond = 0, .burst = 100}});
    Asker game(AddressOf(server));
    const auto create = [&](const std::string& name) {
        return game.Create({name, "pw", "a@b.org"});
    };
    ASSERT_EQ(create("alice"), "");
    ASSERT_EQ(create("caf\u00e9"), "");
    const std::string invisible = "invisible character or an unusual space";
    const std::pair<std::string, std::string> cases[] = {
        {"\u0430lice", "mixes scripts"},  // a Cyrillic a
        {"a\u200blice", invisible},       // zero-width space
        {"ali\u00adce", invisible},       // soft hyphen
        {"\ufeffalice", invisible},       // byte-order mark
        {"alice\u202e", invisible},       // right to left
        {"alice\u00a0", invisible},       // no-break space
        {"cafe\u0301", "taken"},          // an e with a combining accent
        {"CAF\u00c9", "taken"},           // upper case beyond ASCII
        {"\uff21lice", "taken"},          // a full-width A
    };
    for (const auto& [name, error] : cases) EXPECT_THAT(create(name), HasSubstr(error)) << name;
    EXPECT_EQ(create("Ann Lee"), "");

    EXPECT_EQ(game.LogIn("CAF\u00c9", "pw"), "");
    EXPECT_EQ(game.Service().LocalUser().value().name, "caf\u00e9");
    EXPECT_EQ(game.LogIn("cafe\u0301", "wrong"), "Wrong user name or password.");
}

/// An accounts file as the server kept it before names had keys.
void WriteOldAccounts(const std::string& folder,
                      std::initializer_list<std::pair<std::string, std::string>> accounts) {
    ASSERT_GE(sodium_init(), 0);
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open((folder + "/accounts.sqlite").c_str(), &database), SQLITE_OK);
    sqlite3_exec(database,
                 "CREATE TABLE accounts(name TEXT PRIMARY KEY COLLATE NOCASE, email TEXT NOT NULL,"
                 " password_hash TEXT NOT NULL) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    for (const auto& [name, password] : accounts) {
        char hash[crypto_pwhash_STRBYTES];
        ASSERT_EQ(crypto_pwhash_str(hash, password.data(), password.size(),
                                    crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN),
                  0);
        char* sql = sqlite3_mprintf("INSERT INTO accounts VALUES(%Q, 'old@example.org', %Q)",
                                    name.c_str(), hash);
        EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_free(sql);
    }
    sqlite3_close(database);
}

TEST(Accounts, OldNamesThatNowShareAKeyKeepLoggingInAndNoNewOneTakesIt) {
    const TempFolder data;
    const std::string composed = "caf\u00e9", decomposed = "cafe\u0301", upper = "CAF\u00c9";
    WriteOldAccounts(data.Path(),
                     {{composed, "one"}, {decomposed, "two"}, {upper, "three"}, {"Bob", "four"}});
    for (int opening = 0; opening < 2; ++opening) {
        Desk desk(data.Path(), {.perSecond = 0, .burst = 100});
        const auto logIn = [&](const std::string& name, const std::string& password) {
            const auto answer =
                desk.LogIn("here", nlohmann::json{{"name", name}, {"password", password}}.dump());
            return answer.status == 200 ? nlohmann::json::parse(answer.body).at("name") : "";
        };
        EXPECT_EQ(logIn(composed, "one"), composed);
        EXPECT_EQ(logIn(decomposed, "two"), decomposed);
        EXPECT_EQ(logIn(upper, "three"), upper);
        EXPECT_EQ(logIn("BOB", "four"), "Bob");
        const auto create = [&](const std::string& name) {
            return desk
                .Create(
                    "here",
                    nlohmann::json{{"name", name}, {"password", "pw"}, {"email", "a@b.org"}}.dump())
                .status;
        };
        // Full-width letters, which no older check took for the same.
        EXPECT_EQ(create("\uff43af\u00e9"), 409);
        if (opening == 0) {
            EXPECT_EQ(create("Carol"), 201);
        }
        EXPECT_EQ(create("\uff23arol"), 409);
    }
}

TEST(Accounts, AttemptsAreLimitedForEachAddress) {
    Desk desk("", {.perSecond = 0.001, .burst = 2});
    EXPECT_EQ(desk.LogIn("here", "").status, 400);
    EXPECT_EQ(desk.Create("here", "").status, 400);
    EXPECT_EQ(desk.LogIn("here", "").status, 429);
    EXPECT_EQ(desk.LogIn("there", "").status, 400);
}

TEST(Accounts, ABodyThatIsOrCouldGrowTooLongIsNotRead) {
    const Server server({.listen = kAnyPort});
    httplib::Client client("http://" + AddressOf(server));
    const auto status = [&](const char* header, const char* value) {
        const auto result = client.Post("/accounts", {{header, value}}, "", "application/json");
        return result ? result->status : 0;
    };
    EXPECT_EQ(status("Content-Length", "999999999"), 413);
    EXPECT_EQ(status("Content-Encoding", "gzip"), 400);
}

TEST(Accounts, HeadersWithoutEndAreCutOff) {
    const Server server({.listen = kAnyPort});
    const Dawdler caller(server.Port());
    const std::string header = "More: " + std::string(1000, 'x') + "\r\n";
    // Far more than the sockets can hold.
    constexpr int kTooMany = 30000;
    int sent = 0;
    while (sent < kTooMany && caller.Says(header)) ++sent;
    EXPECT_LT(sent, kTooMany);
}

TEST(LongAccounts, CallersThatDripKeepNobodyOutAndAreCutOff) {
    const Server server({.listen = kAnyPort});
    std::deque<Dawdler> callers;
    for (int i = 0; i < 40; ++i) callers.emplace_back(server.Port());
    const auto drip = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return std::ranges::count_if(callers, [](const Dawdler& each) { return each.Says("x"); });
    };
    EXPECT_TRUE(Eventually([&] { return drip() < 20; }));
    EXPECT_EQ(Asker(AddressOf(server)).Create(kAnn), "");
    EXPECT_TRUE(Eventually([&] { return drip() == 0; }));
}

TEST(Accounts, AServerWhoseCallersAllHaveRequestsInAnswersBusyAtOnce) {
    const Server server({.listen = kAnyPort, .accountConnections = 8, .accountHashes = 1});
    // Each new account is hashed in turn, so eight of them keep the server full for a while. The
    // ninth caller has to come before the first of them is done: it is given a few tries.
    std::string answer;
    for (int attempt = 0; attempt < 3 && answer != accounts_api::kBusy; ++attempt) {
        std::deque<Dawdler> busy;
        for (std::uint32_t host = 2; host < 10; ++host) {
            const std::string body = fmt::format(
                R"({{"name":"Racer{}{}","password":"long enough","email":"a@example.org"}})",
                attempt, host);
            busy.emplace_back(server.Port(), host, PostOf(accounts_api::kCreatePath, body));
        }
        Asker game(AddressOf(server));
        game.Service().patience = std::chrono::seconds(2);
        answer = game.LogIn("Ann", "x");
    }
    EXPECT_EQ(answer, accounts_api::kBusy);
    // As the game says, a moment later there is room.
    EXPECT_TRUE(Eventually([&] {
        return Asker(AddressOf(server)).LogIn("Ann", "x") == "Wrong user name or password.";
    }));
}

TEST(LongAccounts, SilentCallersKeepNobodyWaitingAndGoInFiveSeconds) {
    const Server server({.listen = kAnyPort});
    EXPECT_EQ(Asker(AddressOf(server)).Create(kAnn), "");
    // Forty addresses, each with its full share of connections.
    std::deque<Dawdler> silent;
    for (std::uint32_t host = 2; host < 42; ++host) {
        for (int i = 0; i < 8; ++i) silent.emplace_back(server.Port(), host, "");
    }
    Asker game(AddressOf(server));
    // Generous, so as not to be a test of speed: without a fix the answer takes most of a minute.
    game.Service().patience = std::chrono::seconds(3);
    EXPECT_EQ(game.LogIn("Ann", kAnn.password), "");
    EXPECT_TRUE(Eventually(
        [&] {
            return std::ranges::all_of(silent, [](const Dawdler& each) { return each.HungUp(); });
        },
        8));
}

TEST(LongAccounts, CallersWhoCannotFinishARequestGiveWayToAGoodLogIn) {
    const Certificate own("IP:127.0.0.1");
    const struct {
        const char* what;
        std::uint32_t addresses;  ///< Each with its full share of eight connections.
        std::string_view opening;
        bool tls;
    } cases[] = {
        // Together these hold more connections than the server takes at once.
        {"silent, from 64 addresses", 64, "", false},
        {"one byte each", 40, "P", false},
        {"one byte of a TLS greeting each", 40, "\x16", true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const Server server(
            each.tls ? ServerOptions{.listen = kAnyPort, .certificate = own.path, .key = own.path}
                     : ServerOptions{.listen = kAnyPort});
        const std::string authority = each.tls ? own.path : "";
        EXPECT_EQ(Asker(AddressOf(server), authority).Create(kAnn), "");
        std::deque<Dawdler> callers;
        for (std::uint32_t host = 2; host < 2 + each.addresses; ++host) {
            for (int i = 0; i < 8; ++i) callers.emplace_back(server.Port(), host, each.opening);
        }
        Asker game(AddressOf(server), authority);
        // Generous, so as not to be a test of speed: kept waiting, the game would give up.
        game.Service().patience = std::chrono::seconds(3);
        EXPECT_EQ(game.LogIn("Ann", kAnn.password), "");
    }
}

TEST(Accounts, TlsTakesOnlyTheRightCertificate) {
    const Certificate right("IP:127.0.0.1"), impostor("IP:127.0.0.1"), elsewhere("DNS:example.org");
    const auto serve = [](const Certificate& own) {
        return Server({.listen = kAnyPort, .certificate = own.path, .key = own.path});
    };
    const Server server = serve(right), misnamed = serve(elsewhere);
    const std::string distrust = "The server's certificate isn't trusted.";
    EXPECT_EQ(Asker(AddressOf(server), impostor.path).Create(kAnn), distrust);
    EXPECT_EQ(Asker(AddressOf(misnamed), elsewhere.path).Create(kAnn), distrust);
    EXPECT_EQ(Asker(AddressOf(server), right.path).Create(kAnn), "");
}

TEST(Accounts, OffLoopbackNothingGoesInTheClear) {
    EXPECT_FALSE(Server({.listen = {"0.0.0.0", 0}}).OffersAccounts());
    // This spelling reaches the same machine, but is not one that the client knows for loopback.
    const Server plain({.listen = kAnyPort});
    EXPECT_EQ(Asker(fmt::format("127.1:{}", plain.Port())).Create(kAnn),
              "No secure connection could be made.");
}

TEST(Accounts, ASilentServerTimesOutWhileFramesGoOn) {
    const LoopbackSocket silent(SOCK_STREAM);
    listen(silent.Handle(), 1);
    Asker game(silent.Address());
    game.Service().patience = std::chrono::milliseconds(500);
    EXPECT_EQ(game.Create(kAnn), "The server took too long to answer.");
    EXPECT_GT(game.Frames(), 1);
}

/// A real log-in by the game, from an address of its own, that is given two seconds.
std::string HonestLogIn(const std::string& server, const std::string& authority = "") {
    Asker game(server, authority);
    game.Service().patience = std::chrono::seconds(2);
    return game.LogIn(kAnn.name, kAnn.password);
}

/// A server that knows Ann, for the attacks below.
class Attacked {
public:
    explicit Attacked(ServerOptions options = {}) {
        AccountStore(data_.Path()).Add(kAnn);
        options.listen = kAnyPort;
        options.dataFolder = data_.Path();
        server_.emplace(options);
    }
    const Server& Get() const { return *server_; }
    std::string HonestLogIn(const std::string& authority = "") const {
        return vandrell::HonestLogIn(AddressOf(*server_), authority);
    }
    /// What the operator reads: a warning that names an attacker, who begins with `attacker`, and
    /// a few lines a second however many attackers there are.
    void ExpectTheAttackLogged(std::string_view attacker) {
        const auto isWarning = [](const log::Line& each) {
            return each.level == log::Level::Warning;
        };
        const bool named = Eventually(
            [&] {
                std::ranges::move(log_.Take(), std::back_inserter(lines_));
                return std::ranges::any_of(lines_, [&](const log::Line& each) {
                    return isWarning(each) && each.text.find(attacker) != std::string::npos;
                });
            },
            10);
        EXPECT_TRUE(named);
        // Each kind of warning, of the four that accounts have, once a second at most.
        EXPECT_LE(std::ranges::count_if(lines_, isWarning), 4 * (watch_.Seconds() + 1));
    }

private:
    log::Recorder log_;
    std::vector<log::Line> lines_;
    Stopwatch watch_;
    TempFolder data_;
    std::optional<Server> server_;
};

TEST(Accounts, AFloodOfWrongPasswordsFromManyAddressesKeepsNobodyOut) {
    Attacked server;
    const std::string wrong = nlohmann::json{{"name", "Ann"}, {"password", "guess"}}.dump();
    const Crowd crowd(server.Get().Port(), {.opening = PostOf(accounts_api::kLogInPath, wrong)});
    ASSERT_TRUE(Eventually([&] { return crowd.Opened() > 256 + 32; }));
    // One a few seconds: a player who tries again and again gets a smaller share of the hashes.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(server.HonestLogIn(), "");
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }
    server.ExpectTheAttackLogged("127.0.1.");
}

TEST(Accounts, HeadsWhoseBodyNeverComesKeepNobodyOut) {
    const std::string head = kLogInHead;
    // Each of these reads as a whole request to one reader of HTTP and as one that waits for its
    // body to another.
    const std::string heads[] = {
        head + "Content-Length: +100\r\n\r\n",
        head + "Content-Length: 100\r\nContent-Length: 0\r\n\r\n",
        head + "X: y\nContent-Length: 100\r\n\r\n",
    };
    Attacked server;
    std::deque<Crowd> crowds;
    for (std::uint32_t i = 0; i < std::size(heads); ++i) {
        crowds.emplace_back(
            server.Get().Port(),
            Crowd::Plan{.firstHost = 258 + 11 * i, .addresses = 11, .opening = heads[i]});
    }
    ASSERT_TRUE(Eventually([&] {
        return std::ranges::all_of(crowds, [](const Crowd& each) { return each.Opened() >= 88; });
    }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(server.HonestLogIn(), "");
    server.ExpectTheAttackLogged("127.0.1.");
}

TEST(Accounts, ReplayedTlsGreetingsKeepNobodyOut) {
    // A key as costly to prove as the one that the guide makes.
    const Certificate own("IP:127.0.0.1", 3072);
    Attacked server({.certificate = own.path, .key = own.path});
    const Crowd crowd(server.Get().Port(),
                      {.opening = RecordedClientHello(), .hangUpOnAnswer = true});
    ASSERT_TRUE(Eventually([&] { return crowd.Opened() > 1000; }));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(server.HonestLogIn(own.path), "");
    server.ExpectTheAttackLogged("127.0.1.");
}

TEST(Accounts, AStreamOfConnectionsPastTheirShareKeepsNobodyOutAndLetsTheServerStop) {
    // Each address opens eight times its share, and opens again each connection that the server
    // closes at once: together they come without end, as fast as one thread can take them in.
    std::optional<Attacked> server(std::in_place);
    std::deque<Crowd> crowds;
    for (std::uint32_t i = 0; i < 4; ++i) {
        crowds.emplace_back(
            server->Get().Port(),
            Crowd::Plan{.firstHost = 258 + 16 * i, .addresses = 16, .connections = 64});
    }
    ASSERT_TRUE(Eventually([&] { return crowds.back().Opened() > 8000; }));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(server->HonestLogIn(), "");
    // The operator stops the server while the stream goes on.
    std::atomic<bool> stopped = false;
    const std::jthread stopping([&] {
        server.reset();
        stopped = true;
    });
    EXPECT_TRUE(Eventually([&] { return stopped.load(); }, 5));
    // A server that waits for the stream to end stops now.
    crowds.clear();
}

TEST(Accounts, AHouseholdsConnectionThatStallsKeepsNobodyOut) {
    // Another game behind the same router, whose connection has stalled before or in its head.
    for (const char* said : {"", "POST /login HTTP/1.1\r\n"}) {
        SCOPED_TRACE(said);
        Attacked server;
        const Dawdler stalled(server.Get().Port(), 1, said);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Told by the server's own clock rather than by the game's: the player is answered while
        // the stalled connection still has its five seconds, however long the machine takes.
        Asker game(AddressOf(server.Get()));
        game.Service().patience = std::chrono::seconds(30);
        EXPECT_EQ(game.LogIn(kAnn.name, kAnn.password), "");
        EXPECT_FALSE(stalled.HungUp()) << "the player waited for the stalled one to go";
    }
}

/// The library, given the next `count` connections, closes them without a word to the server, as
/// it does when it cannot have the memory for one.
void LoseTheNext(int count) {
    account_testing::lostByReaders = count;
}
/// Once the server has handed them on, and so closed them.
bool Lost() {
    const bool lost = Eventually([] { return account_testing::lostByReaders == 0; }, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return lost;
}

TEST(Accounts, AConnectionClosedUntoldKeepsNobodyOutAndItsNumberGoesToTheNext) {
    Attacked server;
    // Made first, and the lost one kept open on this side, so that the number of the lost one on
    // the server's side is the lowest free one when the server accepts this.
    const int next = socket(AF_INET, SOCK_STREAM, 0);
    LoseTheNext(1);
    const Dawdler lost(server.Get().Port(), 1, "");
    ASSERT_TRUE(Lost());
    const sockaddr_in address{.sin_family = AF_INET,
                              .sin_port = htons(server.Get().Port()),
                              .sin_addr = {htonl(INADDR_LOOPBACK)}};
    ASSERT_EQ(connect(next, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const std::string refused = PostOf(accounts_api::kLogInPath, "{}");
    ASSERT_EQ(send(next, refused.data(), refused.size(), MSG_NOSIGNAL), refused.size());
    // Answered at once, well before the lost one's turn to greet (a second) would have let it.
    pollfd answer{.fd = next, .events = POLLIN};
    EXPECT_EQ(poll(&answer, 1, 600), 1);
    close(next);
    // Past that turn, where the lost one's bookkeeping would meet the next one's.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(server.HonestLogIn(), "");
}

// The library closes a connection that it refuses, and says so; the next of that address is then
// handed on at once. A greeting holds the address's turn meanwhile, so that the refused one and
// the player wait behind it together, as a household's do. Told by the server's own clock: the
// player is answered, rather than hung up on when its five seconds are over.
TEST(Accounts, AConnectionThatTheLibraryRefusesHandsOnTheNextOfItsAddress) {
    const Certificate own("IP:127.0.0.1");
    Attacked server({.certificate = own.path, .key = own.path});
    // Answered once a reader has it, and never finished.
    const Dawdler greeting(server.Get().Port(), 1, RecordedClientHello());
    pollfd answer{.fd = greeting.Handle(), .events = POLLIN};
    ASSERT_EQ(poll(&answer, 1, 10'000), 1);
    account_testing::refusedByReaders = 1;
    const Dawdler refused(server.Get().Port(), 1, "");
    Asker game(AddressOf(server.Get()), own.path);
    game.Service().patience = std::chrono::seconds(30);
    EXPECT_EQ(game.LogIn(kAnn.name, kAnn.password), "");
    EXPECT_EQ(account_testing::refusedByReaders, 0);
    EXPECT_TRUE(refused.HungUp());
}

TEST(LongAccounts, AConnectionClosedUntoldKeepsNoPlaceOfItsAddressAndShutsNoOtherFile) {
    Attacked server;
    LoseTheNext(1);
    {
        const Dawdler lost(server.Get().Port(), 3, "");
        ASSERT_TRUE(Lost());
    }
    // Files of the same process take the lost connection's number.
    std::vector<std::array<int, 2>> others(8);
    for (auto& pair : others) ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair.data()), 0);
    // Past the lost one's five seconds, when the server hangs up on it.
    std::this_thread::sleep_for(std::chrono::seconds(6));
    for (const auto& [one, other] : others) {
        EXPECT_EQ(send(one, "x", 1, MSG_NOSIGNAL), 1);
        char byte = 0;
        EXPECT_EQ(recv(other, &byte, 1, MSG_DONTWAIT), 1);
        close(one);
        close(other);
    }
    // Its address has all its share again: only a ninth connection is closed at once.
    std::deque<Dawdler> share;
    for (int i = 0; i < 9; ++i) share.emplace_back(server.Get().Port(), 3, "");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(std::ranges::count_if(share, [](const Dawdler& each) { return each.HungUp(); }), 1);
    EXPECT_TRUE(share.back().HungUp());
}

TEST(Accounts, AddressesWithRefusedRequestsDoNotShutOutNewcomers) {
    // Slow to forgive, so that every address that has tried stays in debt for the whole test.
    Attacked server({.accountAttempts = {.perSecond = 0.001, .burst = 12}});
    // A few more than the server remembers.
    constexpr std::uint32_t kAddresses = 10100;
    const std::string refused = PostOf(accounts_api::kLogInPath, "{}");
    std::uint32_t answered = 0;
    for (std::uint32_t host = 0; host < kAddresses; ++host) {
        // 127.1.0.0 and on.
        const Dawdler caller(server.Get().Port(), (1U << 16) + host + 1, refused);
        char byte = 0;
        answered += recv(caller.Handle(), &byte, 1, 0) == 1 ? 1 : 0;
    }
    EXPECT_EQ(answered, kAddresses);
    EXPECT_EQ(server.HonestLogIn(), "");
    server.ExpectTheAttackLogged("127.1.");
}

TEST(Accounts, AnIpv6CallerIsCountedByItsNetwork) {
    const std::pair<const char*, const char*> cases[] = {
        {"127.0.0.1", "127.0.0.1"},
        {"2001:db8:1:2:aaaa::1", "2001:db8:1:2::/64"},
        {"2001:db8:1:2:ffff:1:2:3", "2001:db8:1:2::/64"},
        {"::ffff:192.0.2.7", "192.0.2.7"},
    };
    for (const auto& [address, caller] : cases) EXPECT_EQ(CallerOf(address), caller) << address;
    Desk desk("", {.perSecond = 0.001, .burst = 1});
    EXPECT_EQ(desk.LogIn("2001:db8:1:2::1", "").status, 400);
    EXPECT_EQ(desk.LogIn("2001:db8:1:2::2", "").status, 429);
    EXPECT_EQ(desk.LogIn("2001:db8:1:3::1", "").status, 400);
}

/// A vandrell-server of its own that knows Ann, for the attacks from hundreds of machines.
class AttackedProcess {
public:
    explicit AttackedProcess(std::vector<std::string> flags = {}) {
        AccountStore(data_.Path()).Add(kAnn);
        server_.emplace(data_, std::move(flags));
    }
    const ServerProcess& Get() const { return *server_; }
    std::string HonestLogIn(const std::string& authority = "") const {
        return vandrell::HonestLogIn(server_->Address(), authority);
    }

private:
    TempFolder data_;
    std::optional<ServerProcess> server_;
};

TEST(Accounts, AThousandAddressesOfSilentConnectionsKeepNobodyOutAndTakeFewThreads) {
    constexpr int kConnections = 8000;
    if (rlimit files{};
        getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_max < 2 * kConnections) {
        GTEST_SKIP() << "This machine lets a program open only " << files.rlim_max << " files.";
    }
    const AttackedProcess server;
    // Each address with its full share, and each connection opened again as soon as it is cut.
    const Crowd crowd(server.Get().Port(), {.addresses = 1000});
    ASSERT_TRUE(Eventually([&] { return crowd.Opened() >= kConnections; }));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(server.HonestLogIn(), "");
        EXPECT_LT(server.Get().Threads(), 64);
    }
}

TEST(LongAccounts, WrongPasswordsFromHundredsOfAddressesKeepNobodyOut) {
    const AttackedProcess server;
    const std::string wrong = nlohmann::json{{"name", "Ann"}, {"password", "guess"}}.dump();
    const Crowd crowd(server.Get().Port(),
                      {.addresses = 300, .opening = PostOf(accounts_api::kLogInPath, wrong)});
    // The crowd's first requests have been answered or turned away, and it asks on.
    ASSERT_TRUE(Eventually([&] { return crowd.Opened() > 2 * 8 * 300; }));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(server.HonestLogIn(), "");
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }
}

TEST(Accounts, HundredsOfAddressesOfHeadsWhoseBodyNeverComesKeepNobodyOut) {
    const std::string head = kLogInHead;
    const std::string heads[] = {
        head + "Content-Length: 100\r\nExpect: 100-continue\r\n\r\n",
        head + "Content-Length: 100\r\nContent-Length: 0\r\n\r\n",
    };
    const struct {
        const char* what;
        std::vector<std::string> flags;
        std::uint32_t addresses;  ///< Of each kind.
    } cases[] = {
        {"as the server is started by default", {}, 256},
        {"more than the server holds", {"--account-connections", "256"}, 32},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const AttackedProcess server(each.flags);
        std::deque<Crowd> crowds;
        for (std::uint32_t kind = 0; kind < std::size(heads); ++kind) {
            crowds.emplace_back(server.Get().Port(),
                                Crowd::Plan{.firstHost = 258 + each.addresses * kind,
                                            .addresses = each.addresses,
                                            .opening = heads[kind]});
        }
        const int connections = 8 * static_cast<int>(each.addresses);
        ASSERT_TRUE(Eventually([&] {
            return std::ranges::all_of(
                crowds, [&](const Crowd& one) { return one.Opened() >= connections; });
        }));
        std::this_thread::sleep_for(std::chrono::seconds(1));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(server.HonestLogIn(), "");
    }
}

TEST(LongAccounts, ReplayedTlsGreetingsFromHundredsOfAddressesKeepNobodyOut) {
    const Certificate own("IP:127.0.0.1", 3072);
    const AttackedProcess server({"--cert", own.path, "--key", own.path});
    const Crowd crowd(server.Get().Port(),
                      {.addresses = 256, .opening = RecordedClientHello(), .hangUpOnAnswer = true});
    // Every connection has made the server prove its key at least once.
    ASSERT_TRUE(Eventually([&] { return crowd.Opened() > 2 * 8 * 256; }));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(server.HonestLogIn(own.path), "");
}

// The server takes in more than it holds, to tell them that it is busy. Those that have not yet
// been told, because their head has not come, may make room as any other that has not finished.
// (Once told, a connection is closed by the library as soon as its answer is sent, and no caller
// can keep it open: that such a one may give way too is for the ledger's tests to show.)
TEST(Accounts, CallersTakenInPastTheCapacityGiveWayBeforeTheirHeadToAGoodLogIn) {
    const AttackedProcess server({"--account-connections", "8"});
    // Eight addresses fill the server with one silent connection each, and none of them holds
    // more than the player will. One more address opens its full share after them, past the
    // capacity: only those connections can make room.
    std::deque<Dawdler> callers;
    for (std::uint32_t host = 2; host < 10; ++host) {
        callers.emplace_back(server.Get().Port(), host, "");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (int i = 0; i < 8; ++i) callers.emplace_back(server.Get().Port(), 10, "");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(server.HonestLogIn(), "");
}

TEST(Accounts, EveryNumberOfConnectionsThatTheHelpTakesServes) {
    for (const char* connections : {"1", "32768", "65536"}) {
        SCOPED_TRACE(connections);
        const AttackedProcess server({"--account-connections", connections});
        EXPECT_EQ(server.HonestLogIn(), "");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_EQ(server.HonestLogIn(), "");
    }
}

TEST(Accounts, AServerListeningByTheMachinesNameServesLogIns) {
    char name[256] = "";
    gethostname(name, sizeof name - 1);
    if (!transport::Resolve({name, 0})) GTEST_SKIP() << "This machine's name has no address.";
    const Certificate own(("DNS:" + std::string(name)).c_str());
    const TempFolder data;
    ServerProcess server(data, {"--cert", own.path, "--key", own.path}, std::string(name) + ":0");
    Asker game(server.Address(), own.path);
    EXPECT_EQ(game.Create(kAnn), "");
    EXPECT_EQ(game.LogIn(kAnn.name, kAnn.password), "");
    EXPECT_EQ(server.Stop(SIGTERM), 0);
}

/// Hash turns on one thread, whose hashes note who had them; a hash that holds the thread can
/// keep the others waiting.
class NotedTurns {
public:
    ~NotedTurns() { LetGo(); }

    /// A hash of `caller`'s that takes `takes`, or its refusal, noted as "refused CALLER".
    void Ask(const std::string& caller, std::chrono::milliseconds takes = {}) {
        turns_.Ask(
            caller,
            [=, this] {
                std::this_thread::sleep_for(takes);
                Note(caller);
            },
            [=, this] { Note("refused " + caller); });
    }
    /// Until LetGo, once it has begun.
    void Hold() {
        release_.emplace();
        std::promise<void> begun;
        turns_.Ask(
            "holder",
            [&begun, held = release_->get_future().share()] {
                begun.set_value();
                held.wait();
            },
            [] {});
        begun.get_future().wait();
    }
    void LetGo() {
        if (release_) release_->set_value();
        release_.reset();
    }
    /// Once `count` have been noted.
    std::vector<std::string> Noted(std::size_t count) {
        EXPECT_TRUE(Eventually([&] { return Count() >= count; }, 10));
        const std::lock_guard lock(mutex_);
        return std::exchange(noted_, {});
    }

private:
    void Note(const std::string& what) {
        const std::lock_guard lock(mutex_);
        noted_.push_back(what);
    }
    std::size_t Count() {
        const std::lock_guard lock(mutex_);
        return noted_.size();
    }

    std::mutex mutex_;
    std::vector<std::string> noted_;
    std::optional<std::promise<void>> release_;
    HashTurns turns_{1};
};

TEST(Accounts, AHashGoesFirstToWhoHasHadLeastAndIsRefusedWhenFarBehind) {
    NotedTurns turns;
    // The greedy caller's first hash keeps another waiting, and so counts against it.
    turns.Ask("greedy", std::chrono::milliseconds(50));
    turns.Ask("bystander");
    turns.Noted(2);
    turns.Hold();
    turns.Ask("greedy");
    turns.Ask("newcomer");
    for (int i = 0; i < 30; ++i) turns.Ask(fmt::format("stranger {}", i));
    // Thirty hashes ahead, each a tenth of a second or more, is longer than a caller waits: the
    // last callers are refused at once.
    turns.Ask("late");
    const std::vector<std::string> refused = turns.Noted(1);
    EXPECT_THAT(refused, testing::Contains("refused late"));
    turns.LetGo();
    // Every caller who had had no hash yet went before the one who had.
    const std::vector<std::string> ran = turns.Noted(33 - refused.size());
    EXPECT_EQ(ran.front(), "newcomer");
    EXPECT_EQ(ran.back(), "greedy");
    EXPECT_THAT(ran, testing::Each(testing::Not(testing::StartsWith("refused"))));
}

TEST(Accounts, ACallersSecondHashWaitsBehindEveryOtherCallersFirst) {
    NotedTurns turns;
    // Another has had more of the hashes' time than the eager caller, who asks three times.
    turns.Ask("other", std::chrono::milliseconds(50));
    turns.Ask("bystander");
    turns.Noted(2);
    turns.Hold();
    for (int i = 0; i < 3; ++i) turns.Ask("eager");
    turns.Ask("other");
    turns.LetGo();
    EXPECT_THAT(turns.Noted(4), testing::ElementsAre("eager", "other", "eager", "eager"));
}

// A player who has just made an account while nobody else asked is not put behind a crowd that
// comes a moment later: time that nobody wanted is not held against it.
TEST(Accounts, AHashThatKeptNobodyWaitingIsNotHeldAgainstItsCaller) {
    NotedTurns turns;
    turns.Ask("player", std::chrono::milliseconds(50));
    turns.Noted(1);
    turns.Hold();
    for (int i = 0; i < 3; ++i) turns.Ask("crowd");
    turns.Ask("player");
    turns.LetGo();
    EXPECT_THAT(turns.Noted(4), testing::ElementsAre("player", "crowd", "crowd", "crowd"));
}

// A crowd whose requests are all turned away has had no hash, and yet must not go before a player
// who comes later: being turned away counts as a hash had.
TEST(Accounts, ACallerTurnedAwayGoesBehindANewcomer) {
    NotedTurns turns;
    turns.Hold();
    // A tenth of a second a hash, and twenty ahead: a caller who asks now is turned away at once.
    for (int i = 0; i < 20; ++i) turns.Ask(fmt::format("stranger {}", i));
    turns.Ask("crowd");
    EXPECT_THAT(turns.Noted(1), testing::ElementsAre("refused crowd"));
    turns.LetGo();
    turns.Noted(20);
    turns.Hold();
    turns.Ask("crowd");
    turns.Ask("newcomer");
    turns.LetGo();
    EXPECT_THAT(turns.Noted(2), testing::ElementsAre("newcomer", "crowd"));
}

// A server that is full of addresses that hold as many connections as each other.
TEST(Accounts, AddressesThatFillTheServerInTurnKeepNobodyOut) {
    // More connections than the server holds and tells that it is busy together, opened in turn
    // and opened again as soon as they are cut, so that no address ever holds more than the one
    // whose turn it is.
    const struct {
        const char* what;
        std::uint32_t addresses;
        int connections;
    } cases[] = {
        {"each address with its full share", 9, 8},
        {"each address with one", 80, 1},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        Attacked server({.accountConnections = 4});
        const Crowd crowd(
            server.Get().Port(),
            {.addresses = each.addresses, .connections = each.connections, .inTurn = true});
        const auto connections = static_cast<int>(each.addresses) * each.connections;
        ASSERT_TRUE(Eventually([&] { return crowd.Opened() >= connections; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(server.HonestLogIn(), "");
        server.ExpectTheAttackLogged("127.0.1.");
    }
}

}  // namespace
}  // namespace vandrell
