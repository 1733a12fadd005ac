#pragma once

#include "art/showroom/showroom.h"
#include "art/vehicles/cars.h"
#include "core/levels.h"
#include "scenes/ui/builders.h"

// What the front-end screens are set in: the showroom, its vehicles and the music.
namespace vandrell::stage {

/// How the camera frames the deck.
struct View {
    Vec2 shift{0};         ///< Layout units from the middle of the screen to the vehicle.
    double distance = 17;  ///< World units.
    double pitch = 11;     ///< Degrees down.
};
/// Leaves the left of the screen to a column of buttons.
inline constexpr View kBesideButtons{{210, -40}, 17.5};
/// Looks over the deck at the city, for a screen that widgets fill.
inline constexpr View kCityAlone{{0, -400}, 20, -1};

/// The deck at the origin, the city behind it, the light and the camera.
void AddShowroom(World& world, const View& view, Vehicle kind = Vehicle::Car);

/// The object of a screen's controller, with a source that plays the menus' tune.
Object& AddController(World& world);

// Each of these makes an object the turntable of a vehicle, sized for the deck.
art::CarModel ShowPoliceCar(Object& turntable, int livery);
void ShowCivilianCar(Object& turntable, int model);
art::VehicleModel ShowBike(Object& turntable, int model);
art::VehicleModel ShowBoat(Object& turntable, int model);
/// `drop` is how far below the turntable's origin the skids stand.
void ShowHeli(Object& turntable, int model, double drop = 0);
/// The one that the player would take into a level.
void ShowOwnVehicle(Object& turntable, Vehicle kind, Mode mode = Mode::Pursuit);

/// The pose in which a vehicle comes on show: its nose toward the camera and a little to the left.
Quat ShowRotation();

/// Darkens the left of a screen, behind a column of buttons.
void AddScrim(Object& screen);

struct Lesson {
    const char* picture;
    const char* text;
};
using Lessons = std::array<Lesson, 3>;
// What a screen shows while a level loads: a shade with a turning wheel, and how to play. Both
// start hidden.
Object& AddLoading(Object& screen);
Object& AddTutorial(Object& screen, const char* name, const Lessons& lessons);

/// The white icon of a kind of vehicle, and the colour that stands for it.
const char* IconOf(Vehicle kind);
Color ColorOf(Vehicle kind);

}  // namespace vandrell::stage
