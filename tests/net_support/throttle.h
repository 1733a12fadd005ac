#pragma once

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <thread>

namespace vandrell {

/// Holds a process to a share of one core, as a slow machine would: it runs for that share of
/// every tenth of a second and is stopped for the rest. Let it go before the process ends, as its
/// number may be given to another.
class Throttle {
public:
    Throttle(pid_t process, double share)
        : thread_([=](const std::stop_token& stop) {
              constexpr std::chrono::microseconds kPeriod{100'000};
              const auto running =
                  std::chrono::duration_cast<std::chrono::microseconds>(kPeriod * share);
              while (!stop.stop_requested()) {
                  kill(process, SIGCONT);
                  std::this_thread::sleep_for(running);
                  kill(process, SIGSTOP);
                  std::this_thread::sleep_for(kPeriod - running);
              }
              kill(process, SIGCONT);
          }) {}

private:
    std::jthread thread_;
};

}  // namespace vandrell
