#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/allowance.h"

namespace vandrell {

/// Password hashes, a few at once, each on a thread of its own. A hash takes 64 MB and a whole core
/// for about a tenth of a second. Of those that wait, a caller's second request waits behind every
/// other caller's first, then the caller who has lately had the least time of the hashes goes first
/// (TimeShares), and of callers alike the one with the fewest requests in waiting. A caller is
/// charged a hash's time only when another request waited for the hashes as it began or ended, and
/// the time that a hash takes for each request that is turned away for want of time.
class HashTurns {
public:
    using Time = std::chrono::steady_clock::time_point;

    /// Starts `atOnce` threads for the hashes.
    explicit HashTurns(std::size_t atOnce);
    /// Lets the hashes that run finish, and refuses those that wait.
    ~HashTurns();
    HashTurns(const HashTurns&) = delete;
    HashTurns& operator=(const HashTurns&) = delete;

    /// Runs `hash` in the turn of `caller` (CallerOf an address), on a thread of the hashes. Runs
    /// `refused` instead when the turn would come, or has not come, in the time that a caller
    /// waits: at once on this thread when it is plain that it would not. `hash` must not throw.
    void Ask(const std::string& caller, std::function<void()> hash, std::function<void()> refused);

private:
    struct Waiter {
        std::string caller;
        int before;  ///< Of the caller's own, that were waiting or running when it asked.
        std::uint64_t order;
        Time asked;
        std::function<void()> hash;
        std::function<void()> refused;
    };
    using Waiters = std::list<Waiter>;

    /// Works out hashes until the turns are destroyed.
    void Work();
    /// Under the lock, once a hash of the caller's no longer waits or runs.
    void Forget(const std::string& caller);
    /// Under the lock: the caller's request is refused, which counts as a hash had.
    void TurnAway(const std::string& caller, Time now);
    /// Under the lock: which goes first, by `before`, the time had, the caller's requests, then
    /// the order asked. The time had changes as hashes end, so it is weighed anew each time.
    auto RankOf(const Waiter& waiter, Time now) const;
    Waiters::iterator Next(Time now);

    const std::size_t atOnce_;
    std::mutex mutex_;
    std::condition_variable asked_;
    bool stopping_ = false;
    std::size_t running_ = 0;
    std::uint64_t count_ = 0;
    Waiters waiting_;
    /// Hashes that wait or run, of each caller that has any.
    std::map<std::string, int> asking_;
    TimeShares had_;
    /// How long a hash has lately taken, in seconds.
    double typical_ = 0.15;
    std::vector<std::jthread> workers_;
};

}  // namespace vandrell
