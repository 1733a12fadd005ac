/*
 * Draws industrial buildings, port equipment and freight, one function per prop, in the local
 * frame of the given site. Variety comes from the site's random choices of colour, size and
 * variant, so the number and order of those calls affect the result. A paint set with Use stays in
 * force until the next one, and several parts rely on the paint of the part before. Feet are often
 * set below zero so that they stay buried on uneven ground.
 */
#include <array>

#include "art/places/buildings.h"
#include "art/places/place_art.h"

namespace vandrell::art {
namespace {

constexpr std::array kFreight{Rgb(0xd0482f), Rgb(0x2a70b8), Rgb(0xe8a428), Rgb(0x2f9468),
                              Rgb(0xe4e0d8)};

// The puffs drift sideways with the square of their number while rising evenly. For a size of 2
// they are 0, 1.1 and 4.4 to the side, and grow from 2 to 4.
void Smoke(const Site& site, Vec3f from, float size) {
    for (float i = 0; i < 3; ++i) {
        site.Blob(from + size * Vec3f(0.55f * i * i, 0.7f + 1.5f * i, 0),
                  Vec3f(size * (1 + 0.5f * i)), Rgb(0xf4f0f0));
    }
}

}  // namespace

void Mill(const Site& site) {
    const Color brick = site.Pick({Rgb(0xc46448), Rgb(0xa85844), Rgb(0xd08c60), Rgb(0x8ca4b4)});
    const float height = site.Odds(0.5f) ? 14 : 10.5f;
    site.Block({}, {20, height, 34}, brick, Facade::Works);
    // Four roof teeth, each 5 wide, cover the 20 of the building exactly. A tooth is upright on
    // its left side and slopes down to the right.
    for (float x = -10; x < 9; x += 5) {
        site->Use(brick.Scaled(0.8f))
            .Extrude({{x, height}, {x + 5, height}, {x, height + 3.6f}}, -17, 17);
    }
    if (site.Odds(0.5f))
        site.Sign({0, height - 3.2f, 17.2f}, {11, 5.5f},
                  site.chance.Int(kDirectionSigns, kSignCount));
}

void Chimney(const Site& site) {
    const float height = site.Roll(26, 40);
    const bool brick = site.Odds(0.4f);
    std::vector<Ring> rings;
    // Five rings give four bands, numbered from the foot. Band 3 is the iron top of a brick stack,
    // while on a painted one the odd bands are red.
    for (const float share : {-0.1f, 0.64f, 0.76f, 0.88f, 1.f})
        rings.push_back(Circle(2.5f - 1.1f * share, height * share, 7));
    site->Loft(rings, {.shading = Shading::Smooth, .capped = false, .paintOf = [&](int ring, int) {
                           if (brick) return Paint{ring == 3 ? kIron : Rgb(0xb05c44)};
                           return Paint{ring % 2 ? kSignalRed : kWhitewash};
                       }});
    Smoke(site, {0, height, 0}, 2);
    site.Shine({0, height - 1, 2}, kAxisZ, 1.8f, Rgb(0xff3020));
}

void BlastFurnace(const Site& site) {
    const Color rust = Rgb(0x9c5438);
    site->Use(rust).Lathe({{5.5f, -1}, {6, 7}, {3.4f, 20}, {1.2f, 23}}, 8, Shading::Flat);
    // The glowing belt is 0.15 to 0.21 wider than the wall behind it, so it shows in front. The
    // flame above the furnace keeps this paint.
    site->Use(Rgb(0xff8020), 1).Lathe({{5.9f, 3}, {6.05f, 4.4f}}, 8, Shading::Flat);
    site->Cone({0, 23, 0}, {0.6f, 28, 0}, 1.3f, 5);
    site->Use(Rgb(0x606c7c)).Pipe({{0, 19, 0}, {3, 25, 0}, {10, 19, 0}, {10, 8, 0}}, 1, 1, 5);
    for (const float z : {-10.f, -17.f}) {
        const auto stove = site->Push({1, 0, z});
        site->Lathe({{3.1f, -1}, {3.1f, 17}, {2, 19.4f}, {0, 20}}, 7);
    }
    site->Use(Rgb(0xe0a820)).Beam({2, 0, 17}, {0, 20, 3}, 1.4f);
    site.Shine({0, 25, 2}, kAxisZ, 7, Rgb(0xff7020, 0.7f));
    site.Shine({-4, 0.15f, 3}, kAxisY, 14, Rgb(0xff6010, 0.6f));
}

void CoolingTower(const Site& site) {
    site->Use(Rgb(0xdcd8d0)).Lathe({{17, -2}, {12.5f, 12}, {10, 26}, {10.2f, 34}, {11, 39}}, 12);
    // The smoke starts 3 below the rim, so its lowest puff fills the mouth of the tower.
    Smoke(site, {0, 36, 0}, 7.5f);
}

void StorageTank(const Site& site) {
    const Color color = site.Pick({kWhitewash, Rgb(0x9cc8c0), Rgb(0xd8dce4)});
    if (site.Odds(0.3f)) {
        site->Use(color).Sphere({0, 7, 0}, 5.6f, 9);
        site->Use(kIron);
        // The legs end at the height of the sphere's centre and 5.4 from its axis, just inside its
        // radius of 5.6.
        for (const Vec3f& foot : Circle(5.4f, -1, 5)) site.Rod(foot, foot + Vec3f(0, 8, 0), 0.45f);
        return;
    }
    site->Use(color).Lathe({{6.5f, -1}, {6.5f, 8}}, 11);
    site->Lathe({{6.5f, 8}, {0, 9.4f}}, 11);
    site->Use(site.Pick(kFreight)).Lathe({{6.56f, 5.6f}, {6.56f, 6.8f}}, 11);
    site->Use(Rgb(0xe0a820));
    const Ring stair = Circle(6.9f, 0, 11);
    for (int i = 0; i < 3; ++i) {
        // The stair climbs along three of the eleven sides, 2.8 at a time, and ends at 8.4, just
        // above the wall's 8. Its circle needs the same number of sides as the tank to run along
        // the faces.
        const Vec3f rise(0, 2.8f, 0), from = stair[5 + i] + rise * static_cast<float>(i);
        site.Rod(from, stair[6 + i] + rise * static_cast<float>(i + 1), 0.45f);
    }
}

void OilPump(const Site& site) {
    const Color accent = site.Pick({kSignalRed, Rgb(0xf0b020)});
    site->Use(kConcrete).Box({0, 0, 0}, {10, 0.8f, 3});
    site->Use(kIron);
    for (const float x : {-1.6f, 1.6f}) site->Beam({x, 0, 0}, {0, 6, 0}, 0.45f);
    site.Rod({-5, 0, 0}, {-5, 6, 0}, 0.16f);
    site.Rod({3.6f, 2, 0.5f}, {3.6f, 6, 0.5f}, 0.3f);
    site->Use(accent).Cylinder({3.4f, 1.8f, -0.6f}, {3.4f, 1.8f, 0.6f}, 1.4f, 6, Shading::Flat);
    const auto pivot = site->Push({0, 6.2f, 0});
    // Beam and head share this turned frame, while the rods drawn before it stay upright. At -14
    // degrees the head's lower tip is at about 5.6 and at 8 degrees at 3.6, so the rod's top at 6
    // stays behind the head.
    site->Turn(site.Roll(-14, 8), kAxisZ).Use(kIron).Box({0, 0, 0}, {8.4f, 0.7f, 0.6f});
    site->Use(accent, 0.15f)
        .Extrude({{-3.8f, 0.5f}, {-4.6f, 1.5f}, {-5.3f, 0.2f}, {-5, -1.9f}}, -0.45f, 0.45f);
}

void Derrick(const Site& site) {
    constexpr float kHeight = 26;
    const auto level = [](float share) {
        return Circle(4.6f - 3.8f * share, kHeight * share - 1, 4);
    };
    site->Use(Rgb(0x54484a));
    for (int corner = 0; corner < 4; ++corner) {
        site.Rod(level(0)[corner], level(1)[corner], 0.5f);
        for (float share = 0; share < 0.9f; share += 0.25f) {
            // A brace climbs a quarter of the height while moving on to the next corner, and the
            // remainder takes the last corner back to the first. The loop ends after 0.75, whose
            // brace reaches the top.
            site.Rod(level(share)[corner], level(share + 0.25f)[(corner + 1) % 4], 0.3f);
        }
    }
    site->Use(kSignalRed).Box({0, kHeight - 1, 0}, {2.6f, 0.9f, 2.6f});
    site->Use(Rgb(0xffa030), 1).Cone({0, kHeight - 0.5f, 0}, {0.5f, kHeight + 3, 0}, 0.8f, 4);
    site.Shine({0, kHeight + 1, 1}, kAxisZ, 5, Rgb(0xff8030, 0.7f));
}

void Containers(const Site& site) {
    for (const float x : {-3.2f, 0.f, 3.2f}) {
        // Counting down to 0 inclusive leaves at least one container in every row.
        for (int tier = site.chance.Int(0, 3); tier >= 0; --tier) {
            site->Use(site.Pick(kFreight), 0.1f)
                .Box({x, 1.5f + 3 * static_cast<float>(tier), site.Roll(-0.5f, 0.5f)},
                     {3, 2.9f, 11});
        }
    }
}

void DockCrane(const Site& site) {
    site->Use(site.Pick({Rgb(0x2a78c8), kSignalRed}), 0.15f);
    const Vec3f peak(-4, 38, 0);
    for (const float z : {-5.f, 5.f}) {
        for (const float x : {-6.f, 6.f}) site->Beam({x, -1, z}, {x, 25, z}, 1.1f);
        site.Rod({-6, 11, z}, {6, 11, z}, 1);
        site.Rod({-6, 11, z}, {6, 25, z}, 0.7f);
        site.Rod({-6, 25, z}, peak, 0.9f);
    }
    site->Box({-9, 25.5f, 0}, {48, 1.8f, 4});
    // The boom spans x from -33 to 15, so these stays end within it.
    for (const float x : {-30.f, -18.f, 14.f}) site.Rod(peak, {x, 26, 0}, 0.35f);
    site->Use(kWhitewash).Box({8, 28, 0}, {8, 4, 10});
    site.Shine({-20, 24, 2.5f}, kAxisZ, 3, kLamplight);
}

void FreightWagon(const Site& site) {
    const Vec3f middle = site.next / 2.f;
    // The 1.2 leaves a gap between wagons that follow each other. Lengths are laid along z, so
    // next has to run mainly that way.
    const float length = glm::length(site.next) - 1.2f;
    site->Use(kIron).Box(middle + Vec3f(0, 0.5f, 0), {2.4f, 1.4f, length - 2});
    site->Use(site.Pick(kFreight), 0.1f);
    if (site.Odds(0.35f)) {
        site->Cylinder(middle + Vec3f(0, 2.8f, length / 2), middle + Vec3f(0, 2.8f, -length / 2),
                       1.7f, 8);
    } else {
        site->Box(middle + Vec3f(0, 2.9f, 0), {3.1f, 3.5f, length});
        // Turned by -90, the panels face -x and their own x runs along the wagon. They lie 0.05
        // outside the wall.
        const auto side = site->Push(middle + Vec3f(-1.6f, 2.9f, 0), -90);
        // This darkens the colour picked for the wagon, which is still the current paint, so no
        // other Use may come in between.
        site->Use(site->paint.color.Scaled(0.78f));
        for (const float at : {-0.36f, -0.2f, 0.2f, 0.36f})
            site->Panel({at * length, 0, 0}, {0.3f, 3.5f});
        site->Panel({}, {2.8f, 3});
    }
}

}  // namespace vandrell::art
