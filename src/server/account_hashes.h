#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>

#include "server/allowance.h"

namespace vandrell {

/// Password hashes, a few at once. A hash takes 64 MB and a whole core for about a tenth of a
/// second. Of those that wait, the caller who has lately had the least time of the hashes goes
/// first (TimeShares), a caller's second request waits behind every other caller's first, and of
/// callers alike the one with the fewest requests in waiting goes first.
class HashTurns {
public:
    using Time = std::chrono::steady_clock::time_point;

    explicit HashTurns(std::size_t atOnce) : atOnce_(std::max<std::size_t>(atOnce, 1)) {}

    /// Runs `hash` in the turn of `caller` (CallerOf an address). False, having run nothing, when
    /// the turn would come, or has not come, in the time that a caller waits.
    bool Run(const std::string& caller, const std::function<void()>& hash);

private:
    /// Under the lock, once a hash is over.
    void Over(const std::string& caller, Time began, Time now);
    /// Under the lock, once a hash of the caller's no longer waits or runs.
    void Forget(const std::string& caller);

    struct Waiter {
        std::string caller;
        int before;  ///< Of the caller's own, that were waiting or running when it asked.
        std::uint64_t order;
    };
    using Waiters = std::list<Waiter>;

    /// Under the lock: which goes first, by `before`, the time had, the caller's requests, then
    /// the order asked. The time had changes as hashes end, so it is weighed anew each time.
    auto RankOf(const Waiter& waiter, Time now) const;
    Waiters::const_iterator Next(Time now) const;

    const std::size_t atOnce_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t running_ = 0;
    std::uint64_t asked_ = 0;
    Waiters waiting_;
    /// Hashes that wait or run, of each caller that has any.
    std::map<std::string, int> asking_;
    TimeShares had_;
    /// How long a hash has lately taken, in seconds.
    double typical_ = 0.15;
};

}  // namespace vandrell
