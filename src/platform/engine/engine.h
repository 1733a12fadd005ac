#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/mixer.h"
#include "platform/net/server_finder.h"
#include "platform/scene/world.h"

namespace vandrell {

/// How the launcher, a tool or a test wants the platform set up.
struct EngineOptions {
    std::uint64_t seed = 1;
    /// Empty keeps stored values in memory only.
    std::string dataFolder;
    IVec2 screenSize{1280, 720};
    bool online = true;
    /// HOST:PORT of the room and account server; empty for one on this machine.
    std::string server;
    /// A PEM file with the authority that signed that server's certificate; empty for the system's.
    std::string serverAuthority;
    /// How to run the server inside the game when none is named and none runs on this machine.
    ServerHost hostServer;
    std::uint16_t localServerPort = kDefaultServerPort;
    SoundOutput sound = SoundOutput::None;
};

/// A world with all the platform's services, and no scene open yet.
std::unique_ptr<World> MakeWorld(SceneCatalog scenes, const EngineOptions& options);

}  // namespace vandrell
