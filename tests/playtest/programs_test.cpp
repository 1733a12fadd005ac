// The game and the tool as whole programs.
#include <alc.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>

#include "net_support/process.h"
#include "platform/base/assets.h"

namespace vandrell {
namespace {

using testing::HasSubstr;

std::vector<std::string> Play(const std::string& seed) {
    Process playtest("playtest", {"--scene", "Scene01", "--seed", seed, "--set", "FirstTime=1"});
    std::vector<std::string> answers;
    for (const char* line : {"step 400", "tap 100 100", "step 200", "key right", "step 300",
                             "objects", "messages", "ui", "prefs", "log"}) {
        playtest.WriteLine(line);
        answers.push_back(playtest.ReadLine());
        EXPECT_THAT(answers.back(), testing::StartsWith(R"({"ok":true,"scene":"Scene01")"));
    }
    return answers;
}

TEST(Programs, OneSeedAndOneScriptGiveOneRun) {
    const std::vector<std::string> first = Play("7");
    EXPECT_TRUE(Play("7") == first);
    EXPECT_FALSE(Play("8") == first);
}

TEST(Programs, ALaunchThatCannotWorkEndsWithOneLine) {
    const struct {
        const char* command;
        const char* complaint;
    } cases[]{{"vandrell --fly", "--fly"},       {"vandrell --scene Atlantis", "Atlantis"},
              {"vandrell --size 12", "--size"},  {"vandrell --server host:port", "--server"},
              {"vandrell", "no usable display"}, {"playtest --set MyCash=lots", "KEY=INT"}};
    const TempFolder folder;
    const std::string output = folder.Path() + "/output";
    for (const auto& each : cases) {
        const int status = std::system(
            fmt::format(
                "SDL_VIDEODRIVER=x11 DISPLAY= '{}'/{} --data-dir '{}' >'{}' 2>&1 </dev/null",
                VANDRELL_PROGRAM_FOLDER, each.command, folder.Path(), output)
                .c_str());
        const std::string said = ReadFile(output).value();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << each.command;
        EXPECT_THAT(said, HasSubstr(each.complaint));
        EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
    }
}

/// Whether the sound library finds a device to play on, asked as the game asks it.
bool HasSoundDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device) alcCloseDevice(device);
    return device != nullptr;
}

TEST(Programs, WithoutASoundCardTheGameAloneSaysSoInOneLine) {
    if (HasSoundDevice()) GTEST_SKIP() << "This machine has a sound device.";
    const TempFolder folder;
    const std::string output = folder.Path() + "/output";
    std::system(
        fmt::format("env -u ALSOFT_LOGLEVEL SDL_VIDEODRIVER=offscreen timeout 3 '{}'/vandrell "
                    "--offline --data-dir '{}' 2>'{}' >/dev/null </dev/null",
                    VANDRELL_PROGRAM_FOLDER, folder.Path(), output)
            .c_str());
    const std::string said = ReadFile(output).value();
    EXPECT_THAT(said, HasSubstr("No sound device; playing silently"));
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
}

}  // namespace
}  // namespace vandrell
