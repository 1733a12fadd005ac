/*
 * Hands each log line to the recorders alive at that moment or, when there are none, prints it to
 * standard error if its level is high enough. One mutex guards the recorder list, the recorders'
 * lines and the printing threshold, so recorders can come and go while other threads write.
 */
#include "platform/base/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <array>
#include <mutex>
#include <utility>

namespace vandrell::log {
namespace {

std::mutex mutex;
std::vector<Recorder*> recorders;
Level leastPrinted = Level::Info;

spdlog::logger MakeConsole() {
    // The sink does no locking of its own; Write() calls it with the mutex held.
    spdlog::logger console("vandrell", std::make_shared<spdlog::sinks::stderr_sink_st>());
    console.set_pattern("%T %l: %v");
    // An spdlog logger starts at info and would drop the debug lines that PrintFrom(Level::Debug)
    // lets through.
    console.set_level(spdlog::level::debug);
    return console;
}

}  // namespace

std::string_view Name(Level level) {
    // Indexed by the enum's value, so the order must match Level, as in Write().
    constexpr std::array kNames{"debug", "info", "warning", "error"};
    return kNames[static_cast<int>(level)];
}

void PrintFrom(Level level) {
    const std::scoped_lock lock(mutex);
    leastPrinted = level;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): callers pass a temporary.
void Write(Level level, std::string text) {
    constexpr std::array kLevels{spdlog::level::debug, spdlog::level::info, spdlog::level::warn,
                                 spdlog::level::err};
    const std::scoped_lock lock(mutex);
    for (Recorder* recorder : recorders) recorder->lines_.push_back({level, text});
    if (!recorders.empty() || level < leastPrinted) return;
    static spdlog::logger console = MakeConsole();
    console.log(kLevels[static_cast<int>(level)], text);
}

Recorder::Recorder() {
    const std::scoped_lock lock(mutex);
    recorders.push_back(this);
}

Recorder::~Recorder() {
    const std::scoped_lock lock(mutex);
    std::erase(recorders, this);
}

std::vector<Line> Recorder::Take() {
    const std::scoped_lock lock(mutex);
    return std::exchange(lines_, {});
}

}  // namespace vandrell::log
