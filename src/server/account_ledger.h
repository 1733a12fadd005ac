#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace vandrell {

/// What the account server knows of its connections, from the accept to the close: each one's
/// state, each address's share and turn to greet, which reader holds what, who may give way to a
/// newcomer and whose time is up. It makes no call to the system and reads no clock; the server
/// does both and tells it what happened. A connection is known by an id of its own, which is never
/// given again; the number of its socket is kept only to be told apart from the next connection
/// that the system gives that number.
///
/// Not safe to share between threads: the server calls it under its lock.
class AccountLedger {
public:
    using Time = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::steady_clock::duration;
    /// Never 0, and never given twice.
    using Id = std::uint64_t;

    enum class State {
        /// Accepted and kept back until its address's greeting before it is over.
        Queued,
        /// Given to a reader, and holding its address's turn until its handshake and head come,
        /// or for a while at most.
        Greeting,
        /// Given to a reader, its turn to greet over, and its request not all come.
        Reading,
        /// Its whole request has come, or it was refused by its head: it is being answered.
        Answering,
        /// It came when the server was full, its head has come, and it is told that it is busy.
        ToldBusy,
        /// Hung up on by the server, which waits for the reader to close it.
        HungUp,
    };

    struct Limits {
        /// Connections answered at once; those past it are told that the server is busy.
        std::size_t capacity = 0;
        /// Connections past the capacity that are taken in to be told so or, hung up on, to be
        /// closed. Past those a newcomer makes room all the same, so that the open files stay
        /// bounded.
        std::size_t toldBusy = 64;
        std::size_t readers = 1;
        int perAddress = 8;
        /// Connections of one address that a reader holds before their handshake and head come.
        int greetingsPerAddress = 1;
        /// How long a greeting holds up the next of its address at most.
        Duration turnToGreet = std::chrono::seconds(1);
        /// From the accept, for the handshake and the whole request together.
        Duration patience = std::chrono::seconds(5);
    };

    /// A connection that the server is to hang up on. A reader holds it when `handed`, and closes
    /// it once the server has shut it; otherwise it is forgotten already, and the server closes it.
    struct HangUp {
        Id id = 0;
        int number = -1;
        std::string address;
        bool handed = false;
    };

    struct Opening {
        /// 0 when its address already holds its share: the server closes it, and it is not kept.
        Id id = 0;
        /// The connection kept under the same number before, which has been closed without the
        /// server being told: it is forgotten.
        std::optional<Id> stale;
        /// The server is full, and this one is to be told that it is busy.
        bool toldBusy = false;
        /// The server is full, and this one gives way to it (it may be the newcomer itself).
        std::optional<HangUp> givesWay;
    };

    /// A connection whose turn to greet has come, for the server to give to `reader`.
    struct Handing {
        Id id = 0;
        int number = -1;
        std::size_t reader = 0;
    };

    /// Its request has not all come, and its time runs.
    static bool Unfinished(State state);

    explicit AccountLedger(const Limits& limits);

    /// A connection just accepted on socket `number`, from `address` (CallerOf the caller's).
    Opening Open(int number, const std::string& address, Time now);
    /// Its handshake and head have come. True when it is to be told that the server is busy.
    bool Heard(Id id, Time now);
    /// Its whole request has come, or it is refused by its head.
    void Whole(Id id, Time now);
    struct Closing {
        State state;
        std::string address;
    };
    /// It is gone: the reader has closed it, or could not take it. What it was, or nothing when it
    /// was not known.
    std::optional<Closing> Close(Id id, Time now);
    /// Ends the turns to greet that have taken their while, and hangs up on those that have not
    /// finished their request in time, the oldest first.
    std::vector<HangUp> Expire(Time now);
    /// Those whose turn has come since the last call, in the order that it came.
    std::vector<Handing> TakeDue();
    bool Due() const { return !due_.empty(); }
    /// Nothing more goes to a reader. Forgets those that no reader holds yet, and gives their
    /// numbers, for the server to close.
    std::vector<int> Shut(Time now);

    /// The server holds all that it takes in, and either one that it hung up on is still closing
    /// or every other is being answered: a newcomer must wait until one is gone, so that each
    /// gives way only once the last to give way has.
    bool Full() const;
    std::optional<State> StateOf(Id id) const;
    /// The connection kept under socket `number`, or 0.
    Id Holding(int number) const;
    /// Connections of `address` that are kept, hung up on or not.
    int HeldBy(const std::string& address) const;
    std::size_t Kept() const { return entries_.size(); }

private:
    struct Entry {
        int number = -1;
        std::string address;
        Time accepted;
        State state = State::Queued;
        /// Came when the server was full: told that it is busy once its head has come.
        bool overCapacity = false;
        std::size_t reader = 0;
        Time handedAt;
    };
    struct Seat {
        /// Kept, hung up on or not.
        int held = 0;
        /// Of those, how many hold the address's turn to greet.
        int greeting = 0;
        std::deque<Id> queued;
        /// Those that may give way, the oldest first.
        std::set<std::pair<Time, Id>> idle;
    };
    struct Load {
        /// Connections whose handshake and head have not all come.
        int greetings = 0;
        int held = 0;
    };

    /// Files the connection in every index that its state puts it in, or takes it out of them.
    void File(Id id, const Entry& entry, bool in);
    void Move(Id id, Entry& entry, State to, Time now);
    void Forget(Id id, Time now);
    HangUp Cut(Id id, Time now);
    /// Hands on those of the address whose turn to greet has come.
    void Release(const std::string& address, Time now);
    /// Changes the seat of `address` and keeps `givers_` in step.
    template <typename Change>
    void ChangeSeat(const std::string& address, const Change& change);

    const Limits limits_;
    Id last_ = 0;
    bool shut_ = false;
    std::unordered_map<Id, Entry> entries_;
    std::unordered_map<int, Id> numbers_;
    std::unordered_map<std::string, Seat> seats_;
    /// The addresses that have a connection that may give way: the one that holds the most first,
    /// then the one whose such connection is the oldest.
    std::set<std::tuple<int, Time, std::string>> givers_;
    /// Connections whose request has not all come, the oldest first.
    std::set<std::pair<Time, Id>> unfinished_;
    /// Connections that hold their address's turn to greet, the first handed on first.
    std::set<std::pair<Time, Id>> greetings_;
    /// Kept and not hung up on; those past the capacity are told that the server is busy.
    std::size_t open_ = 0;
    std::vector<Handing> due_;
    std::vector<Load> loads_;
};

}  // namespace vandrell
