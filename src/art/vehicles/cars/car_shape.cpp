/*
 * Keeps one row of measures for each body style and hands them out by value. The enumerator's
 * number is the row's index, and nothing else ties the two, so a style added, removed or moved in
 * Body needs the same change in the table. Because callers receive a copy, they can add extras or
 * shrink the wheels for one car without altering the table for the next.
 */
#include "art/vehicles/cars/car_shape.h"

namespace vandrell::art {
namespace {

// These styles are shared between rows, so a change here reaches each body that names the style:
// kRoad, for one, serves the hatchback, saloon, van, roadster and estate. The cruiser, monster and
// hot rod spell out wheels of their own instead.
constexpr WheelStyle kRoad{0.56f, 0.42f, 5, 0.66f};
constexpr WheelStyle kSport{0.56f, 0.5f, 7, 0.74f};
constexpr WheelStyle kVintage{0.56f, 0.4f, 10, 0.58f};
// The trailing flag is set only here and in the monster's own wheels; the other styles leave it at
// its default.
constexpr WheelStyle kOffRoad{0.68f, 0.52f, 6, 0.56f, true};

// clang-format off
/// In Body's order.
constexpr CarShape kShapes[] = {
    // length, width  {sill nose belt tail roof}    {screen roofFront roofBack back} {axles}
    {"cruiser",  5.2f, 2.34f, {.27f, 1.00f, 1.27f, 1.24f, 1.88f}, {.29f, .43f, .69f, .83f}, {.19f, .78f},
     .5f, 2, Lamps::Wide, kDucktail, {0.5f, 0.46f, 5, 0.66f}},
    {"hatchback", 4.6f, 2.3f, {.30f, 1.08f, 1.38f, 1.38f, 2.08f}, {.26f, .42f, .85f, .96f}, {.21f, .80f},
     .65f, 2, Lamps::Wide, kDucktail, kRoad},
    {"saloon",   5.4f, 2.36f, {.30f, 1.10f, 1.37f, 1.35f, 2.00f}, {.28f, .42f, .69f, .84f}, {.18f, .78f},
     .55f, 2, Lamps::Wide, 0, kRoad},
    {"suv",      5.3f, 2.5f,  {.50f, 1.52f, 1.68f, 1.66f, 2.50f}, {.29f, .38f, .92f, .97f}, {.20f, .78f},
     .2f, 3, Lamps::Upright, kRoofRails | kSpareWheel | kBlackArches, kOffRoad},
    {"muscle",   5.5f, 2.46f, {.30f, 1.20f, 1.34f, 1.34f, 1.90f}, {.37f, .48f, .68f, .88f}, {.18f, .77f},
     .2f, 1, Lamps::Round, kScoop | kDucktail | kChromeBumpers, kSport},
    {"pickup",   5.8f, 2.5f,  {.52f, 1.56f, 1.72f, 1.72f, 2.48f}, {.27f, .36f, .56f, .60f}, {.18f, .78f},
     .2f, 1, Lamps::Upright, kLoadBed | kRollBar | kChromeBumpers | kBlackArches, kOffRoad},
    {"van",      5.3f, 2.44f, {.32f, 1.25f, 1.52f, 1.52f, 2.60f}, {.14f, .27f, .96f, .985f}, {.18f, .78f},
     .25f, 3, Lamps::Upright, kPanelVan, kRoad},
    {"roadster", 4.8f, 2.34f, {.28f, 0.92f, 1.28f, 1.18f, 1.78f}, {.38f, .47f, .70f, .74f}, {.20f, .79f},
     .9f, 1, Lamps::Round, kOpenTop, kRoad},
    {"classic",  5.8f, 2.44f, {.30f, 1.22f, 1.36f, 1.28f, 2.02f}, {.31f, .39f, .64f, .75f}, {.17f, .75f},
     .4f, 2, Lamps::Round, kTailFins | kChromeBumpers, kVintage},
    {"rally",    4.8f, 2.44f, {.32f, 1.10f, 1.36f, 1.38f, 1.98f}, {.28f, .43f, .74f, .89f}, {.20f, .79f},
     .45f, 2, Lamps::Wide, kWing | kScoop | kBlackArches, kSport},
    {"monster",  5.2f, 2.3f,  {1.35f, 2.08f, 2.25f, 2.25f, 2.98f}, {.30f, .39f, .60f, .64f}, {.18f, .82f},
     .25f, 1, Lamps::Upright, kLoadBed | kRollBar | kLiftedChassis | kBlower, {0.85f, 0.8f, 8, 0.48f, true}},
    {"hot rod",  5.0f, 2.36f, {.28f, 1.10f, 1.40f, 1.05f, 1.92f}, {.47f, .51f, .74f, .80f}, {.17f, .79f},
     .75f, 1, Lamps::Round, kBlower | kSidePipes, {0.56f, 0.52f, 10, 0.62f}},
    {"tourer",   5.5f, 2.46f, {.26f, 0.92f, 1.27f, 1.24f, 1.80f}, {.38f, .52f, .68f, .92f}, {.19f, .78f},
     .85f, 1, Lamps::Strip, kDucktail, kSport},
    {"supercar", 5.3f, 2.56f, {.22f, 0.70f, 1.16f, 1.26f, 1.66f}, {.22f, .42f, .58f, .88f}, {.21f, .79f},
     .6f, 1, Lamps::Strip, kIntakes | kDucktail, kSport},
    {"racer",    5.7f, 2.6f,  {.18f, 0.60f, 1.05f, 1.16f, 1.60f}, {.24f, .41f, .55f, .80f}, {.21f, .78f},
     1.f, 1, Lamps::Round, kIntakes | kWing, kSport},
    {"estate",   5.5f, 2.34f, {.30f, 1.12f, 1.36f, 1.36f, 2.04f}, {.27f, .39f, .90f, .975f}, {.18f, .77f},
     .3f, 3, Lamps::Upright, kRoofRails | kSurfboard, kRoad},
    {"compact",  4.2f, 2.2f,  {.30f, 1.02f, 1.36f, 1.20f, 2.12f}, {.27f, .41f, .72f, .92f}, {.21f, .79f},
     1.f, 2, Lamps::Round, kChromeBumpers, kVintage},
};
// clang-format on

}  // namespace

// The number is used as an index just as it comes, so `body` has to be one of the enumerators.
// Body::Suv is 3 and reads the fourth row, "suv". The name in the copy still points at the table's
// literal, which outlives every car. Names have to differ between rows, since mesh keys and
// civilian skin keys are built from them.
CarShape ShapeOf(Body body) {
    return kShapes[static_cast<int>(body)];
}

}  // namespace vandrell::art
