/*
 * Spreads bursts of warnings out over time. Warn either logs a line at once or adds it to the
 * tally of its kind, and Flush later turns the whole tally into a single line. Both measure from
 * the last logged line, whichever of them wrote it.
 */
#include "server/warning_digest.h"

#include <algorithm>
#include <vector>

#include "platform/base/log.h"

namespace vandrell {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::steady_clock::duration kLeastGap = 1s, kLongestGap = 60s;
/// Kinds named in a summary beyond the one whose line it gives; the rest are only counted.
constexpr std::size_t kKindsNamed = 4;

}  // namespace

void WarningDigest::Warn(const std::string& kind, std::string line, Time now) {
    if (!anyWarned_ || now - lastWarned_ >= kLongestGap) gap_ = kLeastGap;
    const bool quiet = !anyWarned_ || now - logged_ >= gap_;
    lastWarned_ = now;
    anyWarned_ = true;
    // A new line waits while older ones are held back, even once the gap has passed, so it cannot
    // overtake them.
    if (heldBack_.empty() && quiet) {
        log::Warning("{}", line);
        logged_ = now;
        return;
    }
    Kind& each = heldBack_[kind];
    ++each.heldBack;
    each.last = std::move(line);
}

void WarningDigest::Flush(Time now, bool stopping) {
    // With a gap of 32 s, 8 s without a warning is enough; with 2 s, the floor of 1 s applies.
    const bool stopped = now - lastWarned_ >= std::max(kLeastGap, gap_ / 4);
    if (heldBack_.empty() || (!stopping && !stopped && now - logged_ < gap_)) return;
    // The line of the kind that came most often, and a count of the others.
    std::vector<std::pair<long, const std::string*>> kinds;
    long others = 0;
    // These point at the map's own keys, so the map must stay unchanged until the line is logged.
    for (const auto& [kind, each] : heldBack_) kinds.emplace_back(each.heldBack, &kind);
    std::ranges::sort(kinds, std::greater{});
    const Kind& top = heldBack_.at(*kinds.front().second);
    std::string rest;
    for (std::size_t i = 1; i < kinds.size(); ++i) {
        others += kinds[i].first;
        if (i <= kKindsNamed)
            rest += fmt::format("{}{} for {}", i > 1 ? ", " : "", kinds[i].first, *kinds[i].second);
    }
    if (kinds.size() > kKindsNamed + 1) rest += ", ...";
    const double seconds = std::chrono::duration<double>(now - logged_).count();
    if (kinds.size() == 1) {
        log::Warning("{} (the last of {} like it in {:.1f} s)", top.last, top.heldBack, seconds);
    } else {
        log::Warning("{} (the last of {} like it in {:.1f} s; and {} of {} other kinds: {})",
                     top.last, top.heldBack, seconds, others, kinds.size() - 1, rest);
    }
    heldBack_.clear();
    logged_ = now;
    // Only a summary widens the gap: 1, 2, 4 and so on to 32, then 60 s.
    gap_ = std::min(gap_ * 2, kLongestGap);
}

}  // namespace vandrell
