#include "server/account_hashes.h"

#include <algorithm>
#include <tuple>

namespace vandrell {
namespace {

using Seconds = std::chrono::duration<double>;

/// Less than the game waits for an answer, with time to spare for the way there and back.
constexpr Seconds kLongestWait{3};

}  // namespace

auto HashTurns::RankOf(const Waiter& waiter, Time now) const {
    return std::tuple(waiter.before, had_.Of(waiter.caller, now), asking_.at(waiter.caller),
                      waiter.order);
}

HashTurns::Waiters::const_iterator HashTurns::Next(Time now) const {
    return std::ranges::min_element(waiting_, {},
                                    [&](const Waiter& each) { return RankOf(each, now); });
}

bool HashTurns::Run(const std::string& caller, const std::function<void()>& hash) {
    std::unique_lock lock(mutex_);
    const Time asked = std::chrono::steady_clock::now();
    const Waiter self{caller, asking_[caller]++, asked_++};
    if (running_ >= atOnce_) {
        const auto rank = RankOf(self, asked);
        const auto ahead = std::ranges::count_if(
            waiting_, [&](const Waiter& each) { return RankOf(each, asked) < rank; });
        const double rounds = static_cast<double>(ahead) / static_cast<double>(atOnce_) + 1;
        if (rounds * typical_ > kLongestWait.count()) {
            Forget(caller);
            return false;
        }
    }
    const auto place = waiting_.insert(waiting_.end(), self);
    const bool turn = changed_.wait_until(lock, asked + kLongestWait, [&] {
        return running_ < atOnce_ && Next(std::chrono::steady_clock::now()) == place;
    });
    waiting_.erase(place);
    // The next in line may have a turn as well, or be the first now.
    changed_.notify_all();
    if (!turn) {
        Forget(caller);
        return false;
    }
    ++running_;
    lock.unlock();
    // Over when it returns or throws.
    const struct Ending {
        HashTurns& turns;
        const std::string& caller;
        Time began = std::chrono::steady_clock::now();
        ~Ending() {
            const std::lock_guard relock(turns.mutex_);
            turns.Over(caller, began, std::chrono::steady_clock::now());
        }
    } ending{*this, caller};
    hash();
    return true;
}

void HashTurns::Over(const std::string& caller, Time began, Time now) {
    const Seconds took = now - began;
    typical_ += (took.count() - typical_) / 8;
    --running_;
    Forget(caller);
    had_.Add(caller, took, now);
    changed_.notify_all();
}

void HashTurns::Forget(const std::string& caller) {
    if (--asking_[caller] == 0) asking_.erase(caller);
}

}  // namespace vandrell
