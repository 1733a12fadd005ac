#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace vandrell {

/// Calls `done` until it is true. False after `seconds` by the wall clock; the default only has to
/// outlast a busy machine.
[[nodiscard]] inline bool Eventually(const std::function<bool()>& done, double seconds = 60) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class Stopwatch {
public:
    double Seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count();
    }

private:
    std::chrono::steady_clock::time_point began_ = std::chrono::steady_clock::now();
};

}  // namespace vandrell
