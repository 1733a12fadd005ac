/*
 * Shapes three wooded mountain places, each with a lake on one side of the road for part of the
 * loop. Every height function builds its hills first and passes them through WithLake last, which
 * drags the chosen side down far enough for the water level in that place's record to cover it.
 * Ground functions then colour by steepness, height or column, and dress functions set crags and
 * waterfalls on the stretches where the terrain has its pass or gorge.
 */
#include <cmath>

#include "art/places/buildings.h"
#include "art/places/horizon.h"
#include "art/places/plants.h"
#include "art/places/roadside.h"

// Roads through wooded mountains.
namespace vandrell::art {
namespace {

constexpr Color kSnow = Rgb(0xe4ecfa);
constexpr Color kGranite = Rgb(0x8a8c9c);

/// Sinks the ground on one side of the road into a lake, between two points of the loop.
float WithLake(float height, float x, float s, float from, float to) {
    // The weight is a product, so the lake needs both the right s and the right side. It deepens
    // from x = 9 to 30 and, with the second Ramp's bounds reversed, fades out again from 130 to
    // 200. Callers wanting the lake on the negative side pass -x. Ground at height 0 sinks below a
    // water level of -2.5 once the weight passes 2.5 / 6, about 0.42.
    return glm::mix(height, -6.f, Within(s, from, to, 1) * Ramp(x, 9, 30) * Ramp(x, 200, 130));
}

float ColoradoHeight(float x, float s) {
    // Cliffs rise on both sides for the pass, starting 12 from the middle so the road stays open.
    // Swell at 0.5 adds 10 + 20 * 0.5 = 20 to the hills.
    const float pass =
        Within(s, 15, 20, 1) * Ramp(std::abs(x), 12, 30) * (10 + 20 * Swell(x, s, 28));
    const float bank = 0.7f * Ramp(std::abs(x), 8, 11.5f);
    // Bank, hills and pass are summed before the lake is cut, so the water side loses all of them
    // in proportion.
    return WithLake(bank + Hills(x, s, 24, 22) + pass, -x, s, 24, 29);
}

Color ColoradoGround(const Spot& spot) {
    return spot.steep > 0.24f ? kGranite : Mottled(spot, kSnow, Rgb(0xd0dff6));
}

void DressColorado(Stretch& stretch) {
    const bool village = stretch.In(7, 10) || stretch.In(30, 33);
    FurnishRoad(stretch);
    if (village) {
        stretch.Strew(Chalet, {20, 60}, 3, {.room = 8});
        if (stretch.Every(3, 1)) stretch.Span(CableCar, 0.5f);
    } else if (stretch.Every(4, 1)) {
        stretch.Put(Billboard, 18, 0.5f, {.room = 8});
        stretch.Put(Chalet, -25, 0.7f, {.room = 10});
    }
    if (stretch.In(15, 20)) stretch.Rows(Crag(kGranite, kSnow), 17, 4);
    if (stretch.Index() == 17) stretch.Span(RockArch(kGranite, kSnow), 0.5f);
    if (stretch.Index() == 21) stretch.Span(Trestle(kDarkTimber), 0.5f);
    // The rail stands on the negative side, where ColoradoHeight puts its lake, and runs one
    // stretch further at each end than the lake's 24 to 29.
    if (stretch.In(23, 30)) stretch.Row(GuardRail, -8.3f, 10);
    stretch.Rows(MarkerPost, 8.5f, 6, {.scale = 1.4f, .small = true});
    stretch.Strew(SnowyPine, {13, 35}, village ? 3 : 7);
    stretch.Strew(SnowyPine, {37, 150}, 16, {.scale = 1.3f});
    stretch.Strew(Boulder(kGranite), {11.5f, 30}, 3, {.scale = 1.3f});
}

void ColoradoFarView(Horizon& horizon) {
    horizon.Clouds(7, 2.6f);
    horizon.Mountains({.height = 17, .peakEvery = 19, .color = Rgb(0x6478ac), .cap = Color{}});
    horizon.Mountains({.height = 8, .peakEvery = 14, .color = Rgb(0x406884), .cap = kSnow});
}

float VirginiaHeight(float x, float s) {
    return WithLake(Hills(x, s, 28, 18), x, s, 19, 23);
}

Color VirginiaGround(const Spot& spot) {
    return Mottled(spot, Rgb(0x94ac44), spot.column == 0 ? Rgb(0xb8b048) : Rgb(0xd88c38), 26);
}

void DressVirginia(Stretch& stretch) {
    const Colors autumn{Rgb(0xf07820), Rgb(0xd83c28), Rgb(0xf8bc28),
                        Rgb(0xf09828), Rgb(0xb82c38), Rgb(0xa0b038)};
    const bool village = stretch.In(8, 11) || stretch.In(27, 30);
    FurnishRoad(stretch);
    // Every(19, 9) falls on stretches 9 and 28, one inside each village range, so the church has
    // to move if the villages do.
    if (stretch.Every(19, 9)) stretch.Put(Church, -23, 0.5f, {.room = 15});
    if (stretch.Every(6, 1)) stretch.Put(Billboard, 18, 0.5f, {.scale = 0.85f, .room = 9});
    if (stretch.Every(11, 4)) stretch.Put(Barn, -27, 0.5f, {.room = 16});
    if (stretch.Index() == 15) stretch.Span(TrussBridge(Rgb(0xb03830)), 0);
    if (village) {
        stretch.Strew(Farmhouse, {21, 34}, 2, {.room = 9});
        stretch.Rows(Fence(kWhitewash), 10, 12);
    } else {
        stretch.Rows(LowWall(Rgb(0xb0a89c)), 9.2f, 5);
    }
    stretch.Strew(LeafyTree(autumn), {15.5f, 34}, village ? 3 : 5, {.scale = 1.2f});
    stretch.Strew(LeafyTree(autumn), {37, 130}, 14, {.scale = 1.45f});
    stretch.Strew(SlimTree({Rgb(0xffd030)}), {13, 30}, 1);
    stretch.Strew(Bush(autumn), {11.5f, 22}, 5, {.small = true});
}

void VirginiaFarView(Horizon& horizon) {
    horizon.Clouds(9, 2.8f);
    horizon.Mountains({.height = 9, .peakEvery = 26, .color = Rgb(0x5c80c8)});
    horizon.Mountains({.height = 5.5f, .peakEvery = 20, .color = Rgb(0xc07848)});
}

float OregonHeight(float x, float s) {
    // No absolute value is taken here, so only the positive side rises into a gorge. The lake goes
    // on the other side, at another part of the loop.
    const float gorge = Within(s, 24, 29, 1) * Ramp(x, 13, 26) * (16 + 12 * Swell(x, s, 30));
    return WithLake(Hills(x, s, 30, 13) + gorge, -x, s, 10, 16);
}

Color OregonGround(const Spot& spot) {
    // The water level is -2, so the height test gives a stony shore one unit above the surface as
    // well as the lake bed below it.
    if (spot.steep > 0.3f || spot.y < -1) return Mottled(spot, Rgb(0x8c9498), Rgb(0x6c8c70), 14);
    return Mottled(spot, Rgb(0x48984c), Rgb(0x80b048), 24);
}

void LogPile(const Site& site) {
    // Three logs lie at the bottom and two rest above, each centred halfway between its
    // neighbours. Centres are 1.5 apart and the radius is 0.8, so logs side by side overlap by 0.1
    // and show no gap.
    for (const Vec2& end :
         Outline{{-1.5f, 0.6f}, {0, 0.6f}, {1.5f, 0.6f}, {-0.75f, 1.9f}, {0.75f, 1.9f}}) {
        site->Use(Rgb(0x7a4c30)).Tube({end, -4}, {end, 4}, 0.8f, 0.8f, 6, Shading::Flat, false);
        site->Use(Rgb(0xecc488)).Disc({end, 4}, kAxisZ, 0.8f, 6);
    }
}

void Waterfall(const Site& site) {
    site->Use(Rgb(0x78848c)).TaperedBox({5, 10, -3}, {12, 22, 9}, Vec2(0.8f), {1.5f, 0});
    // Gives five strips, at x = 1.5, 2.6, 3.7, 4.8 and 5.9. They meet edge to edge at the top; at
    // the foot each is 1.4 wide for a step of 1.1, so neighbours overlap by 0.3 as the water
    // spreads.
    for (float x = 1.5f; x < 6; x += 1.1f) {
        site->Use(Mix(Rgb(0x90d8f4), Color{}, site.Roll(0, 1)), 0.6f);
        site->Face({{x, 21.1f, 0.9f}, {x + 1.1f, 21.1f, 0.9f}, {x - 0.6f, 0, 4}, {x - 2, 0, 4}},
                   kAxisZ);
    }
    for (const float x : {-1.f, 1.5f, 4.f})
        site.Blob({x, 1.2f, 5}, Vec3f(site.Roll(1.4f, 2.2f)), Color{});
}

void DressOregon(Stretch& stretch) {
    FurnishRoad(stretch);
    if (stretch.Every(12, 8)) stretch.Span(Trestle(Rgb(0x8c5838)), 0.3f);
    if (stretch.Index() == 13) stretch.Span(TrussBridge(Rgb(0x4c9c84)), 0);
    if (stretch.Every(6, 4)) stretch.Put(Billboard, 17, 0.2f, {.scale = 0.85f, .room = 9});
    if (stretch.Every(5, 2)) stretch.Put(Farmhouse, 23, 0.6f, {.room = 12});
    if (stretch.Every(2, 1)) stretch.Scatter(LogPile, {13, 16}, 1, {.room = 5});
    stretch.Row(GuardRail, -8.3f, 10);
    if (stretch.In(24, 29)) {
        stretch.Row(Crag(Rgb(0x8c9498), Rgb(0x68a848)), 21, 4);
        // The fall gets a set height of 0 because its spot at 13.5 is already on the gorge slope,
        // which begins at 13.
        if (stretch.Every(2)) stretch.Put(Waterfall, 13.5f, 0.6f, {.room = 9, .y = 0});
    }
    stretch.Row(MarkerPost, 8.4f, 6, {.small = true});
    stretch.Strew(TallFir, {15, 35}, 6);
    stretch.Strew(TallFir, {37, 120}, 14, {.scale = 1.1f});
    stretch.Strew(Fern, {10.5f, 18}, 5, {.small = true});
    stretch.Strew(Boulder(Rgb(0x7c8c80)), {11.5f, 24}, 2, {.scale = 1.2f, .small = true});
    stretch.Strew(Flowers({Rgb(0xb070e8), Rgb(0xf070b0)}), {10, 14}, 3, {.small = true});
}

void OregonFarView(Horizon& horizon) {
    horizon.Clouds(8, 3.4f);
    horizon.Volcano(-2, 12, Rgb(0x6888a8), {Color{}});
    horizon.Mountains({.height = 5.5f, .peakEvery = 14, .color = Rgb(0x3c7470)});
}

}  // namespace

// The water level has to lie between the lake floor of -6 and the lowest dry ground, or the lake
// would vanish or the land would flood.
const PlaceArt kColorado{
    .climate = {.zenith = Rgb(0x1460d4),
                .horizon = Rgb(0xcce2fa),
                .sunset = Rgb(0xffb8a0),
                .dusk = Rgb(0x6470b8)},
    .road = RoadStyle{.asphalt = Rgb(0x4e5668), .verge = kSnow},
    .water = WaterStyle{.level = -2.5f, .shallow = Rgb(0xb8ecf8), .deep = Rgb(0x48a0d8)},
    .signs = {{{"COLORADO", "Elevation 11,990 ft"},
               {"Eagle Pass", "Chains advised"},
               {"Ski Summit", "FRESH POWDER", Rgb(0x1c64d0)},
               {"Hot Cocoa", "AT THE LODGE", Rgb(0x8c3c24), Rgb(0xffe8c0)},
               {"Elk Inn", "WARM BEDS", Rgb(0x146848), Rgb(0xffe070)},
               {"Gold Mine", "TOURS AT NOON", Rgb(0xc82c2c), Rgb(0xffd840)}}},
    .height = ColoradoHeight,
    .ground = ColoradoGround,
    .dress = DressColorado,
    .farView = ColoradoFarView,
};

const PlaceArt kVirginia{
    .climate = {.zenith = Rgb(0x3484dc),
                .horizon = Rgb(0xe4e8e4),
                .sunset = Rgb(0xffbc70),
                .dusk = Rgb(0x8868a0)},
    .road = RoadStyle{.kerb = {kWhitewash, Rgb(0x8c8880)}, .verge = Rgb(0xc89850)},
    .water = WaterStyle{.level = -2, .shallow = Rgb(0x68b0b0), .deep = Rgb(0x2c70a0)},
    .signs = {{{"VIRGINIA", "The Old Dominion"},
               {"Blue Ridge", "Scenic overlook", Rgb(0x6c4424)},
               {"Apple Cider", "PRESSED TODAY", Rgb(0xc02c28)},
               {"Pumpkins", "PICK YOUR OWN", Rgb(0xe87414)},
               {"Antiques", "SINCE 1776", Rgb(0x24406c), Rgb(0xffe8b0)},
               {"Caverns", "54 DEGREES ALL YEAR", Rgb(0x543c84)}}},
    .height = VirginiaHeight,
    .ground = VirginiaGround,
    .dress = DressVirginia,
    .farView = VirginiaFarView,
};

const PlaceArt kOregon{
    .climate = {.zenith = Rgb(0x5c9cc8),
                .horizon = Rgb(0xcce4e0),
                .sunset = Rgb(0xf8c090),
                .dusk = Rgb(0x507ca0),
                .fogStart = 30},
    .road =
        RoadStyle{
            .asphalt = Rgb(0x4c545e), .kerb = {kWhitewash, Rgb(0x2c8460)}, .verge = Rgb(0x8c7c5c)},
    .water = WaterStyle{.level = -2, .shallow = Rgb(0x58b8b0), .deep = Rgb(0x1c6c88)},
    .signs = {{{"OREGON", "The Beaver State"},
               {"Crater Lake", "Forest road  31", Rgb(0x6c4424)},
               {"Bigfoot", "CROSSING AHEAD", Rgb(0xf0b820), Rgb(0x30241c)},
               {"Coffee", "STRONG AND HOT", Rgb(0x5c3824), Rgb(0xffe0b0)},
               {"Timber Co.", "WE PLANT TWO", Rgb(0x186844)},
               {"Salmon Run", "BAIT & TACKLE", Rgb(0xe86850)}}},
    .height = OregonHeight,
    .ground = OregonGround,
    .dress = DressOregon,
    .farView = OregonFarView,
};

}  // namespace vandrell::art
