/*
 * Judges a match from recorded times alone: calls and states that arrive are noted per side, and
 * the stage and the verdict are worked out afresh from them whenever asked. Time moves a verdict
 * on without any event, so Judge has to be asked again as time passes. The guest's first passed
 * call links the two sides, as the host's time to race runs from it. The tally separately keeps
 * the times of given matches per address.
 */
#include "server/match.h"

#include <algorithm>

namespace vandrell {

// The deadlines are kept by reference and must outlive the match. The guest's silence counts from
// the giving, the host's from when it was last heard.
Match::Match(const MatchDeadlines& deadlines, Time given, Time hostHeard)
    : deadlines_(deadlines), given_(given), host_{.heard = hostHeard}, guest_{.heard = given} {}

// The order of the checks makes the dereferences valid: racingSince is only set once lastState is.
// With underWay at 10 s, sides racing since 3 and 5 and last states at 14 and 20, the shared
// stretch is 14 - 5 = 9 s, so the match is still racing.
Match::Stage Match::CurrentStage() const {
    if (!host_.called || !guest_.called) return Stage::kCalling;
    if (!guest_.racingSince) return Stage::kGuestRaces;
    if (!host_.racingSince) return Stage::kHostRaces;
    // By the states that have come, so that a car which stopped short of it never gets there.
    const Time together = std::max(*host_.racingSince, *guest_.racingSince);
    const Time streamed = std::min(*host_.lastState, *guest_.lastState);
    return streamed - together < deadlines_.underWay ? Stage::kRacing : Stage::kUnderWay;
}

void Match::Heard(Side side, Time now) {
    Of(side).heard = now;
}

bool Match::Called(Side side, Time now) {
    Player& player = Of(side);
    // Only the first call counts, so repeating it cannot push back a deadline.
    if (!player.called) player.called = now;
    if (side == Side::kHost) return false;
    if (!player.racingSince) return true;
    if (!guestCallPassed_) guestCallPassed_ = now;
    return false;
}

bool Match::Streamed(Side side, Time now) {
    Player& player = Of(side);
    // A gap longer than carStopped starts the run over, but racingSince, once set, stays.
    if (!player.lastState || now - *player.lastState > deadlines_.carStopped) {
        player.streamingSince = now;
    }
    player.lastState = now;
    if (player.racingSince || now - *player.streamingSince < deadlines_.streamingToRace) {
        return false;
    }
    player.racingSince = now;
    // A guest that races before it has called has nothing held; Called then notes the passing time
    // at its first call.
    if (side == Side::kHost || !player.called) return false;
    guestCallPassed_ = now;
    return true;
}

bool Match::IsSilent(Side side, Time now) const {
    const auto allowed = side == Side::kHost ? deadlines_.hostSilence : deadlines_.guestSilence;
    return now - Of(side).heard > allowed;
}

bool Match::HasStopped(Side side, Time now) const {
    const std::optional<Time>& last = Of(side).lastState;
    // A side that has sent no state yet has not stopped; the deadlines to race deal with it.
    return last && now - *last > deadlines_.carStopped;
}

Match::Verdict Match::Judge(Time now) const {
    using enum Verdict::Kind;
    const auto noShow = [](Side side) { return Verdict{kNoShow, side}; };
    switch (CurrentStage()) {
        case Stage::kCalling: {
            const bool late = now > given_ + deadlines_.toStart;
            // While neither has called, silence alone blames nobody; only the common deadline ends
            // the match.
            if (!host_.called && !guest_.called) return late ? Verdict{kBothBehind} : Verdict{};
            const Side behind = host_.called ? Side::kGuest : Side::kHost;
            if (late || IsSilent(behind, now)) return noShow(behind);
            return {};
        }
        case Stage::kGuestRaces:
            // The guest's time runs from the later of the two calls.
            if (now > std::max(*host_.called, *guest_.called) + deadlines_.guestToRace) {
                return noShow(Side::kGuest);
            }
            return {};
        case Stage::kHostRaces: {
            // Checked before the host's deadline, so that the host is not blamed once the guest's
            // car has stopped.
            if (HasStopped(Side::kGuest, now)) return noShow(Side::kGuest);
            // The host can be held to its time only once both calls are in: if it called at 5 and
            // the guest's call passed at 20, a hostToRace of 30 s runs out after 50.
            const Time reached = guestCallPassed_.value_or(*guest_.racingSince);
            if (now > std::max(*host_.called, reached) + deadlines_.hostToRace) {
                return noShow(Side::kHost);
            }
            return {};
        }
        case Stage::kRacing: {
            const bool host = HasStopped(Side::kHost, now), guest = HasStopped(Side::kGuest, now);
            if (host && guest) return {kBothBehind};
            if (host || guest) return noShow(host ? Side::kHost : Side::kGuest);
            return {};
        }
        case Stage::kUnderWay: return {kUnderWay};
    }
    return {};
}

// Judged as of the moment of leaving, so a side that leaves after the other fell behind is not the
// one named.
std::optional<Match::Side> Match::WhoWalkedOut(Side leaving, Time now) const {
    const Verdict verdict = Judge(now);
    switch (verdict.kind) {
        case Verdict::Kind::kPending: return leaving;
        case Verdict::Kind::kNoShow: return verdict.side;
        default: return std::nullopt;
    }
}

// Takes off one entry of exactly that time, and does nothing when there is none.
void MatchTally::Refund(Origin origin, Time given) {
    const auto matches = given_.find(origin);
    if (matches == given_.end()) return;
    const auto match = std::ranges::find(matches->second, given);
    if (match != matches->second.end()) matches->second.erase(match);
}

// Checks the age itself, so the count is right however long ago Prune last ran.
std::size_t MatchTally::Count(Origin origin, Time now) const {
    const auto matches = given_.find(origin);
    if (matches == given_.end()) return 0;
    return std::ranges::count_if(matches->second, [&](Time given) { return IsRecent(given, now); });
}

void MatchTally::Prune(Time now) {
    for (auto matches = given_.begin(); matches != given_.end();) {
        std::erase_if(matches->second, [&](Time given) { return !IsRecent(given, now); });
        // Erasing returns the next entry, which keeps the loop valid.
        matches = matches->second.empty() ? given_.erase(matches) : std::next(matches);
    }
}

}  // namespace vandrell
