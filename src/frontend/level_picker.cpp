/*
 * Offers three levels, shows tips and loads the chosen level after a short tutorial picture.
 * OnStart takes the state from the map and locks or opens the buttons, and Choose later reads the
 * lock back from their opacity. The tip number is kept in Prefs, so the tips go on from one visit
 * to the next. Without a state, the vehicle stays a car and no records are shown.
 */
#include "frontend/level_picker.h"

#include <fmt/core.h>

#include "core/screens.h"
#include "frontend/mode_chooser.h"
#include "frontend/state_map.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

constexpr float kLockedOpacity = 0.3f;
constexpr double kTutorialSeconds = 2;

}  // namespace

const Operations& SelectControl2NGUI::Answers() const {
    static const Operations table{
        On("loadlevel1", [](SelectControl2NGUI& picker) { picker.Choose(1); }),
        On("loadlevel2", [](SelectControl2NGUI& picker) { picker.Choose(2); }),
        On("loadlevel3", [](SelectControl2NGUI& picker) { picker.Choose(3); }),
        BackToMenu(),
    };
    return table;
}

void SelectControl2NGUI::OnStart() {
    MyAudio = OpenScreenAudio(*this);
    state_ = SellectControlNGUI::OfferedState();
    if (state_) vehicle_ = state_->vehicle;
    // Locks levels 2 and 3 before ShowRecords opens those that are selectable. Without a state
    // they stay locked.
    Levels[1]->color.a = Levels[2]->color.a = kLockedOpacity;

    const int first = TipsFor(vehicle_).Stored(Use<Prefs>());
    ShowTip(first);
    StoreNextTip(first + 1);
    if (state_) ShowRecords();
}

void SelectControl2NGUI::ShowRecords() {
    const Prefs& prefs = Use<Prefs>();
    for (int place = 1; place <= kLevelsPerState; ++place) {
        const Level level = LevelOf(*state_, place, SellectPolice::ChosenMode());
        LevelKM[place - 1]->text = fmt::format("Chase for {}km", level.Row().tripdistance);
        Sprite& button = *Levels[place - 1];
        if (IsLevelSelectable(prefs, level)) button.color.a = 1;
        // Zero stars, or a number outside 1 to 3, leaves the button's picture as it is.
        const int stars = prefs.GetInt(level.StarKey());
        if (stars >= 1 && stars <= 3) button.sprite = fmt::format("Level{}-{}Star", place, stars);
    }
}

void SelectControl2NGUI::OnFrame() {
    const TipFamily family = TipsFor(vehicle_);
    if (vehicle_ == Vehicle::Boat) {
        // The boats' line has no clock: it moves on by one tip a visit.
        ShowTip(family.Stored(Use<Prefs>()));
    } else if (Now() > nextFire) {
        nextFire = Now() + fireRate;
        if (tipsmsg <= family.Count()) ShowTip(tipsmsg);
        // With five tips, 5 is shown and 1 is stored. OnStart can leave 6 here; then the label
        // keeps its text for this turn and the count restarts at 1.
        StoreNextTip(tipsmsg < family.Count() ? tipsmsg + 1 : 1);
    }
}

void SelectControl2NGUI::ShowTip(int number) {
    tips->text = TipsFor(vehicle_).Text(number);
}

void SelectControl2NGUI::StoreNextTip(int number) {
    tipsmsg = number;
    Use<Prefs>().SetInt(TipsFor(vehicle_).key, number);
}

void SelectControl2NGUI::Choose(int place) {
    // Opacity is the lock itself, so a fade or tint that changes alpha would lock a button.
    if (Levels[place - 1]->color.a != 1) return MyAudio->PlayOnce(wrongclick);
    const Mode mode = SellectPolice::ChosenMode();
    const Level level = state_ ? LevelOf(*state_, place, mode) : Level{mode, 1};
    Start(loadselect(level.SceneName()));
}

// The scene name is taken by value because the coroutine needs it after the wait, when a caller's
// temporary string would be gone.
Sequence SelectControl2NGUI::loadselect(std::string scene) {
    Ref<Object> tutorial = TutorialHeli;
    if (SceneName() == screen::SellectCar) tutorial = TutorialCar;
    if (SceneName() == screen::SellectBike) tutorial = TutorialBike;
    tutorial->SetActive(true);
    for (const auto& button : Levels) button->Owner().SetActive(false);
    tips->Owner().SetActive(false);
    CarModel->SetActive(false);
    loadingCar->SetActive(true);
    co_await Wait{kTutorialSeconds};
    if (!TheWorld().IsLoading()) TheWorld().LoadScene(scene);  // The back button wins a tie.
}

}  // namespace vandrell
