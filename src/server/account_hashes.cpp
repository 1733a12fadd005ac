#include "server/account_hashes.h"

#include <algorithm>
#include <tuple>

namespace vandrell {
namespace {

using Seconds = std::chrono::duration<double>;
using Clock = std::chrono::steady_clock;

/// Less than the game waits for an answer, with time to spare for the way there and back.
constexpr Seconds kLongestWait{3};

}  // namespace

HashTurns::HashTurns(std::size_t atOnce) : atOnce_(std::max<std::size_t>(atOnce, 1)) {
    for (std::size_t i = 0; i < atOnce_; ++i) workers_.emplace_back([this] { Work(); });
}

HashTurns::~HashTurns() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    asked_.notify_all();
    workers_.clear();
}

auto HashTurns::RankOf(const Waiter& waiter, Time now) const {
    return std::tuple(waiter.before, had_.Of(waiter.caller, now), asking_.at(waiter.caller),
                      waiter.order);
}

HashTurns::Waiters::iterator HashTurns::Next(Time now) {
    return std::ranges::min_element(waiting_, {},
                                    [&](const Waiter& each) { return RankOf(each, now); });
}

void HashTurns::Ask(const std::string& caller, std::function<void()> hash,
                    std::function<void()> refused) {
    std::unique_lock lock(mutex_);
    const Time now = Clock::now();
    Waiter self{caller, asking_[caller]++, count_++, now, std::move(hash), std::move(refused)};
    bool late = stopping_;
    if (running_ >= atOnce_) {
        const auto rank = RankOf(self, now);
        const auto ahead = std::ranges::count_if(
            waiting_, [&](const Waiter& each) { return RankOf(each, now) < rank; });
        const double rounds = static_cast<double>(ahead) / static_cast<double>(atOnce_) + 1;
        late = late || rounds * typical_ > kLongestWait.count();
    }
    if (late) {
        TurnAway(caller, now);
        lock.unlock();
        self.refused();
        return;
    }
    waiting_.push_back(std::move(self));
    lock.unlock();
    asked_.notify_one();
}

void HashTurns::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        asked_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        const Time now = Clock::now();
        // Those whose turn has not come in time, and all that wait once the turns end.
        Waiters late;
        for (auto each = waiting_.begin(); each != waiting_.end();) {
            const auto next = std::next(each);
            if (stopping_ || now >= each->asked + kLongestWait) {
                late.splice(late.end(), waiting_, each);
            }
            each = next;
        }
        for (const Waiter& each : late) TurnAway(each.caller, now);
        if (!late.empty()) {
            lock.unlock();
            for (Waiter& each : late) each.refused();
            lock.lock();
            continue;
        }
        if (stopping_) return;
        Waiters turn;
        turn.splice(turn.end(), waiting_, Next(now));
        // Time that nobody else wanted is not held against the caller: a player who has just
        // made an account on a quiet server is not put behind a crowd that has only come now.
        bool keptOthers = !waiting_.empty();
        ++running_;
        lock.unlock();
        const Time began = Clock::now();
        turn.front().hash();
        const Time ended = Clock::now();
        lock.lock();
        const Seconds took = ended - began;
        typical_ += (took.count() - typical_) / 8;
        --running_;
        Forget(turn.front().caller);
        keptOthers = keptOthers || !waiting_.empty();
        if (keptOthers) had_.Add(turn.front().caller, took, ended);
    }
}

void HashTurns::TurnAway(const std::string& caller, Time now) {
    Forget(caller);
    // As though it had had a hash: a crowd whose every request is turned away would otherwise keep
    // no share at all, and a newcomer would wait behind all of it.
    had_.Add(caller, Seconds(typical_), now);
}

void HashTurns::Forget(const std::string& caller) {
    if (--asking_[caller] == 0) asking_.erase(caller);
}

}  // namespace vandrell
