// Runs the real game with no display or sound card, by commands on standard input.
#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <map>

#include "app/flags.h"
#include "platform/base/temp_folder.h"
#include "platform/prefs/prefs.h"
#include "playtest/campaign.h"
#include "playtest/commands.h"
#include "scenes/catalog.h"

namespace vandrell::playtest {
namespace {

// What the command line decides. The values in stored go into Prefs before a scene opens.
struct Options {
    Launch launch;
    std::map<std::string, int> stored;
    bool realTime = false;
    bool list = false;
    bool campaign = false;
};

// Splits at the first "=", so the key cannot be empty or contain one. A key given twice keeps its
// last value.
void AddStoredValue(Options& options, const std::string& pair) {
    const std::size_t equals = pair.find('=');
    const char* last = pair.data() + pair.size();
    if (equals != 0 && equals != pair.npos) {
        int& value = options.stored[pair.substr(0, equals)];
        const auto [end, error] = std::from_chars(pair.data() + equals + 1, last, value);
        // Anything left after the number, an overflow or a missing number falls through to the
        // error below.
        if (error == std::errc() && end == last) return;
    }
    throw CLI::ValidationError("--set takes KEY=INT, not \"" + pair + "\"");
}

void AddFlags(CLI::App& flags, Options& options) {
    AddLaunchFlags(flags, options.launch);
    flags.add_option("--seed", options.launch.engine.seed, "Decides all chance")->type_name("N");
    flags
        .add_option_function<std::vector<std::string>>(
            "--set",
            [&options](const std::vector<std::string>& pairs) {
                for (const std::string& pair : pairs) AddStoredValue(options, pair);
            },
            "Store a value before the first scene loads")
        ->type_name("KEY=INT");
    flags.add_flag("--realtime", options.realTime, "Hold frames to 60 a second");
    flags.add_flag("--list", options.list, "Print every scene's name");
    flags.add_flag("--campaign", options.campaign, "Play every offline level, menus included")
        ->excludes("--scene");
    // Built from the command table, so the help lists exactly what the loop in Run accepts.
    flags.footer("Commands, one a line, each answered by a line of JSON:\n" + CommandHelp());
}

// Reads flags, builds the game, then either plays the campaign or answers commands until the input
// ends.
int Run(int argc, char** argv) {
    Options options;
    CLI::App flags("Plays the game from a script.", "playtest");
    AddFlags(flags, options);
    if (const auto exitCode = ParseFlags(flags, argc, argv)) return *exitCode;
    // Answered before a session exists, so listing needs no game.
    if (options.list) {
        for (const Scene& scene : GameScenes()) std::cout << scene.name << '\n';
        return 0;
    }

    EngineOptions& engine = options.launch.engine;
    // Declared before the session and so destroyed after it; the folder stays for as long as the
    // game may use it.
    std::optional<TempFolder> scratch;
    // Only when no folder was named, so a plain run does not touch the data of an installed game.
    if (engine.dataFolder.empty()) engine.dataFolder = scratch.emplace().Path();
    engine.sound = SoundOutput::Memory;

    Session session(MakeGame(engine));
    session.SetRealTime(options.realTime);
    World& world = session.TheWorld();
    // Before either way of opening a scene, because scenes may read these values as they load.
    for (const auto& [key, value] : options.stored) world.Use<Prefs>().SetInt(key, value);
    // Campaign opens its own first scene and needs a session without one, so it branches off here.
    // The exit code is 0 only if every level was won without a fault.
    if (options.campaign) return Campaign(session).PlayAll(std::cout) ? 0 : 1;
    PrepareToStartIn(world, options.launch.scene);
    world.OpenScene(options.launch.scene);

    for (std::string line; std::getline(std::cin, line);) {
        // A blank line gets no answer at all, not even an error.
        if (line.find_first_not_of(" \t\r") == line.npos) continue;
        // The flush of endl matters: a script that waits for each answer before it sends the next
        // line would otherwise hang.
        std::cout << RunCommand(session, line) << std::endl;
    }
    return 0;
}

}  // namespace
}  // namespace vandrell::playtest

// Turns a failure outside the command loop, such as a Refusal from the campaign, into a message on
// standard error and exit code 1, which keeps standard output for answers.
int main(int argc, char** argv) {
    try {
        return vandrell::playtest::Run(argc, argv);
    } catch (const std::exception& trouble) {
        std::cerr << "playtest: " << trouble.what() << '\n';
        return 1;
    }
}
