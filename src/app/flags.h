#pragma once

#include <optional>
#include <string>

#include "core/screens.h"
#include "platform/engine/engine.h"
#include "scenes/settings.h"
#include "server/server.h"

namespace CLI {
class App;
}

// The part of the command line that the game and the playtest tool share.
namespace vandrell {

/// Where and how the game starts.
struct Launch {
    std::string scene{screen::Introduction};
    EngineOptions engine{.server = std::string(settings::kDefaultServer), .hostServer = HostServer};
};

/// Adds the flags that fill in `launch`.
void AddLaunchFlags(CLI::App& flags, Launch& launch);
/// An exit code when the program should not go on: help was asked for, or one line on standard
/// error has said what is wrong.
std::optional<int> ParseFlags(CLI::App& flags, int argc, char** argv);

}  // namespace vandrell
