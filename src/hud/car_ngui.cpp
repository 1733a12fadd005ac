// The HUD's set-up, its readouts and the tutorials.
#include "hud/car_ngui.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/keys.h"
#include "core/messages.h"
#include "core/progress.h"
#include "core/screens.h"
#include "frontend/mode_chooser.h"
#include "platform/base/math.h"
#include "platform/outside/device.h"
#include "platform/prefs/prefs.h"
#include "platform/render/lighting.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

constexpr double kShownPerUnitSpeed = 2.237;
constexpr double kThawDelay = 0.5;  // game seconds after a tutorial

/// Dearer cars change lane faster.
double GlideShare(int model) {
    // Model 3 gives 0.23, and 10 to 14 all share 0.30. A number outside 0 to 14 gets 0.2, the same
    // as model 0.
    constexpr int kQuickest = 10, kLastModel = 14;
    return model < 0 || model > kLastModel ? 0.2 : 0.2 + std::min(model, kQuickest) / 100.0;
}

// The widget is named by a member pointer and looked up when the message arrives, so one shared
// table serves any HUD, and a widget assigned later still counts.
Operation Shows(Message<> message, Ref<Object> CarNGUI::*widget, bool shown) {
    return On(message, [=](CarNGUI& hud) {
        // A wrecked car hides the fire button, whether or not the level has one.
        if (hud.*widget) (hud.*widget)->SetActive(shown);
    });
}

}  // namespace

const Operations& CarNGUI::Answers() const {
    using Hud = CarNGUI;
    static const Operations table = WithOnlineReports({
        On(msg::SetPlayerCar, [](Hud& hud, Ref<Object> car) { hud.Player = car; }),
        On(msg::GotCash, &Hud::GotCash),
        Shows(msg::ShowYield, &Hud::Yield, true),
        Shows(msg::HideYield, &Hud::Yield, false),
        Shows(msg::ShowInvisible, &Hud::Invisible, true),
        Shows(msg::HideInvisible, &Hud::Invisible, false),

        On(msg::ShowTutorial01, [](Hud& hud) { hud.ShowTutorial(*hud.Tutorial01); }),
        On(msg::ShowTutorial02, [](Hud& hud) { hud.ShowTutorial(*hud.Tutorial02); }),
        On(msg::ShowTutorial03, [](Hud& hud) { hud.ShowTutorial(*hud.Tutorial03); }),
        On("HideTutorial01", [](Hud& hud) { hud.HideTutorial(*hud.Tutorial01); }),
        On("HideTutorial02", [](Hud& hud) { hud.HideTutorial(*hud.Tutorial02); }),
        On(msg::HideTutorial03,
           [](Hud& hud) {
               hud.HideTutorial(*hud.Tutorial03);
               // The car gets this second message after the TutorialClicked that HideTutorial has
               // just sent it.
               Send(hud.Player, msg::HideTutorial03);
           }),

        Shows(msg::ShowTrickButton01, &Hud::TrickButton01, true),
        Shows(msg::ShowTrickButton02, &Hud::TrickButton02, true),
        Shows(msg::ShowTrickButton03, &Hud::TrickButton03, true),
        Shows(msg::HideTrickButton01, &Hud::TrickButton01, false),
        Shows(msg::HideTrickButton02, &Hud::TrickButton02, false),
        Shows(msg::HideTrickButton03, &Hud::TrickButton03, false),
        On(msg::BikeChaseStarted, [](Hud& hud) { hud.canGetTouchRecognition_ = true; }),
        On(msg::BikeDoingWheely, [](Hud& hud) { hud.canGetTouchRecognition_ = false; }),
        On(msg::BikeDoneWheely, [](Hud& hud) { hud.canGetTouchRecognition_ = true; }),

        Shows({"ShowShootButton"}, &Hud::ShootButton, true),
        Shows(msg::HideShootButton, &Hud::ShootButton, false),
        On("SetWeapon01", [](Hud& hud) { hud.SetWeapon(1); }),
        On("SetWeapon02", [](Hud& hud) { hud.SetWeapon(2); }),
        On("SetWeapon03", [](Hud& hud) { hud.SetWeapon(3); }),

        On(msg::ShowUnlockedLevel, [](Hud& hud) { hud.ShowWinPanel(*hud.UnlockedLevel); }),
        On(msg::ShowUnlockedState, [](Hud& hud) { hud.ShowWinPanel(*hud.UnlockedState); }),
        On(msg::ShowNewStars, [](Hud& hud) { hud.ShowWinPanel(*hud.NewStars); }),
        On(msg::ContinuePlaying, &Hud::ContinuePlaying),
        On(msg::SetFinishedLevel, &Hud::SetFinishedLevel),
        On(msg::GameWon, &Hud::GameWon),
        On(msg::GameOver, &Hud::GameOver),

        Shows(msg::ShowGameOverBack, &Hud::GameOverBack, true),
        On(msg::ShowCarsDestroyed,
           [](Hud& hud, int cars) { hud.GameOverCarsDestroyed->text = std::to_string(cars); }),
        On(msg::ShowCashEarned, &Hud::ShowCashEarned),
        On(msg::ShowTotalTime, [](Hud& hud) { hud.GameOverTotalTime->text = hud.ClockText(); }),
        On(msg::ShowBonus, &Hud::ShowBonus),
        On("MenuClicked", &Hud::MenuClicked),
        On("RestartClicked", &Hud::RestartClicked),

        On(msg::ShowAds, &Hud::ShowAds),
        On("ShowAdsNow", &Hud::ShowAdsNow),
        Shows({"RemovePanel"}, &Hud::OfferPanel, false),
    });
    return table;
}

