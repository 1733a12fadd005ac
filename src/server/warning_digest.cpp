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
    if (heldBack_.empty() && (!anyLogged_ || now - logged_ >= gap_)) {
        log::Warning("{}", line);
        // A warning after a quiet spell starts the pace again.
        gap_ = !anyLogged_ || now - logged_ >= 2 * gap_ ? kLeastGap : gap_;
        logged_ = now;
        anyLogged_ = true;
        return;
    }
    Kind& each = heldBack_[kind];
    lastHeldBack_ = now;
    ++each.heldBack;
    each.last = std::move(line);
}

void WarningDigest::Flush(Time now, bool stopping) {
    // Once they stop coming, what is left is told within a second.
    const bool over = now - lastHeldBack_ >= kLeastGap;
    if (heldBack_.empty() || (!stopping && !over && now - logged_ < gap_)) return;
    // The line of the kind that came most often, and a count of the others.
    std::vector<std::pair<long, const std::string*>> kinds;
    long others = 0;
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
    gap_ = std::min(gap_ * 2, kLongestGap);
}

}  // namespace vandrell
