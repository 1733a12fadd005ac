#include "server/warning_digest.h"

#include "platform/base/log.h"

namespace vandrell {
namespace {

constexpr std::chrono::seconds kLeastGap{1};

}  // namespace

void WarningDigest::Warn(const std::string& kind, std::string line, Time now) {
    const auto [place, isNew] = kinds_.try_emplace(kind);
    Kind& each = place->second;
    if (isNew || (each.heldBack == 0 && now - each.logged >= kLeastGap)) {
        log::Warning("{}", line);
        each.logged = now;
    } else {
        ++each.heldBack;
        each.last = std::move(line);
    }
}

void WarningDigest::Flush(Time now, bool stopping) {
    for (auto entry = kinds_.begin(); entry != kinds_.end();) {
        Kind& each = entry->second;
        if (!stopping && now - each.logged < kLeastGap) {
            ++entry;
        } else if (each.heldBack == 0) {
            entry = kinds_.erase(entry);
        } else {
            log::Warning("{} (the last of {} like it in {:.1f} s)", each.last, each.heldBack,
                         std::chrono::duration<double>(now - each.logged).count());
            each = {.logged = now};
            ++entry;
        }
    }
}

}  // namespace vandrell
