#include <cmath>

#include "art/places/buildings.h"
#include "art/places/horizon.h"
#include "art/places/plants.h"
#include "art/places/roadside.h"

// The two coast roads. Both have the sea on the right.
namespace vandrell::art {
namespace {

constexpr Color kSand = Rgb(0xf6e2b0);

float FloridaHeight(float x, float s) {
    const float causeway = Within(s, 16, 21, 1), shore = 25 + 12 * Swell(0, s, 150);
    const float beach = x < 0 ? -6 * Ramp(-x, shore - 16, shore + 60) : 0;
    const float keys = -5 + 6.5f * Ramp(Swell(x, s, 70), 0.55f, 0.9f) * Ramp(std::abs(x), 15, 40);
    return glm::mix(beach, keys, causeway);
}

Color FloridaGround(const Spot& spot) {
    if (spot.x < 0 || spot.y < -0.05f || spot.y > 0.05f)
        return Mix(kSand, Rgb(0xdcc08c), Ramp(spot.y, -0.3f, -1));
    return spot.column == 0 ? Rgb(0xf0d4c4) : Mottled(spot, Rgb(0x6cc04a), Rgb(0x8fd058));
}

void DressFlorida(Stretch& stretch) {
    FurnishRoad(stretch);
    stretch.Float(Sailboat, {-50, -190}, 2);
    if (stretch.In(15, 22)) {
        stretch.Rows(LowWall(kWhitewash), 8.3f, 6, {.y = 0});
        stretch.Float(Sailboat, {25, 140}, 2);
        stretch.Strew(Palm, {24, 110}, 14);
        if (stretch.Index() == 18) stretch.Put(Lighthouse, 34, 0.5f);
        return;
    }
    if (stretch.Every(20, 8)) stretch.Put(FerrisWheel, -52, 0.5f, {.room = 22});
    if (stretch.Every(5, 2)) stretch.Put(Billboard, -18, 0.8f, {.room = 7});
    if (stretch.Every(2)) stretch.Put(LifeguardHut, -21, 0.35f, {.room = 4});
    for (const float along : {0.17f, 0.5f, 0.83f}) {
        const bool low = stretch.In(11, 15) || stretch.In(29, 33) || stretch.Roll(0, 1) < 0.15f;
        stretch.Put(low ? (along == 0.5f ? Shop : Villa) : Hotel, low ? 23 : 27, along);
    }
    stretch.Scatter(stretch.In(22, 29) ? Skyscraper : Hotel, {56, 110}, 2, {.room = 12});
    stretch.Row(Palm, 13, 4);
    stretch.Row(Palm, -13, 3, {.yaw = 40});
    stretch.Scatter(Parasol, {-13, -25}, 7, {.small = true});
    stretch.Row(Bush({Rgb(0x3fa048), Rgb(0xf0609c), Rgb(0x58b848)}), 15.5f, 5, {.small = true});
    stretch.Row(StreetClutter, 10, 4, {.small = true});
    stretch.Row(MarkerPost, -8.4f, 6, {.small = true});
}

void FloridaFarView(Horizon& horizon) {
    horizon.Clouds(11, 3);
    horizon.Skyline({-12, 34}, 7, Rgb(0x9cc0e4));
}

float GoldenGateway(float s) {
    return Within(s, 8.3f, 13.7f, 0.7f);
}

float CaliforniaHeight(float x, float s) {
    const float out = std::abs(x), rough = Swell(x, s, 17, 4);
    const float cliffs = 1 - Within(s, 20, 25, 1), foot = 11 + 9 * Swell(0, s, 110);
    const float inland =
        cliffs * Ramp(x, foot, foot + 20) * (13 + 13 * Swell(x, s, 60) + 7 * rough) +
        Hills(x, s, 34, 20);
    const float seaward = -17 * Ramp(out, foot, foot + 30 + 30 * rough) - 3 * Ramp(out, 50, 110);
    return glm::mix(x > 0 ? inland : seaward, -20.f, GoldenGateway(s) * Ramp(x, 190, 90));
}

Color CaliforniaGround(const Spot& spot) {
    if (spot.y < -10) return kSand;
    if (spot.steep > 0.2f) return Mix(Rgb(0xe0a468), Rgb(0xc07c50), Swell(spot.y * 9, spot.s, 45));
    return Mottled(spot, Rgb(0x8cb848), Rgb(0xd4c05c));
}

void DressCalifornia(Stretch& stretch) {
    const Color bridgeRed = Rgb(0xe04a2c);
    FurnishRoad(stretch);
    stretch.Float(Sailboat, {-60, -200}, 1);
    if (stretch.In(8, 14)) {
        if (stretch.Every(3)) stretch.Span(SuspensionTower(bridgeRed, 2.8f), 0.5f);
        stretch.Rows(Fence(bridgeRed), 8.3f, 10, {.y = 0});
        stretch.Float(Sailboat, {30, 90}, 1);
        return;
    }
    if (stretch.Every(12, 5) && !stretch.In(0, 8))
        stretch.Span(RockArch(Rgb(0xd49860), Rgb(0x8cb848)), 0.5f);
    if (stretch.Every(11, 4)) stretch.Put(Lighthouse, -62, 0.5f, {.scale = 1.3f, .room = 14});
    if (stretch.In(20, 25)) {
        stretch.Put(Billboard, 19, 0.1f, {.room = 7});
        stretch.Scatter(Villa, {22, 90}, 5, {.room = 8});
        stretch.Row(Palm, 14, 4, {.scale = 1.3f});
    } else {
        stretch.Row(Crag(Rgb(0xe0ac70), Rgb(0x8cb848)), 21, 6);
        stretch.Scatter(Villa, {44, 70}, 1, {.room = 8});
        stretch.Scatter(Palm, {15.2f, 16}, 2);
    }
    stretch.Row(GuardRail, -8.3f, 10);
    stretch.Float(Butte(Rgb(0xb88058), Rgb(0x8cb848)), {-52, -130}, 2, {.scale = 0.85f});
    stretch.Scatter(LeafyTree({Rgb(0x3f8448), Rgb(0x5c9840)}), {37, 100}, 6);
    stretch.Strew(Bush({Rgb(0x4c9444), Rgb(0x7ca848)}), {11.5f, 30}, 4);
    stretch.Strew(Flowers({Rgb(0xff9420), Rgb(0xffd030)}), {10, 15}, 7, {.small = true});
    stretch.Scatter(Boulder(Rgb(0xcc9464)), {10.5f, 16}, 5, {.small = true});
}

void CaliforniaFarView(Horizon& horizon) {
    horizon.Clouds(8, 2.6f);
    horizon.Mountains({.bearings = {-3, 70}, .height = 8, .peakEvery = 16, .color = Rgb(0x7898b0)});
    horizon.Mountains({.bearings = {9, 70}, .height = 5.5f, .color = Rgb(0x88a860)});
}

}  // namespace

const PlaceArt kFlorida{
    .climate = {.zenith = Rgb(0x1688ec),
                .horizon = Rgb(0xc0f0f8),
                .sunset = Rgb(0xffa888),
                .dusk = Rgb(0xb05ca8),
                .sunSide = -1},
    .road = RoadStyle{.kerb = {kWhitewash, Rgb(0xff6f91)}, .verge = Rgb(0xecdcc4)},
    .water = WaterStyle{.level = -1},
    .signs = {{{"FLORIDA", "The Sunshine State"},
               {"Key West", "Causeway  12"},
               {"Flamingo", "HOTEL & POOL", Rgb(0xf0508c)},
               {"Fresh OJ", "SQUEEZED DAILY", Rgb(0xff8c1a)},
               {"Gator Park", "NEXT EXIT", Rgb(0x189c68), Rgb(0xfff070)},
               {"Surf's Up!", "BOARDS FOR HIRE", Rgb(0x14a0dc)}}},
    .height = FloridaHeight,
    .ground = FloridaGround,
    .dress = DressFlorida,
    .farView = FloridaFarView,
};

const PlaceArt kCalifornia{
    .climate = {.horizon = Rgb(0xd0e8f4),
                .sunset = Rgb(0xffb460),
                .dusk = Rgb(0x9c68a4),
                .sunSide = -1},
    .road = RoadStyle{.verge = Rgb(0xd4b888)},
    .water = WaterStyle{.level = -12, .shallow = Rgb(0x40c8d0), .deep = Rgb(0x1468b8)},
    .signs = {{{"CALIFORNIA", "The Golden State"},
               {"Coast Road", "Big Sur  26"},
               {"Star Tours", "SEE THE STUDIOS", Rgb(0x7a3cc8), Rgb(0xffe060)},
               {"Taco Cove", "FISH TACOS 2 MI", Rgb(0xe8502c)},
               {"Big Wave", "SURF SCHOOL", Rgb(0x1490d0)},
               {"Vineyard", "TASTINGS DAILY", Rgb(0x9c2850)}}},
    .height = CaliforniaHeight,
    .ground = CaliforniaGround,
    .dress = DressCalifornia,
    .farView = CaliforniaFarView,
};

}  // namespace vandrell::art
