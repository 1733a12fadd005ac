/*
 * Starts the game: reads the flags, opens a window, builds the world and plays it until the main
 * loop returns. Flags are parsed before the window exists, so asking for help or mistyping an
 * option opens nothing. The window and the world are locals of Run, and an exception from either
 * reaches main, which prints it and returns 1.
 */
#include <CLI/CLI.hpp>
#include <cstdio>
#include <random>

#include "app/flags.h"
#include "platform/base/assets.h"
#include "platform/base/log.h"
#include "platform/ui/ui.h"
#include "platform/window/main_loop.h"
#include "platform/window/window.h"
#include "scenes/catalog.h"
#include "scenes/settings.h"

namespace vandrell {
namespace {

int Run(int argc, char** argv) {
    const std::string name(settings::kGameName);
    Launch launch;
    launch.engine.seed = std::random_device()();
    launch.engine.sound = SoundOutput::Device;
    bool fullscreen = false, verbose = false;

    CLI::App flags(name + ": an arcade police pursuit.", "vandrell");
    AddLaunchFlags(flags, launch);
    flags.add_flag("--fullscreen", fullscreen, "Fill the display");
    flags.add_flag("--verbose", verbose, "Also print debug lines");
    // The space and the version are joined as adjacent literals, so VANDRELL_VERSION must be a
    // string literal.
    flags.set_version_flag("--version", name + " " VANDRELL_VERSION);
    if (const auto exitCode = ParseFlags(flags, argc, argv)) return *exitCode;

    if (verbose) log::PrintFrom(log::Level::Debug);
    Window window(name, launch.engine.screenSize,
                  fullscreen ? WindowMode::Fullscreen : WindowMode::Windowed);
    // The icon is optional: when the file can't be read, startup goes on.
    if (const auto icon = ReadFile(AssetPath("sprites/Icon.svg"))) {
        window.SetIcon(RasterizeSvg(*icon, IVec2(128)));
    }
    // Empty here means that --data-dir was not given. If it is still empty after this, there is no
    // user folder either, and the player is told so below.
    if (launch.engine.dataFolder.empty()) {
        launch.engine.dataFolder = UserDataFolder(std::string(settings::kMakerName), name);
    }
    const auto world = MakeGame(launch.engine);
    if (launch.engine.dataFolder.empty()) {
        world->Use<Ui>().ShowNotice("There is no folder to save in: progress will not be kept.");
    }
    PrepareToStartIn(*world, launch.scene);
    PlayInWindow(*world, window, launch.scene);
    return 0;
}

}  // namespace
}  // namespace vandrell

int main(int argc, char** argv) {
    try {
        return vandrell::Run(argc, argv);
    } catch (const std::exception& trouble) {
        std::fprintf(stderr, "vandrell: %s\n", trouble.what());
        return 1;
    }
}
