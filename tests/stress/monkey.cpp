#include "stress/monkey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/keys.h"
#include "core/screens.h"
#include "platform/outside/device.h"
#include "platform/ui/ui.h"
#include "platform/window/window.h"
#include "playtest/autopilot.h"
#include "playtest/campaign.h"
#include "scenes/catalog.h"

namespace vandrell {
namespace {

constexpr int kSecond = 60;  // Frames.
constexpr int kFingers = 3;
constexpr int kLongestStray = 8 * kSecond;
constexpr int kLongestAct = 30 * kSecond;
constexpr int kActsPerWayOut = 250;
// A level has no way out but its end, and a player who does nothing can be lucky for a while.
constexpr int kLongestWayOut = 300 * kSecond;

constexpr IVec2 kSizes[]{{320, 200},  {800, 480},   {1024, 768}, {1280, 720},
                         {720, 1280}, {2560, 1080}, {8192, 200}, {320, 8192}};
constexpr Key kKeys[]{Key::Left,   Key::Right, Key::Up,  Key::Down, Key::Space, Key::Enter,
                      Key::Escape, Key{'1'},   Key{'6'}, Key{'9'},  Key{'p'}};
constexpr const char* kTexts[]{"a",   "me@example.org", "\b\b\b", "\t", "\r",
                               "ü€😀", "\xff\xc3",       "{}%s"};
/// What a player who wants to leave would click, the first choice first.
constexpr const char* kExits[]{"SkipVideo", "loadmenu", "MenuClicked", "EndGameAfterWinning"};
/// Errors that the game reports on purpose: a share with no screenshot yet, and a swipe up or
/// down, which no screen answers.
constexpr std::string_view kExpectedErrors[]{"there is no screenshot", "GoUp", "GoDown"};

std::uint64_t SeedOfThisTest() {
    std::uint64_t seed = GTEST_FLAG_GET(random_seed);
    const std::string_view name = testing::UnitTest::GetInstance()->current_test_info()->name();
    for (const char letter : name) seed = seed * 31 + letter;
    return seed;
}

int CashIn(const Prefs::Values& values) {
    const auto found = values.find(key::MyCash);
    const int* cash = found != values.end() ? std::get_if<int>(&found->second) : nullptr;
    return cash ? *cash : 0;
}

}  // namespace

// Nothing listens on port 1, so it never meets another test's server.
Monkey::Monkey(const Prefs::Values& saved)
    : seed_(SeedOfThisTest()),
      chance_(seed_ + 1),
      session_(MakeGame({.seed = seed_, .dataFolder = folder_.Path(), .server = "127.0.0.1:1"})),
      world_(session_.TheWorld()),
      input_(world_.Use<Input>()),
      progress_(saved) {
    Prefs& prefs = world_.Use<Prefs>();
    for (const auto& [key, value] : saved) {
        const int* number = std::get_if<int>(&value);
        number ? prefs.SetInt(key, *number) : prefs.SetString(key, std::get<std::string>(value));
    }
    // The banner and the music come from here, and stay.
    world_.OpenScene(screen::Introduction);
    Wait(3 * kSecond);
    EXPECT_EQ(Scene(), screen::Menu);
}

void Monkey::Open(const std::string& scene) {
    // The scene that is being left may be in the middle of a tutorial.
    world_.SetTimeScale(1);
    world_.Use<Mixer>().SetPaused(false);
    PrepareToStartIn(world_, scene);
    if (scene != screen::Introduction) world_.OpenScene(scene);
    CheckLog();
}

void Monkey::RunRiotIn(const std::string& scene, int frames) {
    Open(scene);
    for (int strayed = 0; frames > 0;) {
        const bool home = Scene() == scene;
        const double before = world_.Now();
        Act();
        // The autopilot's long drives are not random play, so they count for little.
        const int spent = std::min<int>(std::ceil((world_.Now() - before) / kTick), kLongestAct);
        home ? frames -= spent : strayed += spent;
        if (chance_.Int(0, kActsPerWayOut) == 0) ExpectAWayOut();
        if (Scene() != scene && (strayed > kLongestStray || chance_.Int(0, 4) == 0)) {
            strayed = 0;
            Open(scene);
        }
    }
}

void Monkey::Act() {
    const int finger = chance_.Int(0, kFingers);
    switch (chance_.Int(0, 16)) {
        case 0: input_.PressFinger(finger, AnyPixel()); break;
        case 1: input_.MoveFinger(finger, AnyPixel()); break;
        case 2: input_.LiftFinger(finger); break;
        case 3: input_.PressKey(OneOf(kKeys)); break;
        case 4: input_.ReleaseKey(OneOf(kKeys)); break;
        case 5: input_.Type(OneOf(kTexts)); break;
        case 6: world_.Use<Device>().screenSize = OneOf(kSizes); break;
        case 7: world_.SetFocused(chance_.Int(0, 3) > 0); break;
        case 8: Stroke(); break;
        case 9: session_.Tap(AnyPixel(), finger); break;
        case 10: PressButtons(kFingers); break;
        case 11: PressButtons(1); break;
        case 12: Idle(); break;
        default: Drive();
    }
    Wait(chance_.Int(1, kSecond / 2));
}

// Several fingers lift in one frame, so that buttons which rule each other out are all clicked.
void Monkey::PressButtons(int fingers) {
    const std::vector<Vec2> buttons = ButtonsInReach();
    if (buttons.empty()) return;
    LetGo();
    for (int finger = 0; finger < fingers; ++finger) input_.PressFinger(finger, OneOf(buttons));
    Wait(1);
    LetGo();
}

void Monkey::Stroke() {
    Vec2 at = AnyPixel();
    const Vec2 movement{chance_.Float(-60, 60), chance_.Float(-60, 60)};
    input_.PressFinger(0, at);
    for (int moves = chance_.Int(1, 12); moves > 0; --moves) {
        Wait(1);
        input_.MoveFinger(0, at += movement);
    }
    input_.LiftFinger(0);
}

// Random touches end a run within seconds, so its later parts are reached by the autopilot. It
// gets a fresh run, and lets go at any moment or at the win panel.
void Monkey::Drive() {
    if (!FindLevel(Scene()) || world_.SecondsInScene() > 2) return session_.Tap(AnyPixel());
    world_.Use<Device>().screenSize = {1280, 720};
    LetGo();
    if (!FindLevel(Scene())) return;
    const bool toTheEnd = chance_.Int(0, 4) == 0;
    playtest::Autopilot(session_).Play((toTheEnd ? 600 : chance_.Int(1, 40)) * kSecond);
}

// The road creeps on behind a panel, so a long absence can end the run there.
void Monkey::Idle() {
    const bool walksAway = world_.TimeScale() < 1 && chance_.Int(0, 2) == 0;
    Wait(chance_.Int(0, (walksAway ? 900 : 3) * kSecond));
}

void Monkey::LetGo() {
    for (int finger = 0; finger < kFingers; ++finger) input_.LiftFinger(finger);
    Wait(1);
}

void Monkey::ExpectAWayOut() {
    // No menu leads to the workshops, nor into the online chase without an opponent.
    if (Scene().starts_with("Workshop") || Scene().starts_with("Race")) return;
    if (Scene() == screen::Scene01Photon) return;
    world_.Use<Device>().screenSize = {1280, 720};
    world_.SetFocused(true);
    for (const Key key : kKeys) input_.ReleaseKey(key);
    LetGo();
    for (int frames = 0; frames < kLongestWayOut; frames += kSecond) {
        if (Scene() == screen::Menu && session_.CanClick("loadstore")) return;
        std::vector<Vec2> buttons;
        for (const char* exit : kExits) {
            if (buttons.empty()) buttons = ButtonsInReach(exit);
        }
        if (buttons.empty()) buttons = ButtonsInReach();
        if (!buttons.empty()) session_.Tap(OneOf(buttons));
        Wait(kSecond);
    }
    Complain(fmt::format("there is no way out; the time scale is {}", world_.TimeScale()));
}

// A mouse can be dragged beyond the window's edge.
Vec2 Monkey::AnyPixel() {
    const float x = chance_.Float(-0.05f, 1.05f), y = chance_.Float(-0.05f, 1.05f);
    return Vec2(world_.Use<Device>().screenSize) * Vec2(x, y);
}

std::vector<Vec2> Monkey::ButtonsInReach(std::string_view handler) const {
    std::vector<Vec2> pixels;
    world_.ForEachLive<Button>([&](const Button& button) {
        if (!handler.empty() && button.BoundTo() != handler) return;
        if (const auto pixel = world_.Use<Ui>().PointToClick(button)) pixels.push_back(*pixel);
    });
    return pixels;
}

void Monkey::Wait(int frames) {
    CheckLog();
    session_.Step(frames);
    CheckLog();
    CheckProgress();
    const bool held = world_.TimeScale() != 1 || world_.Use<Mixer>().IsPaused();
    if (held && Scene() == screen::Menu) Complain("time or sound is still held");
    session_.TakeMessages();
}

void Monkey::Draw() {
    world_.Use<Device>().screenSize = {480, 270};
    session_.TheWindow().Draw(world_);
    CheckLog();
}

void Monkey::CheckLog() {
    for (const log::Line& line : session_.TakeLog()) {
        const auto says = [&](std::string_view text) { return line.text.find(text) != text.npos; };
        if (playtest::IsFault(line, Scene()) && std::ranges::none_of(kExpectedErrors, says)) {
            Complain(line.text);
        }
    }
}

void Monkey::CheckProgress() {
    const Prefs::Values& now = world_.Use<Prefs>().All();
    if (now == progress_) return;
    for (const auto& [key, value] : progress_) {
        if (!now.contains(key)) Complain(key + " is gone");
    }
    // Whatever is bought gets a key of its own.
    const bool bought = now.size() > progress_.size() && CashIn(now) >= 0;
    if (CashIn(now) < CashIn(progress_) && !bought) {
        Complain(fmt::format("cash fell from {} to {}", CashIn(progress_), CashIn(now)));
    }
    progress_ = now;
}

void Monkey::Complain(const std::string& fault) {
    if (!complaints_.insert(fault).second) return;
    ADD_FAILURE() << Scene() << ", frame " << world_.Frame() << ": " << fault;
}

}  // namespace vandrell
