/*
 * Builds the screen on which a level of the offered state is picked for one kind of vehicle. It
 * reads the chosen mode and state through static calls, asks the stored progress which levels are
 * open, and adds one card for each level. The picker component is created first, since the cards
 * and the header are bound to its object and its fields collect the widgets. The tutorial panel
 * and its three lessons depend on the vehicle and, for cars, on the mode.
 */
#include "frontend/level_picker.h"

#include <fmt/core.h>

#include "art/sound/sounds.h"
#include "frontend/mode_chooser.h"
#include "frontend/state_map.h"
#include "platform/prefs/prefs.h"
#include "scenes/screens/screens.h"
#include "scenes/screens/stage.h"

namespace vandrell {
namespace {

using namespace ui;
using stage::Lesson, stage::Lessons;

// The mode matters for cars alone; the other three kinds return before it is looked at. A car in a
// mode that is neither RunAway nor CrimeFighting gets the lesson on ramming.
Lessons LessonsFor(Vehicle kind, Mode mode) {
    constexpr const char* kSteer = "Tap left or right to switch lane";
    constexpr const char* kRam = "Ram the suspect with the arrow";
    if (kind == Vehicle::Heli) {
        return {{{"HowSteerHeli", kSteer},
                 {"HowShootHeli", "Hold the suspect's lane to shoot"},
                 {"HowAvoidHeli", "Stay clear of the cranes"}}};
    }
    if (kind == Vehicle::Bike) {
        return {{{"HowSteerBike", kSteer},
                 {"HowRamBike", kRam},
                 {"HowTrickBike", "Do tricks between chases for cash"}}};
    }
    if (kind == Vehicle::Boat) {
        return {{{"HowSteerBoat", kSteer},
                 {"HowRamBoat", kRam},
                 {"HowAvoidBoat", "Don't hit any other boat"}}};
    }
    if (mode == Mode::RunAway) {
        return {{{"HowSteerRunAway", kSteer},
                 {"HowFleeCar", "Pass the police and keep your speed"},
                 {"HowAvoidPolice", "Don't hit the police cars"}}};
    }
    const Lesson attack = mode == Mode::CrimeFighting
                              ? Lesson{"HowShootCar", "Fire until the suspect is wrecked"}
                              : Lesson{"HowRamCar", kRam};
    return {{{"HowSteerCar", kSteer}, attack, {"HowAvoidCar", "Don't hit any other vehicle"}}};
}

// `place` counts from 1 and must not pass 3, because kLight has three entries and is indexed with
// `place - 1`.
void AddLevel(Object& screen, SelectControl2NGUI& picker, Vehicle kind, int place, bool open) {
    // The ground of the picture, lit by day, at sunset and at dusk.
    constexpr std::array kLight{Rgb(0xffffff), Rgb(0xe8b0a8), Rgb(0x7880c8)};
    // Places 1, 2 and 3 stand at y 138, -12 and -162. The cards are 144 high, so a step of 150
    // leaves 6 units between them.
    const Layout layout{anchor::Left, {28, 138 - 150 * static_cast<float>(place - 1)}, {430, 144}};
    const std::string name = fmt::format("Level{}", place);

    // A locked level is faint, and shows the lock that lies behind it.
    Object& back = AddCard(screen, name + "Back", layout).Owner();
    AddSprite(back, "Lock", "IconLock", {anchor::Right, {-22, -24}, {48, 48}});
    back.SetActive(!open);

    Sprite& card = AddSprite(screen, name, name, layout);
    // A locked card is bound as well, so a tap on it still reaches the picker, which holds the
    // wrongclick sound. Its own sound is off. Place 2 calls "loadlevel2", so the picker has to
    // answer a handler for each place.
    Object& button = Bind(
        card.Owner(),
        {.target = picker.Owner(), .handler = fmt::format("loadlevel{}", place), .silent = !open});
    AddSprite(button, "Ground", kind == Vehicle::Boat ? "LevelWater" : "LevelRoad",
              {anchor::TopLeft, {8, -87}, {168, 45}}, kLight[place - 1]);
    AddLabel(button, "Title", fmt::format("Level {}", place),
             {anchor::TopLeft, {196, -8}, {220, 46}}, kHeading.Sized(38).Left());
    picker.LevelKM[place - 1] =
        AddLabel(button, fmt::format("Level0{}KM", place), "",
                 {anchor::TopLeft, {196, -52}, {220, 32}}, kBody.Sized(25).In(kIce).Left());
    if (open) {
        AddSprite(button, "Go", "IconPlay", {anchor::Right, {-24, -30}, {40, 40}}, kGold);
    }
    picker.Levels[place - 1] = card;
}

}  // namespace

void BuildLevelPicker(World& world, Vehicle kind) {
    const Mode mode = SellectPolice::ChosenMode();
    const State* state = SellectControlNGUI::OfferedState();
    stage::AddShowroom(world, {{226, -30}, 21}, kind);
    auto& picker = stage::AddController(world).Add<SelectControl2NGUI>();
    picker.wrongclick = art::Sound(art::Sfx::WrongClick);
    picker.CarModel = world.Create("CarModel");
    stage::ShowOwnVehicle(*picker.CarModel, kind, mode);

    Object& screen = AddScreen(world, "Screen");
    stage::AddScrim(screen);
    for (int place = 1; place <= kLevelsPerState; ++place) {
        // With no state on offer, level 1 alone is open. The null test also guards the dereference
        // of `state`.
        const bool open = state
                              ? IsLevelSelectable(world.Use<Prefs>(), LevelOf(*state, place, mode))
                              : place == 1;
        AddLevel(screen, picker, kind, place, open);
    }
    Object& tipBar =
        AddCard(screen, "TipBar", Row(anchor::Bottom, 16, 56, 28), Card::Glass).Owner();
    picker.tips = AddLabel(tipBar, "tips", "", Inset(20, 4));

    picker.loadingCar = stage::AddLoading(screen);
    const Lessons lessons = LessonsFor(kind, mode);
    if (kind == Vehicle::Car) {
        picker.TutorialCar = stage::AddTutorial(screen, "TutorialCar", lessons);
    } else if (kind == Vehicle::Bike) {
        picker.TutorialBike = stage::AddTutorial(screen, "TutorialBike", lessons);
    } else {
        // Boats and helicopters share this field. Their lessons still differ, since LessonsFor
        // goes by the kind.
        picker.TutorialHeli = stage::AddTutorial(screen, "TutorialHeli", lessons);
    }
    // The header is added last, so it lies over the loading panel and the lessons.
    AddHeader(screen, state ? state->SpacedName() : "Choose a level", {picker.Owner(), "loadmenu"});
}

}  // namespace vandrell
