/*
 * Builds every kind of car: the player's police and civilian cars, interceptors, pursuers and
 * traffic. Each public function picks a shape and a skin from the tables and hands them to
 * BuildCar, which fits the body, wheels, lights, collision box and gun mounts. Cars built through
 * BuildPlayerCar also get a see-through twin; pursuers have the same detail but go straight to
 * BuildCar and have none. Meshes are kept under a key made from the shape, so whatever alters a
 * body's mesh has to show in that key.
 */
#include "art/vehicles/cars.h"

#include <fmt/format.h>

#include "art/vehicles/cars/car_body.h"
#include "art/vehicles/cars/car_skins.h"

namespace vandrell::art {
namespace {

/// Beyond this a traffic car's wheels are a pixel or two, and not worth four draw calls.
constexpr double kTrafficWheelDistance = 170;

struct Civilian {
    Body body;
    Livery livery;
};

// Each row needs a body of its own, because BuildCivilianCar keeps the skin under the body's name.
// Two rows with the same body would ask for different paint under one key.
constexpr Civilian kCivilians[kCivilianCars] = {
    {Body::Hatchback, {0xe5322b, 0xe5322b, 0xf4f6f8, Pattern::Racing}},
    {Body::Saloon, {0x2a62c9}},
    {Body::Suv, {0x3f7d48, 0x3f7d48, 0xe8dfc4, Pattern::TwoTone, 0xe8dfc4}},
    {Body::Muscle, {0xf57c14, 0xf57c14, 0x17181d, Pattern::Racing}},
    {Body::Pickup, {0xb92028, 0xb92028, 0xf1e8d2, Pattern::Band}},
    {Body::Van, {0x6a35b8, 0x6a35b8, 0xffc93a, Pattern::Swoosh, 0xffc93a}},
    {Body::Roadster, {0x12b5c9}},
    {Body::Classic, {0xf28bb0, 0xf28bb0, 0xfaf5ea, Pattern::TwoTone, 0xfaf5ea}},
    {Body::Rally, {0xf4f6f8, 0xf4f6f8, 0x18a558, Pattern::Swoosh, 0xe2b43a}},
    {Body::Monster, {0x1d55d0, 0x1d55d0, 0xff6a13, Pattern::Flames, 0xffc21a}},
    {Body::HotRod, {0x23202b, 0x23202b, 0xf2441c, Pattern::Flames, 0xd8231c}},
    {Body::Tourer, {0xb9c3cf, 0xb9c3cf, 0x1d2a52, Pattern::Racing, 0x4a505a}},
    {Body::Supercar, {0x8fe01e, 0x8fe01e, 0x17181d, Pattern::Band, 0x3a3f48}},
    {Body::Racer, {0xffcf1c, 0xffcf1c, 0xd8231c, Pattern::Racing, 0xd8231c}},
};

// Goes row by row with the police liveries: the same number chooses a pursuer's body and its
// paint.
constexpr Body kPursuerBodies[kPursuers] = {
    Body::Cruiser, Body::Saloon,  Body::Suv, Body::Muscle, Body::Estate,   Body::Pickup,
    Body::Rally,   Body::Classic, Body::Van, Body::Tourer, Body::Supercar, Body::Racer};
constexpr Body kTrafficBodies[kTrafficShapes] = {Body::Saloon, Body::Hatchback, Body::Suv,
                                                 Body::Pickup, Body::Estate,    Body::Muscle,
                                                 Body::Van,    Body::Compact};
constexpr Body kPatrolBodies[kPoliceTrafficKinds] = {Body::Cruiser, Body::Suv, Body::Muscle,
                                                     Body::Estate};

CarShape PoliceShape(Body body) {
    CarShape shape = ShapeOf(body);
    // This one bit brings the siren lights and the glow, changes the strip tail lamp and drops the
    // chrome detail on the side. It also changes the mesh key, so police and civilian versions of
    // a body stay apart.
    shape.extras |= kPoliceKit;
    return shape;
}

/// Everyday cars stand on smaller wheels than the player's.
CarShape OnTrafficWheels(CarShape shape) {
    // Only the radius shrinks. The width stays, so the wheels keep their distance from the middle,
    // and FitWheels lowers the hubs to match.
    shape.wheel.radius *= 0.9f;
    shape.wheel.spokes = 5;
    return shape;
}

// The cruiser's extras read 2 as it stands and 131074 with the police kit, which gives two keys.
// Wheel size is not included; that works because the smaller wheels are only ever paired with
// Detail::Traffic. A new change to a shape's measures would need a place in the key.
std::string KeyOf(const CarShape& shape, Detail detail) {
    return fmt::format("car {} {} {}", shape.name, shape.extras, static_cast<int>(detail));
}

void FitWheels(Object& car, CarModel& model, const CarShape& shape, Detail detail) {
    constexpr const char* kNames[] = {"WheelFL", "WheelFR", "WheelBL", "WheelBR"};
    for (int i = 0; i < 4; ++i) {
        // Even numbers are the left wheels, on the +x side, and odd ones the right; the first two
        // are at the front. The hub's height is the wheel's radius, so the tyre just touches the
        // ground at y = 0.
        const int side = i % 2 ? -1 : 1;
        const Vec3 hub(side * shape.HalfTrack(), shape.wheel.radius,
                       shape.Z(i < 2 ? shape.axle.front : shape.axle.back));
        const bool fine = detail == Detail::Player;
        MeshRenderer& wheel =
            AddMesh(car, kNames[i], (fine ? FineWheel : PlainWheel)(shape.wheel, side), hub);
        // Reads the body's renderer, so FitBody must have run before this function.
        if (fine) wheel.material = model.body->material;
        wheel.castsShadow = fine;
        wheel.drawDistance = fine ? 0 : kTrafficWheelDistance;
        model.wheels[i] = wheel.Owner();
        model.wheelRenderers[i] = wheel;
    }
    model.wheelRadius = shape.wheel.radius;
}

CarModel BuildCar(Object& car, const CarShape& shape, Detail detail, TextureRef skin) {
    CarModel model;
    FitBody(car, model, CarBodyMesh(KeyOf(shape, detail), shape, detail), std::move(skin));
    FitWheels(car, model, shape, detail);
    if (shape.Has(kPoliceKit)) FitSirenLights(car, model, LightBarOf(shape));
    if (shape.Has(kPoliceKit) && detail == Detail::Player) FitGroundGlow(model);
    model.exhausts = MirroredPair(ExhaustOf(shape));

    // The box starts low even on a lifted truck, so that it meets what the others meet.
    const double floor = std::min(shape.y.sill, 0.35f);
    // The monster's sill is at 1.35, but its floor is taken as 0.35; with a roof at 2.98 the box
    // is 2.63 high and centred at 1.665. The cruiser's sill of 0.27 is already lower and is used
    // as it is.
    model.box = {{0, (floor + shape.y.roof) / 2, 0},
                 {shape.width, shape.y.roof - floor, shape.length}};
    const float bonnet = shape.Z(shape.axle.front);
    const Vec3 wing(shape.HalfWidth() * 0.78, DeckHeight(shape, bonnet), bonnet);
    // One mount on each front wing and one on the roof, 0.4 ahead of its back edge. On the cruiser
    // the wings are about 0.91 from the middle and 1.61 ahead of it. The third mount is the first
    // with x negated, so the two stay symmetrical.
    model.gunMounts = {wing, Vec3(0, shape.y.roof, shape.Z(shape.cabin.roofBack) - 0.4),
                       wing * Vec3(-1, 1, 1)};
    return model;
}

CarModel BuildPlayerCar(Object& car, const CarShape& shape, TextureRef skin) {
    CarModel model = BuildCar(car, shape, Detail::Player, std::move(skin));
    // Given the same key as the body's mesh, so both must be built from the same shape and detail.
    FitSeeThroughTwin(car, model, KeyOf(shape, Detail::Player));
    return model;
}

}  // namespace

CarModel BuildPoliceCar(Object& car, int livery) {
    // A number from kPoliceLiveries up falls back to livery 0.
    return BuildPlayerCar(car, PoliceShape(Body::Cruiser),
                          PoliceSkin(livery < kPoliceLiveries ? livery : 0));
}

CarModel BuildCivilianCar(Object& car, int model) {
    const Civilian& civilian = kCivilians[RowIn(kCivilians, model)];
    const CarShape shape = ShapeOf(civilian.body);
    return BuildPlayerCar(car, shape, CarSkin(shape.name, civilian.livery, 320));
}

// `model` counts through the civilian cars, so an interceptor has the body of the civilian car
// with that number, in the first police livery and with its lights flashing.
CarModel BuildInterceptor(Object& car, int model) {
    const CarShape shape = PoliceShape(kCivilians[RowIn(kCivilians, model)].body);
    CarModel built = BuildPlayerCar(car, shape, PoliceSkin(0));
    FlashForever(car, built);
    return built;
}

CarModel BuildPursuer(Object& car, int model) {
    const int row = RowIn(kPursuerBodies, model);
    CarModel built =
        BuildCar(car, PoliceShape(kPursuerBodies[row]), Detail::Player, PoliceSkin(row));
    FlashForever(car, built);
    return built;
}

CarModel BuildTrafficCar(Object& car, int shape, int colour) {
    const Body body = kTrafficBodies[RowIn(kTrafficBodies, shape)];
    return BuildCar(car, OnTrafficWheels(ShapeOf(body)), Detail::Traffic,
                    TrafficSkin(colour, false));
}

CarModel BuildPoliceTrafficCar(Object& car, int kind) {
    const int row = RowIn(kPatrolBodies, kind);
    // The kind picks the body and the livery together. There are fewer patrol liveries than
    // bodies, so kind 3, the estate, wears livery 0 again.
    CarModel model = BuildCar(car, OnTrafficWheels(PoliceShape(kPatrolBodies[row])),
                              Detail::Traffic, PoliceTrafficSkin(row, false));
    FlashForever(car, model);
    return model;
}

}  // namespace vandrell::art
