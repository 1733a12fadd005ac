#pragma once

#include "art/vehicles/parts/wheels.h"

namespace vandrell::art {

enum class Lamps { Wide, Round, Upright, Strip };

/// What may be bolted onto a body, as bits.
enum Extra : unsigned {
    kWing = 1 << 0,
    kDucktail = 1 << 1,
    kScoop = 1 << 2,
    kBlower = 1 << 3,
    kRoofRails = 1 << 4,
    kSpareWheel = 1 << 5,
    kRollBar = 1 << 6,
    kLoadBed = 1 << 7,
    kOpenTop = 1 << 8,
    kBlackArches = 1 << 9,
    kLiftedChassis = 1 << 10,
    kSidePipes = 1 << 11,
    kSurfboard = 1 << 12,
    kChromeBumpers = 1 << 13,
    kPanelVan = 1 << 14,  ///< No side windows behind the doors.
    kIntakes = 1 << 15,
    kTailFins = 1 << 16,
    kPoliceKit = 1 << 17,
};

/// The measures from which a car's body is lofted.
struct CarShape {
    const char* name;
    float length, width;
    /// Heights of the side view.
    struct {
        float sill, nose, belt, tail, roof;
    } y;
    /// Places along the body, as shares of its length from the nose.
    struct {
        float screenFoot, roofFront, roofBack, backFoot;
    } cabin;
    struct {
        float front, back;
    } axle{0.19f, 0.79f};
    float roundness = 0.5f;  ///< 0 is a brick and 1 a pebble.
    int sideWindows = 2;
    Lamps lamps = Lamps::Wide;
    unsigned extras = 0;
    WheelStyle wheel;

    bool Has(Extra extra) const { return (extras & extra) != 0; }
    float Z(float share) const { return (share - 0.5f) * length; }
    float HalfWidth() const { return width / 2; }
    float RoofHalfWidth() const { return HalfWidth() * (0.76f - 0.17f * roundness); }
    /// From the middle of the car to the middle of a tyre.
    float HalfTrack() const {
        return HalfWidth() + (Has(kLiftedChassis) ? 0.08f : 0.07f - wheel.width / 2);
    }
};

enum class Body {
    Cruiser,
    Hatchback,
    Saloon,
    Suv,
    Muscle,
    Pickup,
    Van,
    Roadster,
    Classic,
    Rally,
    Monster,
    HotRod,
    Tourer,
    Supercar,
    Racer,
    Estate,
    Compact,
};

/// The shape as the player's cars have it.
CarShape ShapeOf(Body body);

}  // namespace vandrell::art
