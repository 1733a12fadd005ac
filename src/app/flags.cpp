/*
 * Binds command line options to a Launch and turns the outcome of parsing into an exit code.
 * AddLaunchFlags only registers options; their callbacks hold references to `launch`, so it must
 * outlive the CLI::App's parse. ParseFlags then runs them, and a value they reject surfaces there
 * as a parse error.
 */
#include "app/flags.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>

#include "platform/window/window.h"
#include "scenes/catalog.h"

namespace vandrell {
namespace {

constexpr int kBadUsage = 2;

}  // namespace

void AddLaunchFlags(CLI::App& flags, Launch& launch) {
    const auto setScene = [&launch](const std::string& name) {
        const SceneCatalog scenes = GameScenes();
        if (std::ranges::find(scenes, name, &Scene::name) == scenes.end()) {
            throw CLI::ValidationError("there is no scene \"" + name + "\"");
        }
        launch.scene = name;
    };
    // An optional without a value becomes a ValidationError, so `screenSize` is written only after
    // the text has parsed.
    const auto setSize = [&launch](const std::string& text) {
        const std::optional<IVec2> size = ParseSize(text);
        if (!size) throw CLI::ValidationError("--size takes WxH, from 320x200 to 8192x8192");
        launch.engine.screenSize = *size;
    };
    flags.add_option_function<std::string>("--scene", setScene, "Start in this scene")
        ->type_name("NAME");
    flags.add_option_function<std::string>("--size", setSize, "The screen's size in pixels")
        ->type_name("WxH");
    flags.add_option("--data-dir", launch.engine.dataFolder, "Keep progress in this folder")
        ->type_name("DIR");
    flags.add_option("--server", launch.engine.server, "Use this room and account server")
        ->check(
            [](const std::string& text) { return Endpoint::Parse(text) ? "" : "takes HOST:PORT"; })
        ->type_name("HOST:PORT");
    flags
        .add_option("--server-ca", launch.engine.serverAuthority,
                    "Trust this authority for that server's certificate")
        ->check(CLI::ExistingFile.description(""))
        ->type_name("PEM");
    flags.add_flag_callback(
        "--offline", [&launch] { launch.engine.online = false; }, "Play as with no network");
}

std::optional<int> ParseFlags(CLI::App& flags, int argc, char** argv) {
    try {
        flags.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::Success& request) {
        return flags.exit(request);
    } catch (const CLI::ParseError& mistake) {
        std::fprintf(stderr, "%s: %s\n", flags.get_name().c_str(), mistake.what());
        return kBadUsage;
    }
}

}  // namespace vandrell