void CarNGUI::OnCreate() {
    music_ = Owner().Get<AudioSource>();
    // A second source on a child object lets chimes have a clip and state apart from those of the
    // music.
    chimes_ = Owner().AddChild("Chimes").Add<AudioSource>();
    isPhoton_ = SceneName() == screen::Scene01Photon;
    Sun* sun = TheWorld().Find<Sun>();
    // The setting can only take shadows away: a sun that casts none in the scene stays that way. A
    // scene may also have no sun.
    if (sun && !Use<Prefs>().GetBool(key::UseShadows)) sun->castsShadows = false;
    if (SellectPolice::ChosenMode() == Mode::CrimeFighting && CrimeFighting) UnlockOwnedWeapons();

    if (const auto level = ChosenLevel()) {
        const Vehicle vehicle = level->TheState().vehicle;
        if (vehicle == Vehicle::Boat) laneOffset_ = kPlayerBoatLane;
        // The rider has to mount first.
        canGetTouchRecognition_ = vehicle != Vehicle::Bike;
    }
}

// Empty when the scene is not in the level catalogue, and also when its level belongs to a mode
// other than the chosen one.
std::optional<Level> CarNGUI::ChosenLevel() const {
    const auto level = FindLevel(SceneName());
    return level && level->mode == SellectPolice::ChosenMode() ? level : std::nullopt;
}

void CarNGUI::OnStart() {
    Prefs& prefs = Use<Prefs>();
    // Player must be set by now, and with a Body, since the frame readouts use both unchecked.
    playerBody_ = Player->Get<Body>();
    canPurchase_ = Use<Device>().online;
    haveMusic_ = prefs.GetBool(key::HaveMusic);
    if (!haveMusic_) music_->Stop();
    cash_ = LoadCash(prefs);
    Cash->text = fmt::format("${}", cash_);
    began_ = Now();
    lastPosition_ = Player->Position();
    // MyPatrol is counted one higher than the model numbers GlideShare takes, so a stored 4
    // becomes model 3 and gives 0.23. MyTruck is passed as it is.
    changelanespeed_ = GlideShare(SellectPolice::ChosenMode() == Mode::RunAway
                                      ? SafeSum(prefs.GetInt(key::MyPatrol), -1)
                                      : prefs.GetInt(key::MyTruck));
    if (isPhoton_) {
        GetSlotPrize();
        Start(FindPlayers());
    }
}

void CarNGUI::OnFrame() {
    // While frozen the readouts stand still and lastPosition_ is not moved on. The first frame
    // afterwards adds the straight line from the old position to the new one.
    if (IsFrozen()) return;
    const int speed = RoundToInt(glm::length(playerBody_->velocity) * kShownPerUnitSpeed);
    Speed->text = fmt::format("{}/kmh", speed);

    // Taken from the clock, not summed from frames, so rounding errors do not build up.
    seconds_ = RoundToInt(Now() - began_);
    CurTime->text = ClockText();

    const Vec3 position = Player->Position();
    // The exchange stores the new position and hands back the old one, so this adds the length of
    // one frame's step. The sum follows the path driven, not the distance from the start.
    distanceTravelled_ += glm::distance(std::exchange(lastPosition_, position), position);
    Distance->text = fmt::format("{}km", RoundToInt(distanceTravelled_ / kTripUnit));
    if (isPhoton_) Distance->text += fmt::format("/{}", kOnlineRow.tripdistance);
}

std::string CarNGUI::ClockText() const {
    // Minutes start again at 60 and hours are not shown: 3750 seconds is 62 minutes 30, which
    // reads 2:30.
    return fmt::format("{}:{}", seconds_ / 60 % 60, seconds_ % 60);
}

void CarNGUI::GotCash(int amount) {
    // The first total began as the saved balance, while earnedCash_ gathers the amounts that come
    // in here. Neither is written to the save at this point.
    cash_ = SafeSum(cash_, amount);
    earnedCash_ = SafeSum(earnedCash_, amount);
    Cash->text = std::to_string(cash_);
}

void CarNGUI::ShowPlayWidgets(bool shown) {
    Dashboard->SetActive(shown);
    CameraButton->SetActive(shown);
    ShowFloatingTexts(shown);
    for (const auto& readout : {Distance, Speed, CurTime, Cash}) readout->Owner().SetActive(shown);
    // The loops use their widgets unchecked, so the buttons and sprites must be assigned wherever
    // HaveTricks or CrimeFighting is set.
    if (HaveTricks) {
        for (const auto& each : {TrickButton01, TrickButton02, TrickButton03})
            each->SetActive(shown);
    }
    if (CrimeFighting) {
        for (const auto& each : {ShootButton, Weapon01Sprite, Weapon02Sprite, Weapon03Sprite}) {
            each->SetActive(shown);
        }
    }
}

void CarNGUI::ShowTutorial(Object& panel) {
    // A tutorial that arrives after the run has ended is dropped, leaving the touch flag and
    // smashed_ as they are.
    if (runOver_) return;
    canGetTouchRecognition_ = false;
    smashed_ = true;
    panel.SetActive(true);
}

// Touches are allowed again at once, but smashed_ is cleared half a game second later by
// SetSmashed. ShowTutorial sets no timer of its own, so closing the panel is what starts the thaw.
void CarNGUI::HideTutorial(Object& panel) {
    canGetTouchRecognition_ = true;
    panel.SetActive(false);
    Send(Player, msg::TutorialClicked);
    Start(SetSmashed());
}

Sequence CarNGUI::SetSmashed() {
    co_await Wait{kThawDelay};
    smashed_ = false;
}

}  // namespace vandrell
