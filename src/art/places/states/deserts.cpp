/*
 * Describes two dry places, each as a set of plain functions gathered into one constant record. A
 * height function shapes the land from x, measured across the road, and s, the position along it;
 * a ground function colours a spot, a dress function sets props on one stretch, and a far view
 * fills the horizon. The functions share no variables. What ties them together is numbers: ranges
 * of s used for terrain have to agree with the stretch ranges used for props.
 */
#include <cmath>

#include "art/places/buildings.h"
#include "art/places/horizon.h"
#include "art/places/plants.h"
#include "art/places/roadside.h"

// The dry south-west.
namespace vandrell::art {
namespace {

constexpr Color kRedRock = Rgb(0xd4623a);

float TexasHeight(float x, float s) {
    return Hills(x, s, 7, 30);
}

Color TexasGround(const Spot& spot) {
    const Color range = Mottled(spot, Rgb(0xdcb468), Rgb(0xb4b058), 55);
    return spot.column == 0 ? Rgb(0xd8a468) : range;
}

// Works from two flags for the stretch. Fences, power lines and billboards belong to the road
// outside the towns, and farms fill only stretches that are neither town nor oil field, which is
// why the last branch tests town again.
void DressTexas(Stretch& stretch) {
    const bool town = stretch.In(9, 12) || stretch.In(26, 29);
    const bool oilField = stretch.In(3, 9) || stretch.In(18, 24);
    FurnishRoad(stretch);
    if (town) {
        stretch.Row(Saloon, 19, 4, {.room = 9});
        stretch.Row(Saloon, -21, 3, {.room = 9});
        stretch.Rows(Lantern, 10.5f, 3);
        if (stretch.Every(3)) stretch.Put(WaterTower, 36, 0.5f, {.room = 8});
    } else {
        stretch.Rows(Fence(kTimber), 11.4f, 10);
        stretch.Row(PowerLine, 13, 2);
        if (stretch.Every(3, 1)) stretch.Put(Billboard, 21 * stretch.AnySide(), 0.9f, {.room = 8});
        if (stretch.Every(2)) stretch.Put(WindPump, -19, 0.6f, {.scale = 1.2f, .room = 4});
    }
    if (oilField) {
        // The side comes from the stretch's parity, so these pumps alternate between x = 23 and x
        // = -23.
        stretch.Put(OilPump, stretch.Every(2) ? 23 : -23, 0.3f, {.scale = 1.35f, .room = 8});
        stretch.Strew(OilPump, {30, 90}, 1, {.scale = 1.35f, .room = 6});
        stretch.Strew(Derrick, {34, 110}, 1, {.room = 5});
        if (stretch.Every(3)) stretch.Put(StorageTank, -44, 0.8f, {.room = 9});
    } else if (!town) {
        if (stretch.Every(2))
            stretch.Put(stretch.Every(4) ? Barn : Farmhouse, 34 * stretch.AnySide(), 0.4f,
                        {.room = 13});
        stretch.Strew(Cattle(Rgb(0xb86438), kWhitewash), {16, 50}, 3);
    }
    if (stretch.Index() == 15) stretch.Span(Overpass, 0.5f);
    stretch.Strew(LeafyTree({Rgb(0x6c9440), Rgb(0x88a048)}), {30, 150}, 3, {.scale = 0.8f});
    stretch.Strew(Bush({Rgb(0x8ca05c), Rgb(0x6c9450)}), {14, 70}, 5);
    stretch.Strew(PricklyPear, {13, 24}, 2, {.scale = 1.3f, .small = true});
    stretch.Strew(Flowers({Rgb(0x4868e8), Rgb(0x6c88f8)}), {10, 20}, 8, {.small = true});
}

void TexasFarView(Horizon& horizon) {
    horizon.Clouds(10, 3.2f);
    horizon.Mountains({.height = 4.5f, .peakEvery = 24, .color = Rgb(0xa898a8)});
    horizon.Mesas(10, 5, Rgb(0xd09868));
}

// Adds two ranges into one weight. They must not overlap: where both gave 1 the sum would be 2,
// and NevadaHeight, which multiplies by one minus this, would turn its hills upside down.
float NevadaStrip(float s) {
    return Within(s, 8, 14) + Within(s, 26, 30);
}

float NevadaHeight(float x, float s) {
    // The absolute value of x raises a wall on both sides and leaves the floor low out to 17. With
    // Swell at 0.5 the full wall is 17 + 14 * 0.5 = 24 high.
    const float canyon =
        Within(s, 18, 23, 1) * Ramp(std::abs(x), 17, 30) * (17 + 14 * Swell(x, s, 36));
    return (1 - NevadaStrip(s)) * Hills(x, s, 12, 16) + canyon;
}

Color NevadaGround(const Spot& spot) {
    // Height goes in as Swell's first coordinate, so the shade changes up the cliff and gives
    // layers of rock. A climb of 5 moves that coordinate by 60, as much as the third argument.
    // Testing steepness first keeps the flat sand colours off the canyon walls.
    if (spot.steep > 0.2f) return kRedRock.Scaled(0.85f + 0.25f * Swell(spot.y * 12, spot.s, 60));
    if (NevadaStrip(spot.s) > 0.5f && spot.column < 2) return Rgb(0xe0ccbc);
    return Mottled(spot, Rgb(0xf0b070), Rgb(0xe08c54));
}

void DressNevada(Stretch& stretch) {
    // These ranges repeat the ones in NevadaStrip, which flattens the hills under the casinos;
    // change both together.
    const bool strip = stretch.In(8, 14) || stretch.In(26, 30);
    FurnishRoad(stretch);
    if (strip) {
        for (const float x : {29.f, -29.f}) {
            for (const float along : {0.25f, 0.75f}) stretch.Put(Casino, x, along);
        }
        stretch.Rows(Palm, 12.5f, 3, {.scale = 0.75f});
        if (stretch.Index() == 10) stretch.Put(FerrisWheel, -70, 0.5f, {.scale = 1.7f, .room = 40});
        stretch.Strew(Casino, {64, 110}, 1, {.scale = 1.2f, .room = 16});
        return;
    }
    if (stretch.In(18, 23) && stretch.Every(2))
        stretch.Span(RockArch(kRedRock, Rgb(0xe89058)), 0.5f);
    if (stretch.In(18, 23)) stretch.Rows(Crag(Rgb(0xe88850), Rgb(0xf0b070)), 19, 5);
    if (stretch.Every(14, 2)) stretch.Put(FillingStation, 22, 0.5f, {.room = 16});
    if (stretch.Every(2, 1) && !stretch.In(17, 24))
        stretch.Put(Billboard, 18 * stretch.AnySide(), 0.85f, {.room = 7});
    const Prop butte = Butte(kRedRock, Rgb(0xe89058));
    stretch.Strew(butte, {42, 80}, 1, {.scale = 1.15f, .room = 10});
    stretch.Strew(butte, {95, 220}, 1, {.scale = 2.2f});
    stretch.Strew(Saguaro, {12, 60}, 5);
    stretch.Strew(Boulder(kRedRock), {14, 60}, 4, {.scale = 1.8f});
    stretch.Strew(Bush({Rgb(0xa0a868), Rgb(0xc0a060)}), {10.5f, 30}, 5,
                  {.scale = 0.7f, .small = true});
    stretch.Rows(MarkerPost, 8.4f, 6, {.small = true});
}

void NevadaFarView(Horizon& horizon) {
    horizon.Clouds(6, 2.4f);
    horizon.Mountains({.height = 6, .peakEvery = 16, .color = Rgb(0xa87898)});
    horizon.Mesas(12, 7.5f, kRedRock);
}

}  // namespace

// Designated initializers must follow the order in which PlaceArt declares its members. Those left
// out, such as the water here, take their defaults.
const PlaceArt kTexas{
    .climate = {.zenith = Rgb(0x2a80dc),
                .horizon = Rgb(0xe8e8d8),
                .sunset = Rgb(0xffa850),
                .dusk = Rgb(0xb06880)},
    .road =
        RoadStyle{
            .asphalt = Rgb(0x625e62), .kerb = {kWhitewash, Rgb(0x2c4c9c)}, .verge = Rgb(0xccac7c)},
    .signs = {{{"TEXAS", "The Lone Star State"},
               {"El Paso", "Next gas  88"},
               {"Big Tex BBQ", "ALL YOU CAN EAT", Rgb(0xc03020), Rgb(0xffe070)},
               {"Rodeo!", "SATURDAY NIGHT", Rgb(0x24448c)},
               {"Boots & Hats", "BUY ONE, GET TWO", Rgb(0x8c5428), Rgb(0xffe8b0)},
               {"Gusher Oil", "FILL 'ER UP", Rgb(0x202830), Rgb(0xffc020)}}},
    .height = TexasHeight,
    .ground = TexasGround,
    .dress = DressTexas,
    .farView = TexasFarView,
};

const PlaceArt kNevada{
    .climate = {.zenith = Rgb(0x2470d8),
                .horizon = Rgb(0xf4dcc4),
                .sunset = Rgb(0xff9458),
                .dusk = Rgb(0x9c48a0),
                .sunSide = -1},
    .road =
        RoadStyle{.asphalt = Rgb(0x54505c), .kerb = {Rgb(0xffd23f), kIron}, .verge = Rgb(0xdca878)},
    .headroom = kFlyingHeadroom,
    .signs = {{{"NEVADA", "The Silver State"},
               {"The Strip", "Keep straight on"},
               {"JACKPOT", "LOOSEST SLOTS", Rgb(0xd01860), Rgb(0xffe040)},
               {"Lucky 7", "CASINO & BUFFET", Rgb(0x4818a0), Rgb(0x50f0ff)},
               {"MOTEL", "VACANCY", Rgb(0x0c8898), Rgb(0xfff0a0)},
               {"Magic Show", "TWICE NIGHTLY", Rgb(0x1c1440), Rgb(0xff60c0)}}},
    .height = NevadaHeight,
    .ground = NevadaGround,
    .dress = DressNevada,
    .farView = NevadaFarView,
};

}  // namespace vandrell::art
