#include <cmath>

#include "art/places/buildings.h"
#include "art/places/horizon.h"
#include "art/places/plants.h"
#include "art/places/roadside.h"

// The mill town and the big city.
namespace vandrell::art {
namespace {

float OhioHeight(float x, float s) {
    return Hills(x, s, 18, 110);
}

Color OhioGround(const Spot& spot) {
    return spot.column == 0 ? Rgb(0xb0aca4) : Mottled(spot, Rgb(0x9c9488), Rgb(0x84a054), 50);
}

void DressOhio(Stretch& stretch) {
    const float side = stretch.Every(2) ? 1 : -1;
    const bool railway = stretch.In(12, 17) || stretch.In(28, 32);
    FurnishRoad(stretch);
    if (stretch.Every(4, 3)) stretch.Span(stretch.Every(3) ? Overpass : PipeBridge, 0.02f);
    stretch.Put(Mill, 27 * side, 0.3f, {.room = 19});
    stretch.Put(Chimney, 22 * side, 0.62f, {.room = 3});
    stretch.Put(stretch.Every(3) ? WaterTower : Containers, 24 * side, 0.82f, {.room = 7});
    if (stretch.Every(3, 1)) {
        stretch.Put(Mill, -29 * side, 0.5f, {.room = 19});
    } else if (stretch.Every(3)) {
        stretch.Put(BlastFurnace, -23 * side, 0.5f, {.room = 16});
    } else {
        for (const float along : {0.35f, 0.6f})
            stretch.Put(StorageTank, -25 * side, along, {.room = 8});
        stretch.Put(Billboard, -20 * side, 0.9f, {.room = 7});
    }
    if (stretch.Every(4))
        stretch.Put(CoolingTower, stretch.Every(8) ? -72 : 72, 0.5f, {.room = 20});
    if (railway) stretch.Row(FreightWagon, -13.5f, 6);
    stretch.Strew(Mill, {56, 130}, 1, {.room = 18});
    stretch.Strew(Chimney, {42, 130}, 1, {.room = 3});
    stretch.Rows(LowWall(kConcrete), 9.3f, 4);
    stretch.Strew(Bush({Rgb(0x6c9444), Rgb(0x9ca048)}), {11.5f, 15}, 4, {.small = true});
}

void OhioFarView(Horizon& horizon) {
    horizon.Clouds(12, 3.4f);
    horizon.Mountains({.height = 3.5f, .peakEvery = 22, .color = Rgb(0x788c94)});
    horizon.Skyline({-24, 18}, 5.5f, Rgb(0x9490a0));
}

float NewYorkHeight(float, float s) {
    return -14 * Within(s, 20.2f, 25.8f, 0.15f);
}

Color NewYorkGround(const Spot& spot) {
    const bool park = spot.s > 12 && spot.s < 16 && spot.x < 0 && spot.column > 0;
    if (park) return Mottled(spot, Rgb(0x60b044), Rgb(0x80c04c));
    return spot.column < 2 ? Rgb(0xc4c0bc) : Rgb(0x70727c);
}

void ZebraCrossing(const Site& site) {
    site->Use(kWhitewash, 0.2f);
    for (float x = -5.6f; x < 5.6f; x += 1.5f) {
        site->Face({{x, 0.03f, 0}, {x + 0.7f, 0.03f, 0}, {x + 0.7f, 0.03f, -4}, {x, 0.03f, -4}},
                   kAxisY);
    }
}

void DressNewYork(Stretch& stretch) {
    const Prop tree = LeafyTree({Rgb(0x58a840), Rgb(0x80b840)});
    FurnishRoad(stretch);
    if (stretch.In(20, 26)) {
        if (stretch.Every(3)) stretch.Span(SuspensionTower(Rgb(0xc8b08c), 5), 0.5f);
        stretch.Rows(Fence(kSteel), 8.3f, 10, {.y = 0});
        if (stretch.Every(2)) stretch.Put(CargoShip, 90 * stretch.AnySide(), 0.5f, {.yaw = 70});
        return;
    }
    for (const float side : {1.f, -1.f}) {
        if (side < 0 && stretch.In(12, 16)) {
            stretch.Row(Fence(kIron), -11.5f, 10);
            stretch.Scatter(tree, {-16, -100}, 14, {.scale = 1.2f});
            stretch.Put(Skyscraper, -130, 0.5f, {.scale = 1.3f});
            continue;
        }
        for (const float along : {0.28f, 0.53f, 0.78f})
            stretch.Put(CityBlock, (22.5f + stretch.Roll(0, 2)) * side, along);
        stretch.Put(Skyscraper, 52 * side, 0.5f, {.scale = 1.2f});
        stretch.Put(Skyscraper, 58 * side, 0.03f);
        stretch.Put(tree, 10.8f * side, 0.6f, {.scale = 0.55f});
    }
    stretch.Rows(StreetClutter, 9.6f, 6, {.small = true});
    stretch.Put(TrafficLight, stretch.Every(2) ? 8.6f : -8.6f, 0.12f);
    stretch.Span(ZebraCrossing, 0.02f);
    if (stretch.Every(20, 10)) stretch.Span(Trestle(Rgb(0x3c7060)), 0.03f);
}

void NewYorkFarView(Horizon& horizon) {
    horizon.Clouds(8, 2.8f);
    horizon.Skyline({-55, 55}, 8, Rgb(0xa0b4d4));
    horizon.Skyline({-18, 18}, 13, Rgb(0x8098c0));
}

}  // namespace

const PlaceArt kOhio{
    .climate = {.zenith = Rgb(0x4c88c4),
                .horizon = Rgb(0xe0dcd0),
                .sunset = Rgb(0xf89858),
                .dusk = Rgb(0x9c6080),
                .fogStart = 100},
    .road = RoadStyle{.asphalt = Rgb(0x52545c),
                      .dashes = kWhitewash,
                      .kerb = {Rgb(0xf0c028), kIron},
                      .verge = Rgb(0x9c9890)},
    .headroom = kFlyingHeadroom,
    .signs = {{{"OHIO", "The Buckeye State"},
               {"Cleveland", "Trucks keep right"},
               {"Erie Steel", "FORGED SINCE 1902", Rgb(0x283c5c), Rgb(0xffb030)},
               {"Tire Works", "WE KEEP YOU ROLLING", Rgb(0x24242c), Rgb(0xffe040)},
               {"Chili Diner", "OPEN 24 HOURS", Rgb(0xc82c24)},
               {"Glass & Co.", "NOW HIRING", Rgb(0x148890)}}},
    .height = OhioHeight,
    .ground = OhioGround,
    .dress = DressOhio,
    .farView = OhioFarView,
};

const PlaceArt kNewYork{
    .climate = {.horizon = Rgb(0xd0e0f4),
                .sunset = Rgb(0xffb080),
                .dusk = Rgb(0x7c5cb0),
                .fogStart = 90,
                .noonBearing = 170},
    .road = RoadStyle{.asphalt = Rgb(0x585c68),
                      .dashes = kWhitewash,
                      .kerb = {Rgb(0xf0c028), kConcrete},
                      .verge = Rgb(0xc4c0bc)},
    .water = WaterStyle{.level = -8, .shallow = Rgb(0x4890b0), .deep = Rgb(0x286898)},
    .signs = {{{"NEW YORK", "The Empire State"},
               {"Midtown", "Bridge & tunnel"},
               {"Pizza", "BY THE SLICE", Rgb(0xd82c24), Rgb(0xfff0c0)},
               {"Showtime!", "THE HIT MUSICAL", Rgb(0x5c1ca8), Rgb(0xffe040)},
               {"Deli 24h", "BAGELS & COFFEE", Rgb(0x108858)},
               {"Fizz Pop", "ICE COLD", Rgb(0x1478e0)}}},
    .height = NewYorkHeight,
    .ground = NewYorkGround,
    .dress = DressNewYork,
    .farView = NewYorkFarView,
};

}  // namespace vandrell::art
