/*
 * Runs text commands against a live session and checks the JSON answers, as well as the sound and
 * picture files some commands write. Ask sends one line and parses the reply, so a reply that is
 * not valid JSON fails the test too. The session keeps its state between calls: frames, the input
 * being typed into and the collected messages carry over from one command to the next.
 */
#include "playtest/commands.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/audio/audio_source.h"
#include "platform/base/temp_folder.h"
#include "platform/engine/engine.h"
#include "scenes/ui/builders.h"

namespace vandrell::playtest {
namespace {

using nlohmann::json;
using testing::HasSubstr;
using testing::Not;

/// Hums once it is told to.
class Buzzer final : public Behaviour {
public:
    const Operations& Answers() const override {
        static const Operations table{On("Buzz", &Buzzer::Buzz)};
        return table;
    }

private:
    void Buzz() {
        // One second of a tone at half of full scale, long enough to fill the half second that is
        // recorded after the click.
        SoundClip hum{"hum", std::vector<std::int16_t>(kSampleRate)};
        for (int i = 0; auto& sample : hum.samples)
            sample = 0.5f * kFullScale * std::sin(0.05f * i++);
        Owner().Get<AudioSource>()->PlayOnce(std::make_shared<SoundClip>(std::move(hum)));
    }
};

void BuildDesk(World& world) {
    Object& buzzer = world.Create("Buzzer", {1, 2, 3});
    buzzer.tag = "Loud";
    buzzer.Add<AudioSource>();
    buzzer.Add<Buzzer>();

    Object& screen = ui::AddScreen(world, "Screen");
    // The handler's name also names the sprite, which is how a click command finds it. Being
    // silent, a button whose handler the buzzer lacks raises no complaint.
    const auto button = [&](const char* handler, const Layout& layout) {
        ui::Bind(ui::AddSprite(screen, handler, "", layout, Rgb(0xff0000)).Owner(),
                 {.target = buzzer, .handler = handler, .argument = Ref(screen), .silent = true});
    };
    button("Covered", {anchor::BottomLeft, {0, 0}, {100, 100}});
    // Added later and wider, this one hides "Covered" completely. "Outside" spans x -300 to -200,
    // beyond the left edge, so neither of those two can be clicked.
    button("Buzz", {anchor::BottomLeft, {0, 0}, {200, 100}});
    button("Outside", {anchor::BottomLeft, {-300, 0}, {100, 100}});
    ui::AddInput(screen, "Secret", "", {.size = {300, 60}}).masked = true;
}

class Commands : public testing::Test {
protected:
    Commands() { session.TheWorld().OpenScene("Desk"); }
    json Ask(const std::string& line) { return json::parse(RunCommand(session, line)); }

    TempFolder files;
    Session session{MakeWorld({{"Desk", BuildDesk}}, {.sound = SoundOutput::Memory})};
};

TEST_F(Commands, ABadOneIsRefusedAndChangesNothing) {
    // The lines cover missing, negative, malformed, surplus and overflowing numbers, typing before
    // an input was tapped, and a byte that is not valid UTF-8. The frame must stay 0, so a refused
    // command takes no step.
    for (const char* line :
         {"fly", "step", "step -1", "step 1x", "step 1 2", "step 99999999999", "tap 1 nan",
          "click Missing", "click Covered", "click Outside", "type early", "key hyper",
          "resize 5x5", "shot /no/such/folder.png", "record /no/such/folder.wav 1", "\xff"}) {
        const json answer = Ask(line);
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_TRUE(answer["error"].is_string()) << line;
        EXPECT_EQ(answer["frame"], 0) << line;
    }
    EXPECT_EQ(Ask("step 30")["frame"], 30);
}

TEST_F(Commands, AClickShowsInTheMessagesByIdAndInTheSound) {
    const std::string wav = files.Path() + "/sound.wav";
    EXPECT_EQ(Ask("record " + wav + " 6")["peak"], 0);
    Ask("click Buzz");
    EXPECT_GT(Ask("record " + wav + " 30")["rms"], 0.05);
    // A WAV header of 44 bytes, then 30 frames, or half a second, at 4 bytes per sample moment.
    // The earlier recording must have been replaced, not extended.
    EXPECT_EQ(std::filesystem::file_size(wav), 44u + kSampleRate / 2 * 4);

    const json loud = Ask("objects Loud")["objects"];
    ASSERT_EQ(loud.size(), 1u);
    EXPECT_EQ(loud[0]["position"], json({1, 2, 3}));
    EXPECT_EQ(loud[0]["components"], json({"AudioSource", "Buzzer"}));
    const json buzz = Ask("messages")["messages"].back();
    EXPECT_EQ(buzz["name"], "Buzz");
    EXPECT_EQ(buzz["to"], loud[0]["id"]);
    EXPECT_EQ(buzz["arg"], session.TheWorld().FindNamed("Screen")->Id());
    // Asking hands the messages over, so a second request finds none.
    EXPECT_TRUE(Ask("messages")["messages"].empty());
}

TEST_F(Commands, TypingReachesTheLastTappedInputAndAMaskedOneIsNotReported) {
    Ask("tap 640 360");
    Ask("type open  sesame");
    // Clicking a button must not take the typing away from the input, so the "!" still lands
    // there. The double space has to survive as well.
    Ask("click Buzz");
    Ask("type !");
    EXPECT_EQ(session.TheWorld().Find<TextInput>()->text, "open  sesame!");
    EXPECT_THAT(Ask("ui").dump(), testing::AllOf(HasSubstr("Secret"), Not(HasSubstr("sesame"))));
}

TEST_F(Commands, AShotShowsWidgetsWhereTheyAreReportedAtAnySize) {
    const std::string png = files.Path() + "/shot.png";
    for (const IVec2 size : {IVec2(1280, 720), IVec2(480, 360)}) {
        Ask(fmt::format("resize {}x{}", size.x, size.y));
        ASSERT_EQ(Ask("shot " + png)["ok"], true);
        const Image shot = LoadImage(png).value();
        ASSERT_EQ(IVec2(shot.width, shot.height), size);

        const json rect = Ask("ui")["buttons"][1]["rect"];
        // Button 1 is "Buzz" and sits in the bottom left corner, so its width is also its right
        // edge. Its height is taken from the picture's to get a row from the top: 720 - 100 = 620.
        // The pixel just inside that corner must be red, its neighbours outside not.
        const int right = rect[2], top = size.y - rect[3].get<int>();
        EXPECT_EQ(shot.At(right - 1, top), Pack(Rgb(0xff0000)));
        EXPECT_NE(shot.At(right, top), Pack(Rgb(0xff0000)));
        EXPECT_NE(shot.At(right - 1, top - 1), Pack(Rgb(0xff0000)));
    }
}

}  // namespace
}  // namespace vandrell::playtest
