/*
 * Sets out three places seen from a boat, with a channel along the middle instead of a road. Each
 * height function starts from a bed below the surface and raises land only away from the middle,
 * so open water, marsh and islands are simply where the ground stays low or comes up. Ground
 * colours follow height, and the dress functions float boats and plants on the water and stand
 * trees and houses on the banks, using ranges of s taken from the terrain.
 */
#include <cmath>

#include "art/places/buildings.h"
#include "art/places/horizon.h"
#include "art/places/plants.h"
#include "art/places/roadside.h"

// The boat levels. The water is at y = 0, and every bank keeps clear of the channel.
namespace vandrell::art {
namespace {

constexpr Color kSand = Rgb(0xf8e8bc);
constexpr Color kLava = Rgb(0x605860);
constexpr float kQuay = 1.6f;

float LouisianaHeight(float x, float s) {
    // Swell is read at one fixed x for each side, so the two shores differ and neither shifts with
    // distance. From 14 to 18 the lake pushes both back by 45: at Swell 0.5 the bank goes from 20
    // to 65, and land that rose between 12 and 26 rises between 57 and 71.
    const float bank = 14 + 12 * Swell(x > 0 ? 0 : 900, s, 120) + 45 * Within(s, 14, 18, 1);
    // Full land height is -4 + 3.4 + 2.6 * Swell, so it breaks the surface only where Swell is
    // above about 0.23 and leaves pools elsewhere.
    return -4 + Ramp(std::abs(x), bank - 8, bank + 6) * (3.4f + 2.6f * Swell(x, s, 34));
}

Color LouisianaGround(const Spot& spot) {
    return spot.y < 0.1f ? Rgb(0x70783c) : Mottled(spot, Rgb(0x5c943c), Rgb(0x8cac44), 22);
}

void Fireflies(const Site& site) {
    for (int i = 0; i < 3; ++i) {
        // Inside braces the three rolls are made in order, x then y then z; as plain function
        // arguments their order would be up to the compiler.
        site.Shine({site.Roll(-2, 2), site.Roll(1, 6), site.Roll(-9, 9)}, kAxisZ, 0.3f,
                   Rgb(0xe8ff70));
    }
}

void Alligator(const Site& site) {
    site->Turn(60, kAxisY).Use(Rgb(0x4c7434), 0.15f);
    // The body runs back from z = 0.8 to the tail at -4.6, its radius shrinking from 0.8 to 0.1.
    // Its centre line stays near y = 0, so about half of it lies under water.
    site->Pipe({{0, -0.1f, 0.8f}, {0, 0, -1}, {0.5f, -0.05f, -2.8f}, {-0.3f, 0, -4.6f}}, 0.8f, 0.1f,
               5, Shading::Flat);
    site->TaperedBox({0, 0.1f, 2}, {0.9f, 0.45f, 2.4f}, Vec2(0.8f));
    site->Use(Rgb(0xffe040), 0.9f).BothSides([&] {
        site->Cone({0.26f, 0.3f, 1.3f}, {0.26f, 0.65f, 1.3f}, 0.2f, 3);
    });
}

void DressLouisiana(Stretch& stretch) {
    const bool lake = stretch.In(14, 18);
    FurnishChannel(stretch);
    stretch.Put(StiltHut, stretch.Every(2) ? 19 : -19, 0.55f, {.room = 9});
    if (stretch.In(7, 10) || stretch.In(24, 28))
        stretch.Put(StiltHut, stretch.Every(2) ? -20 : 20, 0.8f, {.room = 9});
    // Where the lake is at full width its shores start rising no nearer than 14 + 45 - 8 = 51,
    // which leaves open water around x = -32.
    if (lake && stretch.Every(2)) stretch.Put(Steamboat, -32, 0.5f, {.yaw = -10, .room = 20});
    if (stretch.Every(10, 1)) stretch.Span(Trestle(kDarkTimber), 0.3f);
    for (const float side : {1.f, -1.f}) {
        // Float takes signed distances, so multiplying the range by side mirrors it across the
        // channel.
        stretch.Float(Cypress, Vec2(17.5f, 34) * side, 3);
        stretch.Float(LilyPads, Vec2(12.5f, 24) * side, 5, {.small = true});
        stretch.Float(Grass(Rgb(0x90b048)), Vec2(13, 26) * side, 6, {.scale = 2.2f, .small = true});
    }
    stretch.Strew(Cypress, {19, 35}, 3);
    stretch.Strew(Cypress, {37, 80}, 4, {.scale = 1.5f});
    stretch.Strew(Bush({Rgb(0x2c7048), Rgb(0x448444)}), {48, 110}, 6, {.scale = 8});
    stretch.Strew(Bush({Rgb(0x3c7c3c), Rgb(0x5c9838)}), {18, 35}, 2, {.scale = 2.2f});
    stretch.Float(Alligator, Vec2(14.5f, 17) * stretch.AnySide(), 1, {.small = true});
    stretch.Rows(Fireflies, 13, 2);
}

void LouisianaFarView(Horizon& horizon) {
    horizon.Clouds(10, 3.4f);
    horizon.Mountains({.height = 2.6f, .peakEvery = 14, .color = Rgb(0x487c5c)});
}

float SouthCarolinaHeight(float x, float s) {
    const float town = 1 - Within(s, 27, 32, 0.3f), port = Within(s, 14, 22, 0.2f);
    // The positive side is a quay except from 27 to 32, where it opens to the water; the negative
    // side has one only in the port, from 14 to 22, and set further back.
    const float quay = x > 0 ? town * Ramp(x, 22, 29) : port * Ramp(-x, 38, 50);
    // Marsh adds at most 6.4 to a bed at -5, so it stops at 1.4, below the quay's 1.6, and grows
    // only beyond 30 from the middle.
    const float marsh = 6.4f * Ramp(Swell(x, s, 90), 0.45f, 0.8f) * Ramp(std::abs(x), 30, 70);
    return glm::mix(marsh - 5, kQuay, quay);
}

Color SouthCarolinaGround(const Spot& spot) {
    // Marsh alone does not reach this height, so the test picks out paving; the 0.05 allows for
    // ground not quite blended to the full quay height.
    if (spot.y > kQuay - 0.05f) return Rgb(0xd0c0ac);
    return spot.steep > 0.1f ? Rgb(0x948c84) : Mottled(spot, Rgb(0x9cb850), Rgb(0xd8cc88));
}

void DressSouthCarolina(Stretch& stretch) {
    const bool port = stretch.In(14, 22);
    FurnishChannel(stretch);
    if (stretch.Every(15, 9)) stretch.Span(StayedBridge, 0.5f);
    if (stretch.Every(22, 7)) stretch.Put(Lighthouse, -28, 0.5f, {.room = 11});
    if (port) {
        if (stretch.Every(2)) stretch.Put(CargoShip, -28, 0.5f, {.room = 40});
        stretch.Row(DockCrane, -54, 1);
        stretch.Scatter(Containers, {-62, -100}, 3, {.room = 6});
    } else {
        stretch.Float(Sailboat, {-18, -110}, 4);
        stretch.Scatter(Palm, {-50, -140}, 6);
    }
    if (stretch.In(27, 32)) {
        stretch.Float(Sailboat, {18, 90}, 4);
        // Returning the call compiles only because Scatter itself returns void. It ends these
        // stretches before any wall, houses or pier are placed, as there is no quay here to carry
        // them.
        return stretch.Scatter(Palm, {40, 120}, 8);
    }
    stretch.Row(LowWall(Rgb(0xc8b8a4)), 27, 4, {.y = 1});
    stretch.Row(RowHouse, 39, 7, {.scale = 1.15f});
    stretch.Row(Palm, 30.5f, 3, {.scale = 0.85f});
    // The ground is still rising between 22 and 29, so a lantern at 28.5 is given the full quay
    // height directly.
    stretch.Row(Lantern, 28.5f, 2, {.y = kQuay});
    stretch.Put(Pier, 20.5f, 0.4f, {.y = 0});
    stretch.Put(Sailboat, 18, 0.5f, {.yaw = 60});
    if (stretch.Every(4, 3)) stretch.Put(Church, 58, 0.5f, {.scale = 1.6f});
}

void SouthCarolinaFarView(Horizon& horizon) {
    horizon.Clouds(12, 3.4f);
    horizon.Mountains(
        {.bearings = {-22, 70}, .height = 1.8f, .peakEvery = 18, .color = Rgb(0x609078)});
    horizon.Skyline({-4, 30}, 3.2f, Rgb(0xc0c0d0));
}

float HawaiiHeight(float x, float s) {
    // The shoreline follows s only. At Swell 0.5 the shore is 26 and land rises from 20 to 36;
    // even at Swell 0 it starts no nearer than 12, which keeps the channel open.
    const float out = std::abs(x), shore = 18 + 16 * Swell(0, s, 130);
    // The reef peaks at -5.5 + 4.6 = -0.9, so it stays under water.
    const float reef = -5.5f + 4.6f * Ramp(out, 4, 18) * Ramp(Swell(x, s, 26), 0.15f, 0.7f);
    // The positive side is one long island with a gap from 20 to 24; on the other side the noise
    // breaks the land into separate islands.
    const float island = x > 0 ? 1 - Within(s, 20, 24, 1) : Ramp(Swell(x, s, 110, 5), 0.45f, 0.7f);
    const float land = 1 + Hills(x, s, x > 0 ? 60 : 16, shore + 16);
    return glm::mix(reef, land, island * Ramp(out, shore - 6, shore + 10));
}

Color HawaiiGround(const Spot& spot) {
    // Land starts at 1 before hills are added, so the limit of 1.15 turns the flat shore to sand
    // along with the sea bed.
    if (spot.y < 1.15f) return kSand;
    return spot.steep > 0.32f ? Rgb(0x4c6c48) : Mottled(spot, Rgb(0x34a844), Rgb(0x70c440));
}

void Islet(const Site& site) {
    site->Use(kSand).Lathe({{5.5f, -0.1f}, {3.4f, 0.6f}, {0, 0.9f}}, 8, Shading::Flat);
    site.Blob({1.5f, 1, 1.5f}, {1.3f, 1, 1.3f}, Rgb(0x38a840));
    for (const float yaw : {-60.f, 70.f}) {
        // The value Push returns is held in a variable so that it lasts through the call to Palm
        // and ends with this pass. The second palm then starts from the islet's own frame, without
        // the first one's yaw added. Moving before turning tilts each palm about its own foot.
        const auto leaning = site->Push({}, yaw, site.Roll(0.7f, 1));
        site->Move({0.8f, 0, 0}).Turn(-12, kAxisZ);
        Palm(site);
    }
}

void SeaStack(const Site& site) {
    const float height = site.Roll(10, 18);
    // The rock is centred at 0.3 of the height and reaches 0.7 of it up and down, so a stack of 10
    // spans -4 to 10 and its foot is hidden. The green cap then spans 5 to 11 and covers the top.
    site.Blob({0, height * 0.3f, 0}, {8, height * 0.7f, 8}, Rgb(0x84746c));
    site.Blob({0, height * 0.8f, 0}, {7.5f, height * 0.3f, 7.5f}, Rgb(0x48b040));
    site.Blob({8, 1, 3}, {4, 5, 4}, kLava);
}

void DressHawaii(Stretch& stretch) {
    FurnishChannel(stretch);
    if (stretch.Every(12, 10)) stretch.Span(RockArch(Rgb(0x84746c), Rgb(0x48b040)), 0.5f);
    if (stretch.In(6, 8) || stretch.In(16, 19) || stretch.In(27, 30)) {
        stretch.Row(ThatchedHut, -19, 3, {.room = 7, .y = 0});
    } else if (stretch.Every(2)) {
        stretch.Put(ThatchedHut, 24, 0.6f, {.room = 7});
    }
    stretch.Float(Sailboat, {-26, -120}, 1);
    stretch.Float(SeaStack, {-50, -170}, 1);
    stretch.Float(Islet, {-19, -40}, 1, {.room = 5});
    // On this side islets take the odd stretches and the single hut at 24 the even ones, so the
    // two do not meet within a stretch.
    if (stretch.Every(2, 1)) stretch.Float(Islet, {19, 24}, 1, {.room = 5});
    stretch.Strew(Palm, {22, 46}, 9, {.scale = 1.15f});
    stretch.Scatter(LeafyTree({Rgb(0x28983c), Rgb(0x58b838), Rgb(0x28983c), Rgb(0xf05838)}),
                    {48, 130}, 10);
    stretch.Strew(Bush({Rgb(0x30a040), Rgb(0xff5c8c)}), {24, 44}, 4, {.scale = 1.4f});
    for (const float side : {1.f, -1.f}) {
        stretch.Float(Boulder(kLava), Vec2(14, 34) * side, 2, {.scale = 1.5f});
        stretch.Float(Coral({Rgb(0xff8c9c), Rgb(0xffb868), Rgb(0xd098f0)}), Vec2(12.5f, 22) * side,
                      5, {.small = true});
    }
}

void HawaiiFarView(Horizon& horizon) {
    horizon.Rainbow(-24, 13);
    horizon.Clouds(9, 3.2f);
    horizon.Volcano(5, 9.5f, Rgb(0x38904c), {Rgb(0xff6420), 1});
    horizon.Mountains({.bearings = {26, 70}, .height = 8, .peakEvery = 10, .color = Rgb(0x309050)});
}

}  // namespace

// The road is set to null outright, as leaving it out would give PlaceArt's default.
// DressLouisiana matches this by calling FurnishChannel in place of FurnishRoad.
const PlaceArt kLouisiana{
    .climate = {.zenith = Rgb(0x4898c8),
                .horizon = Rgb(0xdcecc8),
                .sunset = Rgb(0xffb868),
                .dusk = Rgb(0x4c7c94),
                .fogStart = 60},
    .road = std::nullopt,
    .water = WaterStyle{.shallow = Rgb(0x80a850), .deep = Rgb(0x2c8070)},
    .signs = {{{"LOUISIANA", "The Pelican State"},
               {"No Wake", "Gators at play", Rgb(0xd87818)},
               {"Crawfish", "BOILED BY THE POUND", Rgb(0xc82c20)},
               {"Swamp Tours", "ARMS INSIDE THE BOAT", Rgb(0x287040), Rgb(0xfff080)},
               {"Jazz Tonight", "GUMBO AT EIGHT", Rgb(0x582890), Rgb(0xffd040)},
               {"Live Bait", "AND COLD DRINKS", Rgb(0x1c6898)}}},
    .height = LouisianaHeight,
    .ground = LouisianaGround,
    .dress = DressLouisiana,
    .farView = LouisianaFarView,
};

const PlaceArt kSouthCarolina{
    .climate = {.sunset = Rgb(0xffac90), .dusk = Rgb(0x8068b8), .sunSide = -1},
    .road = std::nullopt,
    .water = WaterStyle{.shallow = Rgb(0x50c4c8), .deep = Rgb(0x2088bc)},
    .signs = {{{"SOUTH CAROLINA", "The Palmetto State", Rgb(0x1c3c7c)},
               {"Harbor", "Speed limit 5 knots", Rgb(0xd87818)},
               {"Shrimp", "FRESH OFF THE BOAT", Rgb(0xf06858)},
               {"Marina", "FUEL - ICE - BERTHS", Rgb(0x1480c0)},
               {"Sweet Tea", "SIT A SPELL", Rgb(0xc07818)},
               {"Regatta", "THIS SUNDAY", Rgb(0x148868)}}},
    .height = SouthCarolinaHeight,
    .ground = SouthCarolinaGround,
    .dress = DressSouthCarolina,
    .farView = SouthCarolinaFarView,
};

const PlaceArt kHawaii{
    .climate = {.zenith = Rgb(0x0c84f0),
                .horizon = Rgb(0xbcf0fc),
                .sunset = Rgb(0xff9c70),
                .dusk = Rgb(0x9858a8),
                .fogStart = 160,
                .sunSide = -1},
    .road = std::nullopt,
    .water = WaterStyle{.shallow = Rgb(0x58f0d8), .deep = Rgb(0x0c9cd4)},
    .signs = {{{"HAWAII", "The Aloha State", Rgb(0x0c88a0)},
               {"Reef", "Keep to the channel", Rgb(0xd87818)},
               {"Aloha!", "LUAU AT SUNDOWN", Rgb(0xf04880)},
               {"Shave Ice", "RAINBOW FLAVORS", Rgb(0x1890e0)},
               {"Snorkel", "MEET THE TURTLES", Rgb(0x14a078)},
               {"Pineapple", "PICKED TODAY", Rgb(0xf0a810)}}},
    .height = HawaiiHeight,
    .ground = HawaiiGround,
    .dress = DressHawaii,
    .farView = HawaiiFarView,
};

}  // namespace vandrell::art
