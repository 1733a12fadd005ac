#pragma once

#include <chrono>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/online_rules.h"

namespace vandrell {

/// One match of the chase, between the host of a room and the guest who sat down in it, from the
/// moment it is given until its race is well under way. It reads no clock: each call brings the
/// time. Whoever falls behind its step, or walks out before the race is under way, is its no-show.
class Match {
public:
    using Time = std::chrono::steady_clock::time_point;
    enum class Side { kHost, kGuest };
    enum class Stage {
        /// Each side makes its start call.
        kCalling,
        /// The guest loads the race and streams its car. Its call is held until it races.
        kGuestRaces,
        /// The guest's call has reached the host, which loads the race and streams its car.
        kHostRaces,
        /// Both cars stream, and the match stays accountable until they have done so for a while.
        kRacing,
        /// Nobody is judged any more.
        kUnderWay,
    };
    struct Verdict {
        enum class Kind {
            /// It goes on.
            kPending,
            /// Its race is under way.
            kUnderWay,
            /// `side` fell behind its step while the other did its part.
            kNoShow,
            /// Both fell behind, and neither is to blame for the other.
            kBothBehind,
        };
        Kind kind = Kind::kPending;
        Side side = Side::kHost;

        friend bool operator==(const Verdict&, const Verdict&) = default;
    };

    /// `hostHeard` is when the host last said anything; the guest has just sat down.
    Match(const MatchDeadlines& deadlines, Time given, Time hostHeard);

    Time Given() const { return given_; }
    Stage CurrentStage() const;
    /// Anything at all came from that side.
    void Heard(Side side, Time now);
    /// A start call of that side. True when it is to be held: the guest's start reaches the host
    /// only once the guest races, however often it calls.
    bool Called(Side side, Time now);
    /// A state of that side's own objects. True when it has just begun to race, and so what the
    /// guest's calls that were held may go on.
    bool Streamed(Side side, Time now);
    bool HasCalled(Side side) const { return Of(side).called.has_value(); }
    Verdict Judge(Time now) const;
    /// That side leaves, or is cut off: it walks out, unless the other had fallen behind first.
    /// Nobody does once the race is under way, or when both had fallen behind.
    std::optional<Side> WhoWalkedOut(Side leaving, Time now) const;

private:
    struct Player {
        Time heard;
        std::optional<Time> called;
        /// Since its states have come without a gap of `carStopped`.
        std::optional<Time> streamingSince;
        std::optional<Time> lastState;
        std::optional<Time> racingSince;
    };
    Player& Of(Side side) { return side == Side::kHost ? host_ : guest_; }
    const Player& Of(Side side) const { return side == Side::kHost ? host_ : guest_; }
    bool IsSilent(Side side, Time now) const;
    bool HasStopped(Side side, Time now) const;

    const MatchDeadlines& deadlines_;
    Time given_;
    Player host_, guest_;
    std::optional<Time> guestCallPassed_;
};

/// The matches that each address was given with strangers in the last window, as they were given.
/// One that the other player let fall through is taken off again.
class MatchTally {
public:
    using Time = Match::Time;
    using Origin = std::uint32_t;

    explicit MatchTally(std::chrono::seconds window) : window_(window) {}

    void Give(Origin origin, Time given) { given_[origin].push_back(given); }
    /// Takes off the match given at that time.
    void Refund(Origin origin, Time given);
    std::size_t Count(Origin origin, Time now) const;
    /// Forgets the matches that have aged out of the window, and the addresses left with none.
    void Prune(Time now);

private:
    bool IsRecent(Time given, Time now) const { return now - given <= window_; }

    std::chrono::seconds window_;
    /// Oldest first. Each address holds a few.
    std::unordered_map<Origin, std::vector<Time>> given_;
};

}  // namespace vandrell
