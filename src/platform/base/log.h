#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>
#include <vector>

/// The process's log. Safe to write from any thread.
namespace vandrell::log {

enum class Level { Debug, Info, Warning, Error };

struct Line {
    Level level;
    std::string text;
};

std::string_view Name(Level level);
/// The least level that is printed to standard error; Info to begin with.
void PrintFrom(Level level);
void Write(Level level, std::string text);

/// While one of these lives it collects every line, of any level, and nothing is printed.
class Recorder {
public:
    Recorder();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    /// The lines since the last call.
    std::vector<Line> Take();

private:
    friend void Write(Level level, std::string text);
    std::vector<Line> lines_;
};

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace vandrell::log
