/*
 * Models the buildings of a town as props, each in its own frame with the road toward -x and the
 * oncoming player toward +z. A builder picks colours and sizes from the site's chance, adds the
 * main blocks, and leaves signs, shopfronts and neon to the helpers at the top. Hotel and Casino
 * stop early at a distant site, so what has to show from afar comes before that check. A paint set
 * with Use serves the shapes that follow it until the next Use.
 */
#include <array>
#include <cmath>

#include "art/places/buildings.h"
#include "art/places/place_art.h"

namespace vandrell::art {
namespace {

constexpr std::array kPastels{Rgb(0xffb0c0), Rgb(0x9fe8dc), Rgb(0xffe49a), Rgb(0xfff8ee),
                              Rgb(0xc8b8f4), Rgb(0xffc49a), Rgb(0xa8d8ff)};
constexpr std::array kNeon{Rgb(0xff3fa4), Rgb(0x30e8f0), Rgb(0xffd030), Rgb(0xb060ff)};
constexpr std::array kAwnings{kSignalRed, Rgb(0x1f9a68), Rgb(0x2a6fd0), Rgb(0xf0a020)};

void Advert(const Site& site, Vec3f center, float width) {
    // The glowing backing is 0.3 larger on each side, and its front lies 0.05 behind the sign so
    // that the two do not flicker. The sign is twice as wide as high, like its texture.
    site->Use(site.Lamp(site.Pick(kNeon)))
        .Box(center - Vec3f(0, 0, 0.3f), {width + 0.6f, width / 2 + 0.6f, 0.5f});
    site.Sign(center, {width, width / 2}, site.chance.Int(kDirectionSigns, kSignCount));
}

/// A lit shop window under a striped awning, on the wall at `x` that faces the road.
void Shopfront(const Site& site, float x, float length) {
    const Color color = site.Pick(kAwnings);
    // Stretches the bays to fill the wall: a length of 11 gives round(4.23) = 4 bays of 2.75. A
    // length under 1.3 would round to no bays and divide by zero.
    const float z = length / 2, bay = length / std::round(length / 2.6f);
    // From here z points at the road and x runs along the wall. The small steps in z keep the
    // panels clear of one another.
    const auto turned = site->Push({x, 0, 0}, -90);
    site->Use(color.Scaled(0.6f)).Panel({0, 1.6f, 0.08f}, {length + 0.4f, 3.4f});
    for (float at = bay / 2 - z; at < z; at += bay) {
        site->Use(site.Pane()).Panel({at, 1.85f, 0.16f}, {bay - 0.4f, 2.3f});
    }
    const float stripe = length / 9;
    for (int i = 0; i < 9; ++i) {
        const float from = stripe * static_cast<float>(i) - z, to = from + stripe;
        // Nine stripes, an odd number, put the awning's colour at both ends.
        site->Use(i % 2 ? kWhitewash : color, 0.35f);
        site->Face({{from, 4.4f, 0}, {to, 4.4f, 0}, {to, 3, 1.9f}, {from, 3, 1.9f}}, kAxisY);
    }
    site->Use(color, 0.2f).BothSides([&] {
        site->Face({{z, 4.4f, 0}, {z, 3, 1.9f}, {z, 3, 0}}, kAxisX);
    });
}

void Star(const Site& site, Vec3f center, float radius) {
    const auto placed = site->Push(center, 0, radius);
    site->Use(site.Lamp(kNeon[2]));
    // Each Turn adds to the last, so five of 72 degrees close the circle. The shoulders lie about
    // 36 degrees from the tip, where neighbouring points meet.
    for (int point = 0; point < 5; ++point) {
        site->Turn(72, kAxisZ)
            .Face({{0, 0, 0}, {0.25f, 0.34f, 0}, {0, 1, 0}, {-0.25f, 0.34f, 0}}, kAxisZ);
    }
}

/// A glowing line around a block.
void NeonBand(const Site& site, Vec2 plan, float y, Color color) {
    const auto placed = site->Push({0, y, 0});
    // Four points on a circle of radius sqrt(0.5) make a square of side 1, so the scale is the
    // size of the band, which stands 0.25 out from `plan` on each side.
    site->Use(site.Lamp(color)).Scale({plan.x + 0.5f, 1, plan.y + 0.5f});
    site->Loft({Circle(std::sqrt(0.5f), 0, 4), Circle(std::sqrt(0.5f), 0.45f, 4)},
               {.capped = false});
}

}  // namespace

void Hotel(const Site& site) {
    const Color wall = site.Pick(kPastels), neon = site.Pick(kNeon);
    // The height is a whole number of floors of 3.5, from 10.5 to 24.5.
    const Vec3f size(site.Roll(13, 17), 3.5f * std::round(site.Roll(3, 7)), site.Roll(18, 24));
    site.Block({}, size, wall, site.Odds(0.6f) ? Facade::Balconies : Facade::Windows);
    site.Block({0, size.y, 0}, size * Vec3f(0.6f, 0, 0.55f) + Vec3f(0, 3.5f, 0), wall,
               Facade::Windows);
    NeonBand(site, {size.x, size.z}, size.y - 0.6f, neon);
    if (site.distant) return;
    const float front = -size.x / 2;
    // Reaches from 4 above the ground to 5 above the main roof.
    site->Use(kWhitewash).Box({front - 0.4f, size.y / 2 + 4.5f, 0}, {2.4f, size.y + 1, 1.6f});
    site->Use(site.Lamp(neon)).Panel({front - 0.9f, size.y / 2 + 4.5f, 0.85f}, {0.7f, size.y - 1});
    Shopfront(site, front, size.z * 0.7f);
    if (site.Odds(0.35f)) Advert(site, {0, size.y + 3.2f, size.z / 2}, 9);
}

void Casino(const Site& site) {
    const Color neon = site.Pick(kNeon),
                wall = site.Pick({Rgb(0xffe0a0), Rgb(0xf8f0f0), Rgb(0xffb8a0), Rgb(0xc0a8f0)});
    const float height = site.Roll(24, 50);
    site.Block({}, {24, 7, 28}, wall, Facade::Glass);
    for (const float y : {3.4f, 6.4f}) NeonBand(site, {24.4f, 28.4f}, y, site.Pick(kNeon));
    if (site.Odds(0.25f)) {
        site->Use(Rgb(0xf0b838), 0.5f).Cone({0, 7, 0}, {0, 27, 0}, 17, 4);
        // The lit cap has to be wider than the pyramid it covers, whose radius at 23.2 is 17 * 3.8
        // / 20 = 3.23.
        site->Use(site.Lamp(neon)).Cone({0, 23.2f, 0}, {0, 27.6f, 0}, 3.8f, 4);
    } else {
        site.Block({0, 7, 0}, {16, height, 18}, wall,
                   site.Odds(0.5f) ? Facade::Glass : Facade::Balconies);
        NeonBand(site, {16.4f, 18.4f}, height + 6, neon);
        for (const float x : {-8.f, 8.f}) site.Rod({x, 7, 9}, {x, height + 7, 9}, 0.7f);
        site->Cone({0, height + 7, 0}, {0, height + 15, 0}, 4, 4);
    }
    if (site.distant) return;
    site->Use(kIron).Beam({-11, 0, 19}, {-11, 9, 19}, 0.9f);
    Advert(site, {-11, 11, 19.6f}, 10);
    Star(site, {-11, 15.6f, 19.4f}, 2.2f);
    site.Shine({-11, 11, 19}, kAxisZ, 10, neon.WithAlpha(0.5f));
    site.Shine({-19, 0.1f, 10}, kAxisY, 11, neon.WithAlpha(0.4f));
}

void Shop(const Site& site) {
    // Reaches 2 below the ground, so that no gap shows where the land falls away.
    site->Use(site.Pick(kPastels)).Box({0, 1.5f, 0}, {9, 7, 13});
    site->Use(kWhitewash).Box({0, 5.1f, 0}, {9.6f, 0.5f, 13.6f});
    site.Panes({9, 13}, 2.2f, {2.6f, 2}, 4);
    Shopfront(site, -4.5f, 11);
    Advert(site, {0, 7.4f, 5}, 7);
}

void CityBlock(const Site& site) {
    const bool glass = site.Odds(0.3f);
    const Color wall = glass ? site.Pick({Rgb(0xb8dcf0), Rgb(0x98c8c8), Rgb(0xd0d8e8)})
                             : site.Pick({Rgb(0xc8705a), Rgb(0xe8d0a8), Rgb(0xa87860),
                                          Rgb(0xd8d4cc), Rgb(0xdc9868)});
    const float height = 3.5f * std::round(site.Roll(4, glass ? 18 : 11));
    site->Use(Mix(wall, kConcrete, 0.6f), 0.15f).Box({0, 2, 0}, {18.1f, 5.6f, 19.6f});
    site->Use(site.Pane());
    for (const float x : {-6.5f, -3.f, 0.5f}) site->Panel({x, 2.1f, 9.9f}, {2.8f, 2.6f});
    site.Block({0, 4.5f, 0}, {18, height, 19.5f}, wall, glass ? Facade::Glass : Facade::Windows);
    if (site.Odds(0.5f))
        site.Block({1, height + 4.5f, 0}, {12, site.Roll(7, 25), 13}, wall, Facade::Windows);
    Shopfront(site, -9, site.Roll(12, 17));
    // Centred 1.5 outside the wall and 8 wide, so it juts 5.5 past the wall toward the road.
    if (site.Odds(0.4f)) Advert(site, {-10.5f, site.Roll(12.5f, 17), 10.2f}, 8);
}

void Skyscraper(const Site& site) {
    const Color wall = site.Pick({Rgb(0xb0d8f4), Rgb(0xe8dcc4), Rgb(0x90b8d8), Rgb(0xd8dce4)});
    const Facade facade = site.Odds(0.6f) ? Facade::Glass : Facade::Windows;
    Vec3f size(site.Roll(18, 26), site.Roll(36, 64), site.Roll(18, 26));
    float y = -2;
    for (int tier = site.chance.Int(1, 4); tier > 0; --tier) {
        site.Block({0, y, 0}, size, wall, facade);
        // Raised by the old height before the size shrinks: a tier 50 high from -2 puts the next
        // at 48, and that one is 20 high.
        y += size.y;
        size *= Vec3f(0.72f, 0.4f, 0.72f);
    }
    if (site.Odds(0.5f)) site->Use(site.Lamp(wall)).Cone({0, y, 0}, {0, y + 18, 0}, 2, 4);
}

void RowHouse(const Site& site) {
    const Color wall = site.Pick(kPastels);
    const float height = site.Odds(0.5f) ? 10.5f : 7.5f;
    site.Block({}, {11, height, 10}, wall, Facade::Windows);
    // The roof is square in plan, so it covers the same ground whichever way it is turned.
    const auto turned = site->Push({0, height + 0.5f, 0}, site.Odds(0.5f) ? 90 : 0);
    site.Roof({}, {10.4f, 3, 10.4f}, site.Pick({Rgb(0xb85a44), Rgb(0x586478)}), wall);
}

void Villa(const Site& site) {
    const Color wall = Mix(site.Pick(kPastels), kWhitewash, 0.3f),
                tiles = site.Pick({Rgb(0xd8683c), Rgb(0xc85040), Rgb(0x38a0a0)});
    site->Use(wall, 0.2f).Box({0, 0, 0}, {9, 9, 13});
    site->Box({1.5f, 5.5f, -2}, {5.5f, 7, 6});
    site.Panes({9, 13}, 2.4f, {1.3f, 1.9f}, 3);
    site->Use(tiles).TaperedBox({0, 5.2f, 0}, {10.4f, 1.5f, 14.4f}, {0.3f, 0.5f});
    site->Cone({1.5f, 9, -2}, {1.5f, 11, -2}, 5, 4);
    // Panes takes no position, so the origin is moved to the tower for its windows.
    const auto tower = site->Push({1.5f, 0, -2});
    site.Panes({5.5f, 6}, 7.6f, {1, 1.3f}, 2.4f);
}

void FillingStation(const Site& site) {
    site->Use(kConcrete).Box({0, -0.9f, 0}, {20, 2, 24});
    site->Use(kWhitewash).Box({6.5f, 2.2f, 0}, {7, 4.4f, 14});
    site->Box({-3, 6, 0}, {12, 1, 16});
    for (const float z : {-4.f, 4.f}) {
        site->Use(kWhitewash).Beam({-4, 0, z}, {-4, 6, z}, 0.5f);
        site->Use(kSignalRed).Box({-4, 1, z + 1.2f}, {0.9f, 2, 1.2f});
    }
    // One box glazes two walls: shifted by -0.2 in x and 0.2 in z, it stands 0.1 out of those
    // facing the road and the player and stays inside the other two.
    site->Use(site.Pane()).Box({6.3f, 2.2f, 0.2f}, {6.8f, 1.8f, 13.8f});
    site->Use(site.Lamp(kSignalRed)).Box({-3, 6, 0}, {12.2f, 0.45f, 16.2f});
    site->Use(kIron).Beam({-7, 0, 13}, {-7, 10, 13}, 0.4f);
    Advert(site, {-7, 11, 13.5f}, 6);
    site.Shine({-4, 0.2f, 0}, kAxisY, 11, kLamplight.WithAlpha(0.5f));
}

void FerrisWheel(const Site& site) {
    constexpr float kRadius = 19, kStep = 30;
    const Vec3f hub(0, kRadius + 5, 0);
    const auto rim = [&](float angle) {
        return hub +
               kRadius * Vec3f(std::cos(glm::radians(angle)), std::sin(glm::radians(angle)), 0);
    };
    site->Use(kTimber).Box({0, 0, 0}, {30, 3, 16});
    site->Use(kWhitewash).BothSides([&] { site->Beam({10, 0, 1.5f}, hub, 1); });
    for (float angle = 0; angle < 360; angle += kStep) {
        site->Use(site.Lamp(kWhitewash));
        site.Rod(hub, rim(angle), 0.35f);
        site->Use(site.Lamp(kNeon[0]));
        // The last piece ends at 360 degrees, which closes the rim.
        site.Rod(rim(angle), rim(angle + kStep), 0.7f);
        // Moved but not turned with the angle, so the cabins hang upright, 1 nearer the player
        // than the rim.
        site->Use(site.Lamp(site.Pick(kAwnings))).Box(rim(angle) - Vec3f(0, 1.3f, -1), Vec3f(2.4f));
    }
    site.Shine(hub, kAxisZ, 26, kNeon[0].WithAlpha(0.3f));
}

}  // namespace vandrell::art
