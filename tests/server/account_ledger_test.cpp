#include "server/account_ledger.h"

#include <gmock/gmock.h>

namespace vandrell {
namespace {

using State = AccountLedger::State;
using namespace std::chrono_literals;

/// A ledger with a small server's limits, told what happens at the times that the test says.
class Ledger {
public:
    explicit Ledger(AccountLedger::Limits limits = {.capacity = 2, .readers = 2, .perAddress = 3})
        : ledger_(limits) {}

    /// A connection from `address` on the next free number, or on `number`.
    AccountLedger::Opening Open(const std::string& address, int number = -1) {
        return ledger_.Open(number < 0 ? next_++ : number, address, now_);
    }
    AccountLedger::Id Opened(const std::string& address) { return Open(address).id; }
    /// Its head and whole request come: it is being answered.
    AccountLedger::Id Answering(const std::string& address) {
        const AccountLedger::Id id = Opened(address);
        EXPECT_FALSE(ledger_.Heard(id, now_));
        ledger_.Whole(id, now_);
        return id;
    }
    std::optional<State> StateOf(AccountLedger::Id id) const { return ledger_.StateOf(id); }
    void Pass(AccountLedger::Duration time) { now_ += time; }
    AccountLedger::Time Now() const { return now_; }
    AccountLedger* operator->() { return &ledger_; }

private:
    AccountLedger ledger_;
    AccountLedger::Time now_{};
    int next_ = 10;
};

std::vector<AccountLedger::Id> IdsOf(const std::vector<AccountLedger::Handing>& due) {
    std::vector<AccountLedger::Id> ids;
    for (const auto& each : due) ids.push_back(each.id);
    return ids;
}

TEST(AccountLedger, AnAddressGreetsOneAtATimeUntilItsHeadComesOrItsTurnIsOver) {
    Ledger ledger({.capacity = 8, .readers = 2, .perAddress = 3});
    const auto first = ledger.Opened("a"), second = ledger.Opened("a"), third = ledger.Opened("a");
    EXPECT_EQ(ledger.Open("a").id, 0U) << "past its share";
    EXPECT_THAT(IdsOf(ledger->TakeDue()), testing::ElementsAre(first));
    EXPECT_EQ(ledger.StateOf(second), State::Queued);
    // The first's head comes: the second's turn.
    EXPECT_FALSE(ledger->Heard(first, ledger.Now()));
    EXPECT_EQ(ledger.StateOf(first), State::Reading);
    EXPECT_THAT(IdsOf(ledger->TakeDue()), testing::ElementsAre(second));
    // The second stalls: after its while, the third's turn, and the second's time runs on.
    ledger.Pass(999ms);
    EXPECT_TRUE(ledger->Expire(ledger.Now()).empty());
    EXPECT_FALSE(ledger->Due());
    ledger.Pass(1ms);
    EXPECT_TRUE(ledger->Expire(ledger.Now()).empty());
    EXPECT_EQ(ledger.StateOf(second), State::Reading);
    EXPECT_THAT(IdsOf(ledger->TakeDue()), testing::ElementsAre(third));
    // Five seconds from their accept, those whose request has not all come are hung up on.
    ledger->Whole(first, ledger.Now());
    ledger.Pass(4s);
    const auto late = ledger->Expire(ledger.Now());
    ASSERT_EQ(late.size(), 2U);
    EXPECT_EQ(late[0].id, second);
    EXPECT_TRUE(late[0].handed);
    EXPECT_EQ(ledger.StateOf(first), State::Answering);
    EXPECT_EQ(ledger.StateOf(second), State::HungUp);
}

// The library may close a connection that it was given without telling the server. All that was
// kept of it goes when the system gives its number to a newcomer, or when the server finds, on
// hanging up on it, that its socket is gone.
TEST(AccountLedger, AConnectionClosedUntoldGoesWhenItsNumberComesAgainOrItsTimeIsUp) {
    for (const bool numberComesAgain : {true, false}) {
        SCOPED_TRACE(numberComesAgain ? "its number comes again" : "its time is up");
        Ledger ledger;
        const auto lost = ledger.Open("a", 7).id;
        for (int i = 0; i < 2; ++i) ledger.Opened("a");
        ledger->TakeDue();
        // Closed untold, in its turn to greet: the others of its address wait.
        ledger.Pass(500ms);
        if (numberComesAgain) {
            const auto opening = ledger.Open("a", 7);
            EXPECT_EQ(opening.stale, lost);
            EXPECT_NE(opening.id, 0U) << "the lost one's place is free";
            EXPECT_EQ(ledger.StateOf(lost), std::nullopt);
            EXPECT_EQ(ledger->HeldBy("a"), 3);
            // Its turn is over with it.
            EXPECT_EQ(ledger->TakeDue().size(), 1U);
            EXPECT_EQ(ledger->Holding(7), opening.id);
        } else {
            // Its place among its address's share is kept for its five seconds.
            ledger.Pass(4499ms);
            EXPECT_TRUE(ledger->Expire(ledger.Now()).empty());
            EXPECT_EQ(ledger.Open("a").id, 0U) << "past its address's share";
            ledger.Pass(1ms);
            const auto late = ledger->Expire(ledger.Now());
            ASSERT_EQ(late.size(), 3U);
            EXPECT_EQ(late[0].id, lost);
            // As one that a reader holds, by its number: the server looks at that socket, and
            // shuts it only if it is still the one accepted.
            EXPECT_TRUE(late[0].handed);
            EXPECT_EQ(late[0].number, 7);
            // Until the server has said what it found, the number is still the lost one's.
            EXPECT_EQ(ledger.StateOf(lost), State::HungUp);
            EXPECT_EQ(ledger->Holding(7), lost);
            EXPECT_EQ(ledger.Open("a").id, 0U) << "those hung up on and still closing";
            // The server finds its socket gone, and says so: its place and its number are free.
            EXPECT_EQ(ledger->Close(lost, ledger.Now())->state, State::HungUp);
            EXPECT_EQ(ledger->HeldBy("a"), 2);
            EXPECT_EQ(ledger->Holding(7), 0U);
            EXPECT_NE(ledger.Opened("a"), 0U);
        }
    }
}

TEST(AccountLedger, WhenFullTheOldestIdleConnectionOfTheAddressThatHoldsMostGivesWay) {
    Ledger ledger;
    // Two answered fill the server; a third address holds two that say nothing.
    ledger.Answering("b");
    ledger.Answering("c");
    const auto older = ledger.Open("d");
    EXPECT_TRUE(older.toldBusy) << "d holds no more than itself";
    const auto younger = ledger.Open("d");
    EXPECT_TRUE(younger.toldBusy);
    // A newcomer of one makes room at the cost of the one that holds two, the older first, and
    // is answered.
    const auto newcomer = ledger.Open("e");
    ASSERT_TRUE(newcomer.givesWay);
    EXPECT_EQ(newcomer.givesWay->id, older.id);
    EXPECT_EQ(newcomer.givesWay->address, "d");
    EXPECT_FALSE(newcomer.toldBusy);
    EXPECT_EQ(ledger.StateOf(younger.id), State::Greeting);
}

// Told that the server is busy, a connection is answered at once, but that answer keeps no other
// waiting: it may give way as one that says nothing does. One that is really being answered never
// does.
TEST(AccountLedger, ConnectionsToldBusyGiveWayAndThoseAnsweredDoNot) {
    Ledger ledger;
    ledger.Answering("b");
    ledger.Answering("c");
    std::vector<AccountLedger::Id> busy;
    for (int i = 0; i < 2; ++i) {
        const auto each = ledger.Open("d");
        EXPECT_TRUE(each.toldBusy);
        EXPECT_TRUE(ledger->Heard(each.id, ledger.Now()));
        EXPECT_EQ(ledger.StateOf(each.id), State::ToldBusy);
        busy.push_back(each.id);
    }
    const auto newcomer = ledger.Open("e");
    ASSERT_TRUE(newcomer.givesWay);
    EXPECT_EQ(newcomer.givesWay->id, busy.front());
    EXPECT_FALSE(newcomer.toldBusy);
}

TEST(AccountLedger, PastTheRoomForThoseToldBusyAConnectionGivesWayAllTheSame) {
    Ledger ledger({.capacity = 1, .toldBusy = 2, .readers = 1, .perAddress = 8});
    ledger.Answering("b");
    const auto first = ledger.Open("c");
    EXPECT_TRUE(first.toldBusy);
    // The newcomer's own address holds the most: its oldest goes, even when that is itself.
    const auto second = ledger.Open("c");
    ASSERT_TRUE(second.givesWay);
    EXPECT_EQ(second.givesWay->id, first.id);
    const auto alone = ledger.Open("d");
    ASSERT_TRUE(alone.givesWay);
    EXPECT_EQ(alone.givesWay->id, second.id);
    EXPECT_TRUE(alone.givesWay->handed);
    const auto last = ledger.Open("c");
    ASSERT_TRUE(last.givesWay);
    EXPECT_EQ(last.givesWay->id, last.id) << "gives way itself";
    EXPECT_FALSE(last.givesWay->handed);
    EXPECT_EQ(ledger.StateOf(last.id), std::nullopt);
}

// So that connections give way one at a time: the next only once the last has closed.
TEST(AccountLedger, PastTheRoomForThoseToldBusyNewcomersWaitWhileOneThatGaveWayIsClosing) {
    Ledger ledger({.capacity = 1, .toldBusy = 2, .readers = 1});
    ledger.Answering("b");
    const auto busy = ledger.Open("c");
    EXPECT_TRUE(busy.toldBusy);
    EXPECT_TRUE(ledger->Heard(busy.id, ledger.Now()));
    EXPECT_FALSE(ledger->Full());
    const auto newcomer = ledger.Open("d");
    ASSERT_TRUE(newcomer.givesWay);
    EXPECT_EQ(newcomer.givesWay->id, busy.id);
    EXPECT_TRUE(ledger->Full());
    ledger->Close(busy.id, ledger.Now());
    EXPECT_FALSE(ledger->Full());
}

}  // namespace
}  // namespace vandrell
