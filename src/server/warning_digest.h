#pragma once

#include <chrono>
#include <map>
#include <string>

namespace vandrell {

/// Keeps a stream of warnings from filling the disk, however many kinds it holds: a warning is
/// logged as it stands when the log has been quiet, and those that follow become one line that
/// counts them, kind by kind. Each such line waits twice as long as the last, up to a minute, and
/// the pace starts again only after a minute with no warning at all, so an attack that comes in
/// waves slows the log down as much as one that never stops. Once they stop for a quarter of the
/// wait, and a second at least, the rest is told.
class WarningDigest {
public:
    using Time = std::chrono::steady_clock::time_point;

    void Warn(const std::string& kind, std::string line, Time now);
    /// Logs what has been held back for long enough, or all of it when the server stops. Call it a
    /// few times a second.
    void Flush(Time now, bool stopping = false);

private:
    struct Kind {
        long heldBack = 0;
        std::string last;
    };
    std::map<std::string, Kind> heldBack_;
    /// When the last line was logged, and how long until the next may be.
    Time logged_{};
    Time lastWarned_{};
    std::chrono::steady_clock::duration gap_{};
    bool anyWarned_ = false;
};

}  // namespace vandrell
