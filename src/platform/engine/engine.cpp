/*
 * Assembles a World from the platform's services and the caller's options. Device is created and
 * filled in first, because Input and ScreenCapture are constructed from it. Many of the others
 * receive the World itself, through which a service can find another at run time, as SaveWarnings
 * does with Prefs and Ui. No scene is opened here; the caller gets the World and owns it.
 */
#include "platform/engine/engine.h"

#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/net/accounts.h"
#include "platform/net/network.h"
#include "platform/outside/device.h"
#include "platform/outside/game_services.h"
#include "platform/outside/opener.h"
#include "platform/outside/sharing.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/render/particles.h"
#include "platform/ui/overlay.h"
#include "platform/ui/ui.h"

namespace vandrell {
namespace {

/// Puts trouble with the save file on the screen.
class SaveWarnings final : public Service {
public:
    explicit SaveWarnings(World& world) : world_(world) {}

    // Polled at the end of each frame, so a problem found at any point during play still reaches
    // the screen. Without a notice nothing is shown.
    void EndFrame() override {
        if (auto notice = world_.Use<Prefs>().TakeNotice()) world_.Use<Ui>().ShowNotice(*notice);
    }

private:
    // Only the reference is kept. Prefs and Ui are looked up on use, so they have to be in the
    // World by the first EndFrame(), not when this is constructed.
    World& world_;
};

}  // namespace

std::unique_ptr<World> MakeWorld(SceneCatalog scenes, const EngineOptions& options) {
    auto world = std::make_unique<World>(std::move(scenes), options.seed);

    Device& device = world->AddService(std::make_unique<Device>());
    // Set before any service that takes the Device is constructed, so none of them can see it
    // without these options.
    device.screenSize = options.screenSize;
    device.online = options.online;
    device.dataFolder = options.dataFolder;

    world->AddService(std::make_unique<Input>(device));
    world->AddService(std::make_unique<Ui>(*world));
    world->AddService(std::make_unique<Canvas>(*world));
    world->AddService(std::make_unique<GameServices>());
    // Network and Accounts share this one finder, and with it one set of server settings.
    const auto server =
        std::make_shared<ServerFinder>(ServerSettings{.address = options.server,
                                                      .authority = options.serverAuthority,
                                                      .dataFolder = options.dataFolder,
                                                      .host = options.hostServer,
                                                      .localPort = options.localServerPort});
    world->AddService(std::make_unique<Network>(*world, server));
    world->AddService(std::make_unique<Accounts>(*world, server));
    world->AddService(std::make_unique<Opener>());
    world->AddService(std::make_unique<SocialPosts>());
    world->AddService(std::make_unique<ScreenCapture>(device));
    world->AddService(std::make_unique<Physics>(*world));
    world->AddService(std::make_unique<AnimationClock>(*world));
    world->AddService(std::make_unique<ParticleMotion>(*world));
    world->AddService(std::make_unique<Mixer>(*world, options.sound));
    world->AddService(std::make_unique<Prefs>(options.dataFolder));
    world->AddService(std::make_unique<SaveWarnings>(*world));
    return world;
}

}  // namespace vandrell
