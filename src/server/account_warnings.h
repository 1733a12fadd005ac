#pragma once

#include <mutex>

#include "server/warning_digest.h"

namespace vandrell {

/// What the accounts' threads have to warn of, through one digest, so that an operator sees an
/// attack and a crowd of attackers still writes only a few lines a second.
class AccountWarnings {
public:
    void Warn(const std::string& kind, std::string line) {
        const std::lock_guard lock(mutex_);
        digest_.Warn(kind, std::move(line), std::chrono::steady_clock::now());
    }
    /// A few times a second, and once more when the server stops.
    void Flush(bool stopping = false) {
        const std::lock_guard lock(mutex_);
        digest_.Flush(std::chrono::steady_clock::now(), stopping);
    }

private:
    std::mutex mutex_;
    WarningDigest digest_;
};

}  // namespace vandrell
