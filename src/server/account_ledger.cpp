#include "server/account_ledger.h"

#include <algorithm>
#include <utility>

namespace vandrell {
namespace {

using State = AccountLedger::State;

/// Nobody is being answered on it, so it may make room for a newcomer.
bool MayGiveWay(State state) {
    return AccountLedger::Unfinished(state) || state == State::ToldBusy;
}
/// A reader holds it, or will once the server hands it on.
bool Handed(State state) {
    return state != State::Queued;
}

}  // namespace

bool AccountLedger::Unfinished(State state) {
    return state == State::Queued || state == State::Greeting || state == State::Reading;
}

AccountLedger::AccountLedger(const Limits& limits)
    : limits_(limits), loads_(std::max<std::size_t>(limits.readers, 1)) {}

template <typename Change>
void AccountLedger::ChangeSeat(const std::string& address, const Change& change) {
    Seat& seat = seats_[address];
    const auto key = [&] { return std::tuple(-seat.held, seat.idle.begin()->first, address); };
    if (!seat.idle.empty()) givers_.erase(key());
    change(seat);
    if (!seat.idle.empty()) givers_.insert(key());
    if (seat.held == 0) seats_.erase(address);
}

void AccountLedger::File(Id id, const Entry& entry, bool in) {
    const auto mark = [in](auto& index, const auto& key) {
        if (in) {
            index.insert(key);
        } else {
            index.erase(key);
        }
    };
    const std::pair place(entry.accepted, id);
    if (Unfinished(entry.state)) mark(unfinished_, place);
    if (MayGiveWay(entry.state)) {
        ChangeSeat(entry.address, [&](Seat& seat) { mark(seat.idle, place); });
    }
    const int step = in ? 1 : -1;
    if (entry.state == State::Greeting) {
        mark(greetings_, std::pair(entry.handedAt, id));
        loads_[entry.reader].greetings += step;
        ChangeSeat(entry.address, [&](Seat& seat) { seat.greeting += step; });
    }
    if (entry.state != State::HungUp) open_ += in ? 1 : -1;
}

void AccountLedger::Move(Id id, Entry& entry, State to, Time now) {
    const State from = entry.state;
    File(id, entry, false);
    entry.state = to;
    File(id, entry, true);
    if (from == State::Greeting) Release(entry.address, now);
}

void AccountLedger::Forget(Id id, Time now) {
    const auto place = entries_.find(id);
    const Entry entry = place->second;
    File(id, entry, false);
    if (Handed(entry.state)) --loads_[entry.reader].held;
    ChangeSeat(entry.address, [&](Seat& seat) {
        --seat.held;
        std::erase(seat.queued, id);
    });
    if (const auto number = numbers_.find(entry.number);
        number != numbers_.end() && number->second == id) {
        numbers_.erase(number);
    }
    entries_.erase(place);
    if (entry.state == State::Greeting) Release(entry.address, now);
}

AccountLedger::HangUp AccountLedger::Cut(Id id, Time now) {
    Entry& entry = entries_.at(id);
    HangUp hangUp{
        .id = id, .number = entry.number, .address = entry.address, .handed = Handed(entry.state)};
    if (hangUp.handed) {
        Move(id, entry, State::HungUp, now);
    } else {
        Forget(id, now);
    }
    return hangUp;
}

void AccountLedger::Release(const std::string& address, Time now) {
    const auto seat = seats_.find(address);
    if (shut_ || seat == seats_.end()) return;
    while (seat->second.greeting < limits_.greetingsPerAddress && !seat->second.queued.empty()) {
        const Id id = seat->second.queued.front();
        seat->second.queued.pop_front();
        Entry& entry = entries_.at(id);
        // To the reader with the fewest greetings to read, where it is read soonest; of those, to
        // the one that holds the fewest connections.
        const auto least = std::ranges::min_element(
            loads_, {}, [](const Load& each) { return std::pair(each.greetings, each.held); });
        entry.reader = static_cast<std::size_t>(least - loads_.begin());
        entry.handedAt = now;
        ++least->held;
        Move(id, entry, State::Greeting, now);
        due_.push_back({.id = id, .number = entry.number, .reader = entry.reader});
    }
}

AccountLedger::Opening AccountLedger::Open(int number, const std::string& address, Time now) {
    Opening opening;
    // The system gives a number again only once it is closed: what was kept under it was closed
    // without a word.
    if (const auto stale = numbers_.find(number); stale != numbers_.end()) {
        opening.stale = stale->second;
        Forget(stale->second, now);
    }
    if (HeldBy(address) >= limits_.perAddress) return opening;
    const Id id = ++last_;
    Entry& newcomer = entries_[id];
    newcomer = {.number = number, .address = address, .accepted = now};
    numbers_[number] = id;
    ChangeSeat(address, [&](Seat& seat) {
        ++seat.held;
        seat.queued.push_back(id);
    });
    const int own = HeldBy(address);
    File(id, newcomer, true);
    opening.id = id;
    if (open_ > limits_.capacity) {
        // Full: a connection that is not being answered, of the address that holds the most,
        // gives way if that address holds more than the newcomer's own; the oldest first.
        // Otherwise the newcomer is told that the server is busy, until the room for those runs
        // out: then the same connection gives way all the same, if need be the newcomer itself,
        // so that the open files stay bounded while the server holds one that does nothing. The
        // newcomer is among the givers, so there is always one.
        const auto [most, oldest, giver] = *givers_.begin();
        if (-most > own || entries_.size() >= limits_.capacity + limits_.toldBusy) {
            opening.givesWay = Cut(seats_.at(giver).idle.begin()->second, now);
        } else {
            newcomer.overCapacity = true;
            opening.toldBusy = true;
        }
    }
    Release(address, now);
    return opening;
}

bool AccountLedger::Heard(Id id, Time now) {
    const auto place = entries_.find(id);
    if (place == entries_.end()) return false;
    Entry& entry = place->second;
    // One hung up on as its head came is answered, and stays as it is.
    if (entry.state == State::HungUp) return entry.overCapacity;
    if (entry.overCapacity) {
        Move(id, entry, State::ToldBusy, now);
        return true;
    }
    if (entry.state == State::Greeting) Move(id, entry, State::Reading, now);
    return false;
}

void AccountLedger::Whole(Id id, Time now) {
    const auto place = entries_.find(id);
    if (place != entries_.end() && Unfinished(place->second.state)) {
        Move(id, place->second, State::Answering, now);
    }
}

std::optional<AccountLedger::Closing> AccountLedger::Close(Id id, Time now) {
    const auto place = entries_.find(id);
    if (place == entries_.end()) return std::nullopt;
    Closing closing{.state = place->second.state, .address = place->second.address};
    Forget(id, now);
    return closing;
}

std::vector<AccountLedger::HangUp> AccountLedger::Expire(Time now) {
    while (!greetings_.empty() && greetings_.begin()->first <= now - limits_.turnToGreet) {
        const Id id = greetings_.begin()->second;
        Move(id, entries_.at(id), State::Reading, now);
    }
    std::vector<HangUp> late;
    while (!unfinished_.empty() && unfinished_.begin()->first <= now - limits_.patience) {
        late.push_back(Cut(unfinished_.begin()->second, now));
    }
    return late;
}

std::vector<AccountLedger::Handing> AccountLedger::TakeDue() {
    return std::exchange(due_, {});
}

std::vector<int> AccountLedger::Shut(Time now) {
    shut_ = true;
    std::vector<Id> gone;
    for (const auto& [id, entry] : entries_) {
        if (entry.state == State::Queued) gone.push_back(id);
    }
    for (const Handing& each : due_) gone.push_back(each.id);
    due_.clear();
    std::vector<int> numbers;
    for (const Id id : gone) {
        numbers.push_back(entries_.at(id).number);
        Forget(id, now);
    }
    return numbers;
}

bool AccountLedger::Full() const {
    return entries_.size() >= limits_.capacity + limits_.toldBusy &&
           (givers_.empty() || entries_.size() > open_);
}

std::optional<AccountLedger::State> AccountLedger::StateOf(Id id) const {
    const auto place = entries_.find(id);
    if (place == entries_.end()) return std::nullopt;
    return place->second.state;
}

AccountLedger::Id AccountLedger::Holding(int number) const {
    const auto place = numbers_.find(number);
    return place == numbers_.end() ? 0 : place->second;
}

int AccountLedger::HeldBy(const std::string& address) const {
    const auto seat = seats_.find(address);
    return seat == seats_.end() ? 0 : seat->second.held;
}

}  // namespace vandrell
