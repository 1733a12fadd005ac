#pragma once

#include <algorithm>
#include <chrono>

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

}  // namespace vandrell
