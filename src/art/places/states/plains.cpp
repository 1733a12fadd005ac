/*
 * Builds three farming places, two of which share a green tree, a crop prop that joins up along a
 * row, and a ground function that colours land as a patchwork of fields. The river place is the
 * most tightly linked: its height function digs the riverbed and two crossings, its ground
 * function turns low land to sand, and its dress function puts bridges over the same ranges of s.
 */
#include <cmath>

#include "art/places/buildings.h"
#include "art/places/horizon.h"
#include "art/places/plants.h"
#include "art/places/roadside.h"

// Farmland and prairie.
namespace vandrell::art {
namespace {

Prop GreenTree() {
    return LeafyTree({Rgb(0x4c9c3c), Rgb(0x68b040), Rgb(0x388844)});
}

/// A patchwork of crops, each field a stretch long and a few strips of ground wide.
Color Fields(const Spot& spot) {
    constexpr std::array kCrops{Rgb(0x78bc40), Rgb(0xecc854), Rgb(0x54a03c), Rgb(0xa87848),
                                Rgb(0xa8cc48)};
    if (spot.column == 0) return kCrops[0];
    // One stretch along adds 2, one strip of four columns outwards adds 3 and crossing the road
    // adds 1; none is a multiple of 5, so each of these steps changes the crop. For s = 5.4,
    // column 2 and negative x the sum is 10 + 3 + 1 = 14, and 14 % 5 = 4 takes the last crop. The
    // sum must not be negative, because size() is unsigned and the value would wrap before the
    // remainder is taken.
    const int field = static_cast<int>(spot.s) * 2 + (spot.column + 2) / 4 * 3 + (spot.x < 0);
    return kCrops[field % kCrops.size()].Scaled(spot.column % 2 ? 1 : 0.93f);
}

/// For rows: a few long ridges of a crop.
Prop CropRows(Color crop) {
    return [=](const Site& site) {
        // Makes five ridges, at x = 0, 2.4, 4.8, 7.2 and 9.6.
        for (float x = 0; x < 12; x += 2.4f) {
            const Ring ridge{{x - 0.8f, -0.2f, 0}, {x, 1.1f, 0}, {x + 0.8f, -0.2f, 0}};
            site->Use(crop.Scaled(site.Roll(0.9f, 1.08f)));
            // The same cross-section is repeated at site.next, the offset to the next copy in the
            // row, so each ridge ends where that copy's ridge begins.
            site->Loft({ridge, {ridge[0] + site.next, ridge[1] + site.next, ridge[2] + site.next}});
        }
    };
}

float MissouriHeight(float x, float s) {
    // Swell is read at a fixed x, so the bank depends on s alone. At Swell 0.5 it is 18.5, and the
    // river deepens from x = 12.5 to 34.5.
    const float bank = 15 + 7 * Swell(0, s, 160);
    const float river = Ramp(x, bank - 6, bank + 16) * Ramp(x, 170, 120);
    // The crossings ignore x, so they cut through the road and the fields as well. Taking the
    // larger weight below, not the sum, keeps the mix from going past -7 where a crossing meets
    // the river.
    const float crossing = Within(s, 10.4f, 12.6f, 0.5f) + Within(s, 26.4f, 28.6f, 0.5f);
    return glm::mix(Hills(x, s, x > 0 ? 30 : 12, 40), -7.f, std::max(river, crossing));
}

Color MissouriGround(const Spot& spot) {
    // Comes before the side test so that crossings dug through the farmland get sand, not crops.
    // With the water level at -2.2 the beach starts 1.2 above the surface.
    if (spot.y < -1) return Rgb(0xc8b484);
    return spot.x > 0 ? Mottled(spot, Rgb(0x68b040), Rgb(0x88c048)) : Fields(spot);
}

void DressMissouri(Stretch& stretch) {
    FurnishRoad(stretch);
    // The steamboat and the trees on the far bank are placed before the early return, so bridge
    // stretches can have them too. At Swell 1 the river is fully deep from x = 38, so a boat at 40
    // or more clears the bank.
    if (stretch.Every(4, 2))
        stretch.Put(Steamboat, stretch.Roll(40, 60), 0.6f, {.scale = 1.15f, .yaw = -20});
    stretch.Scatter(GreenTree(), {150, 220}, 8, {.scale = 1.6f});
    // These ranges enclose the crossings dug at 10.4 to 12.6 and 26.4 to 28.6. The ground there
    // drops towards -7, so bridge and rails are given a height of 0 outright, and the return keeps
    // barns, fences and crops out of the water.
    if (stretch.In(10, 13) || stretch.In(26, 29)) {
        const Color steel = stretch.In(10, 13) ? Rgb(0x58a8c8) : Rgb(0xd8dce0);
        stretch.Put(TrussBridge(steel, 23), 0, 0, {.y = 0});
        stretch.Rows(GuardRail, 8.2f, 6, {.y = 0});
        return;
    }
    if (stretch.Every(3, 1)) {
        stretch.Put(GrainElevator, -33, 0.5f, {.room = 22});
    } else if (stretch.Every(3)) {
        for (const float along : {0.3f, 0.4f, 0.5f}) stretch.Put(Silo, -21, along, {.room = 5});
        stretch.Put(Barn, -38, 0.7f, {.room = 13});
    } else {
        stretch.Put(Billboard, -19, 0.2f, {.room = 8});
        stretch.Row(CropRows(Rgb(0xd8c040)), -16, 3);
    }
    if (stretch.In(18, 22)) stretch.Row(FreightWagon, -13.5f, 6);
    stretch.Row(GuardRail, 8.3f, 10);
    stretch.Row(Fence(kTimber), -10.5f, 10);
    stretch.Scatter(GreenTree(), {14, 17}, 1, {.scale = 0.9f});
    stretch.Scatter(GreenTree(), {-37, -160}, 9, {.scale = 1.2f});
    stretch.Scatter(Grass(Rgb(0x80b040)), {11, 22}, 12, {.scale = 1.6f, .small = true});
}

void MissouriFarView(Horizon& horizon) {
    horizon.Clouds(11, 3);
    horizon.Mountains({.height = 3, .peakEvery = 22, .color = Rgb(0x5c9878)});
    horizon.Skyline({2, 30}, 5, Rgb(0x98a8c4));
    horizon.Landmark(13, [](MeshBuilder& b) {
        std::vector<Vec3f> arch;
        // Gives seventeen points from x = -1 to 1. The step of 0.125 is exact in binary, so the
        // loop does reach 1, and the bound stops it before 1.125. The height is 10 in the middle,
        // about 8.2 at x = 0.5 and 10 - 6.5 - 3.5 = 0 at both feet.
        for (float x = -1; x < 1.05f; x += 0.125f)
            arch.emplace_back(4.6f * x, 10 - 6.5f * x * x - 3.5f * x * x * x * x, 0);
        b.Use(Rgb(0xf0f4fc), 0.6f).Pipe(arch, 0.36f, 0.36f, 4, Shading::Flat);
    });
}

float MontanaHeight(float x, float s) {
    return Hills(x, s, 14, 13);
}

Color MontanaGround(const Spot& spot) {
    // The golden tone comes in with height: none up to y = 4, half at 11 and all of it from 18.
    return Mix(Mottled(spot, Rgb(0xe4c45c), Rgb(0xa8b850), 80), Rgb(0xf0d878), Ramp(spot.y, 4, 18));
}

void DressMontana(Stretch& stretch) {
    FurnishRoad(stretch);
    if (stretch.Every(2)) stretch.Put(Balloon, stretch.Roll(24, 90) * stretch.AnySide(), 0.5f);
    if (stretch.Every(5, 2)) stretch.Put(Billboard, -20, 0.8f, {.room = 8});
    if (stretch.Every(9, 8)) {
        stretch.Put(Barn, 28, 0.3f, {.room = 13});
        stretch.Put(Farmhouse, 25, 0.7f, {.room = 10});
        stretch.Put(WindPump, -18, 0.5f, {.room = 4});
    }
    if (stretch.Index() == 22) stretch.Put(GrainElevator, -40, 0.5f, {.room = 22});
    if (stretch.In(19, 25)) stretch.Row(FreightWagon, -16, 6);
    if (stretch.In(10, 17) || stretch.In(28, 32)) {
        stretch.Strew(WindTurbine, {40, 170}, 2, {.room = 8});
        stretch.Strew(HayBale, {15, 70}, 7, {.scale = 1.2f});
    } else {
        stretch.Strew(Cattle(Rgb(0x8c5c38), Rgb(0x4c3424)), {17, 60}, 4, {.scale = 1.15f});
    }
    stretch.Rows(Fence(Rgb(0x9c8468)), 11, 10);
    stretch.Strew(Pine, {40, 190}, 8);
    stretch.Strew(SlimTree({Rgb(0xf0c030), Rgb(0xa8c040)}), {18, 80}, 2);
    stretch.Strew(Grass(Rgb(0xf0d070)), {9.5f, 26}, 18, {.scale = 1.2f, .small = true});
    stretch.Strew(Flowers({Rgb(0xa868e0), kWhitewash}), {10, 20}, 4, {.small = true});
}

void MontanaFarView(Horizon& horizon) {
    horizon.Clouds(11, 4.6f);
    horizon.Mountains({.height = 9, .peakEvery = 13, .color = Rgb(0x6478b8), .cap = Color{}});
    horizon.Mountains({.height = 2.8f, .peakEvery = 24, .color = Rgb(0x98a860)});
}

float ArkansasHeight(float x, float s) {
    return Hills(x, s, 22, 30);
}

void DressArkansas(Stretch& stretch) {
    // Farm buildings stand on this side and the crop on the other. The side flips every stretch
    // and the crop changes over three, so their pairing repeats only after six.
    const float side = stretch.Every(2) ? 1 : -1;
    FurnishRoad(stretch);
    if (stretch.Every(3, 2)) {
        stretch.Put(Billboard, 19 * side, 0.2f, {.room = 8});
        stretch.Strew(HayBale, {15, 50}, 5);
    } else {
        stretch.Put(Barn, 25 * side, 0.35f, {.room = 13});
        stretch.Put(Silo, 35 * side, 0.42f, {.room = 5});
        stretch.Put(stretch.Every(4) ? WindPump : Farmhouse, 23 * side, 0.8f, {.room = 10});
    }
    if (stretch.Every(3)) {
        stretch.Row(Sunflowers, -13 * side, 14);
    } else if (stretch.Every(3, 1)) {
        stretch.Row(CropRows(Rgb(0x4ca838)), -14 * side, 3);
    } else {
        stretch.Row(LeafyTree({Rgb(0xffb8d0), Rgb(0xffe4ec)}), -16 * side, 5, {.scale = 0.75f});
    }
    if (stretch.Every(13, 10)) stretch.Put(WaterTower, -34 * side, 0.5f, {.room = 8});
    // Stretch 19 is odd, so side is -1 and the barn stands at x = -25; the church faces it from
    // across the road.
    if (stretch.Index() == 19) stretch.Put(Church, 34, 0.5f, {.room = 14});
    stretch.Rows(Fence(kWhitewash), 10.5f, 11);
    stretch.Row(PowerLine, 12, 2);
    stretch.Strew(Cattle(kWhitewash, kIron), {30, 60}, 2);
    stretch.Strew(GreenTree(), {40, 170}, 8, {.scale = 1.25f});
    stretch.Strew(Grass(Rgb(0x70b840)), {9.3f, 12}, 8, {.small = true});
}

void ArkansasFarView(Horizon& horizon) {
    horizon.Clouds(12, 3.2f);
    horizon.Mountains({.height = 6, .peakEvery = 24, .color = Rgb(0x5890a0)});
    horizon.Mountains({.height = 3.8f, .peakEvery = 18, .color = Rgb(0x58a050)});
}

}  // namespace

const PlaceArt kMissouri{
    .climate = {.sunset = Rgb(0xffb878), .dusk = Rgb(0x7868ac)},
    .water = WaterStyle{.level = -2.2f, .shallow = Rgb(0x70b8b0), .deep = Rgb(0x3080b0)},
    .headroom = kFlyingHeadroom,
    .signs = {{{"MISSOURI", "The Show-Me State"},
               {"St. Louis", "River road  40"},
               {"Grain Co-op", "CORN - WHEAT - SOY", Rgb(0xb83028), Rgb(0xffe070)},
               {"River Queen", "DINNER CRUISES", Rgb(0x1c4c9c)},
               {"Blues & Ribs", "LIVE TONIGHT", Rgb(0x282c60), Rgb(0x60d8ff)},
               {"Fireworks", "OPEN ALL YEAR", Rgb(0xe8a014)}}},
    .height = MissouriHeight,
    .ground = MissouriGround,
    .dress = DressMissouri,
    .farView = MissouriFarView,
};

const PlaceArt kMontana{
    .climate = {.zenith = Rgb(0x0f64dc),
                .horizon = Rgb(0xc8e4fc),
                .sunset = Rgb(0xffb060),
                .dusk = Rgb(0x7060a8),
                .fogStart = 170,
                .sunSide = -1},
    .road =
        RoadStyle{
            .asphalt = Rgb(0x605e68), .kerb = {kWhitewash, Rgb(0xc07838)}, .verge = Rgb(0xc8b078)},
    .signs = {{{"MONTANA", "Big Sky Country"},
               {"Glacier", "Open range  120"},
               {"Bison Ranch", "KEEP YOUR DISTANCE", Rgb(0x6c4024), Rgb(0xffe0a0)},
               {"Balloon Fair", "RIDES AT DAWN", Rgb(0x2078d8)},
               {"Huckleberry", "PIES AND JAM", Rgb(0x6c3098)},
               {"Dino Dig", "REAL BONES", Rgb(0x28884c), Rgb(0xfff090)}}},
    .height = MontanaHeight,
    .ground = MontanaGround,
    .dress = DressMontana,
    .farView = MontanaFarView,
};

// The patchwork serves directly as the ground function, so a change to Fields alters this place on
// both sides of the road and Missouri on its negative side.
const PlaceArt kArkansas{
    .climate = {.zenith = Rgb(0x2488e8),
                .horizon = Rgb(0xd0f0f4),
                .sunset = Rgb(0xffc078),
                .dusk = Rgb(0x7c6cb0)},
    .road = RoadStyle{.verge = Rgb(0xb89868)},
    .signs = {{{"ARKANSAS", "The Natural State"},
               {"Little Rock", "Farm road  65"},
               {"Melons", "SWEET AND COLD", Rgb(0xe8405c)},
               {"County Fair", "PIG RACES AT 3", Rgb(0x2860c0), Rgb(0xffe060)},
               {"Fresh Eggs", "HONK FOR SERVICE", Rgb(0xe89c18)},
               {"Hot Springs", "SOAK A WHILE", Rgb(0x14988c)}}},
    .height = ArkansasHeight,
    .ground = Fields,
    .dress = DressArkansas,
    .farView = ArkansasFarView,
};

}  // namespace vandrell::art
