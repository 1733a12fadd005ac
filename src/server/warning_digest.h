#pragma once

#include <chrono>
#include <map>
#include <string>

namespace vandrell {

/// Keeps a stream of warnings of one kind from filling the disk: the first is logged as it stands,
/// and those that follow within a second become one line that counts them.
class WarningDigest {
public:
    using Time = std::chrono::steady_clock::time_point;

    void Warn(const std::string& kind, std::string line, Time now);
    /// Logs what has been held back for long enough, or all of it when the server stops. Call it a
    /// few times a second.
    void Flush(Time now, bool stopping = false);

private:
    struct Kind {
        Time logged;
        long heldBack = 0;
        std::string last;
    };
    std::map<std::string, Kind> kinds_;
};

}  // namespace vandrell
