#pragma once

#include <algorithm>
#include <chrono>
#include <list>
#include <string>
#include <unordered_map>

namespace vandrell {

/// How often something may happen: `burst` times at once, and `perSecond` in the long run.
struct Rate {
    double perSecond;
    double burst;
};

/// Holds one party to a Rate (a token bucket).
class Allowance {
public:
    using Time = std::chrono::steady_clock::time_point;

    /// False, and nothing is spent, when the party is over its rate.
    bool Spend(const Rate& rate, Time now) {
        const double debt = Debt(rate, now);
        if (debt + 1 > rate.burst) return false;
        spent_ = debt + 1;
        spentAt_ = now;
        return true;
    }
    /// As good as new, and so not worth remembering.
    bool IsWhole(const Rate& rate, Time now) const { return Debt(rate, now) == 0; }

private:
    double Debt(const Rate& rate, Time now) const {
        const std::chrono::duration<double> rest = now - spentAt_;
        return std::max(0.0, spent_ - rest.count() * rate.perSecond);
    }

    double spent_ = 0;
    Time spentAt_;
};

/// The party that an address stands for: an IPv4 address as it is, and an IPv6 one by its /64,
/// since one subscriber is given a whole /64 to pick addresses from.
std::string CallerOf(const std::string& address);

/// An Allowance for each of up to `capacity` parties. When it is full, the party that has gone
/// longest without an attempt is forgotten: a crowd of strangers can wear out only its own
/// allowances, never lock out a newcomer.
class AllowanceTable {
public:
    using Time = Allowance::Time;

    AllowanceTable(Rate rate, std::size_t capacity) : rate_(rate), capacity_(capacity) {}

    struct Spent {
        /// False, and nothing was spent, when the party is over its rate.
        bool allowed;
        /// A party that was forgotten to make room, though it had attempts to wait for.
        std::string forgotten;
    };
    Spent Spend(const std::string& party, Time now);

private:
    struct Entry {
        Allowance allowance;
        /// Its place in byAttempt_.
        std::list<std::string>::iterator place;
    };

    Rate rate_;
    std::size_t capacity_;
    /// The parties, the one tried longest ago first.
    std::list<std::string> byAttempt_;
    std::unordered_map<std::string, Entry> entries_;
};

/// How much of something's time each party has had lately, fading by half every ten seconds. Those
/// who have had the least go first, so that however many parties keep it busy, one that comes
/// now and then waits only for what is running. Past 10,000 parties, those whose time has faded to
/// nothing are forgotten.
class TimeShares {
public:
    using Time = std::chrono::steady_clock::time_point;

    /// In seconds.
    double Of(const std::string& party, Time now) const;
    void Add(const std::string& party, std::chrono::duration<double> taken, Time now);

private:
    struct Share {
        double seconds;
        Time at;
    };
    std::unordered_map<std::string, Share> shares_;
};

}  // namespace vandrell
