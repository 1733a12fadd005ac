/*
 * Builds the structures that stand over or carry the road, from plain boxes, beams, rods and
 * pipes. Some functions draw straight into the given site, while others take colours and sizes and
 * return a Prop, a closure that draws once it is called with a site. Supports are mostly given at
 * positive x inside BothSides, which repeats them across the road. Shapes that span the middle or
 * have uneven rows stay outside it.
 */
#include <cmath>

#include "art/places/roadside.h"

namespace vandrell::art {

void Overpass(const Site& site) {
    site->Use(kConcrete).Box({0, 11.6f, 0}, {150, 1.4f, 9});
    site->Use(Rgb(0x3f8a78)).Box({0, 12.7f, 4.4f}, {150, 0.8f, 0.3f});
    site->Use(kConcrete.Scaled(0.92f)).BothSides([&] {
        for (const float x : {11.f, 34.f, 57.f})
            site->TaperedBox({x, 4, 0}, {1.5f, 14, 4}, {1.3f, 1.9f});
        // The embankment has its centre at 4 and is 16.6 high, so its top is at 12.3, level with
        // the top of the deck. A quarter of its depth of 36 leaves 9 there, the width of the deck.
        site->TaperedBox({96, 4, 0}, {90, 16.6f, 36}, {0.55f, 0.25f});
    });
    site.Sign({0, 12.6f, 4.7f}, {8, 4}, site.chance.Int(0, kSignCount));
}

void PipeBridge(const Site& site) {
    site->Use(Rgb(0xe0a820)).BothSides([&] {
        for (const float z : {-2.f, 2.f}) site->Beam({11, -1, z}, {11, 12, z}, 0.5f);
        site->Box({5.5f, 11.6f, 0}, {12, 0.5f, 4.6f});
    });
    // The value of z also sets the size of a pipe: at -1.5 it stands at x 17.1 and y 13.8, at 0 at
    // 15 and 13.2, and at 1.5 at 12.9 and 12.6. Nearer pipes therefore nest inside the farther
    // ones.
    float z = -1.5f;
    for (const Color color : {kSteel, Rgb(0x3f8fb0), kSignalRed}) {
        const float x = 15 - z * 1.4f, y = 13.2f - z * 0.4f;
        site->Use(color).Pipe(
            {{x, -1, z}, {x, y - 1, z}, {x - 1, y, z}, {1 - x, y, z}, {-x, y - 1, z}, {-x, -1, z}},
            0.7f, 0.7f, 6);
        z += 1.5f;
    }
}

void CableCar(const Site& site) {
    const Vec3f low(-60, 17, 20), high(60, 31, -20);
    site->Use(kIron);
    site.Rod(low, high, 0.2f);
    for (const float share : {0.f, 0.33f, 0.68f, 1.f}) {
        const Vec3f top = glm::mix(low, high, share);
        site->Tube({top.x, -4, top.z}, top, 1, 0.4f, 4, Shading::Flat);
        site->Box(top, {4, 0.5f, 0.8f});
    }
    // These shares lie between those of the pylons, so no cabin hangs at a mast. With the cable
    // point pushed as the origin, the parts below need only their drop from the cable.
    for (const float share : {0.15f, 0.43f, 0.58f, 0.82f}) {
        const auto hung = site->Push(glm::mix(low, high, share));
        site->Use(kIron);
        site.Rod({0, 0, 0}, {0, -2, 0}, 0.2f);
        site->Use(kSignalRed, 0.2f).BevelledBox({0, -3.4f, 0}, {3.6f, 3, 2.6f}, 0.5f);
        site->Use(site.Pane()).Box({0, -3, 0}, {2.7f, 1.1f, 2.7f});
    }
}

Prop RockArch(Color stone, Color top) {
    // The colours are captured by value because the prop is drawn after this function has
    // returned.
    return [=](const Site& site) {
        // Cross-sections from one foot to the other: x and y of the middle, and the girth.
        const Ring spine{{27, -16, 13},    {23, 1, 9.5f},  {21, 12, 8},        {14, 20, 6.2f},
                         {4, 20.5f, 4.6f}, {-6, 19, 3.4f}, {-13.5f, 15, 3.6f}, {-17, 7, 4.4f},
                         {-19, -1, 6},     {-22, -16, 9}};
        std::vector<Ring> rings;
        for (std::size_t i = 0; i < spine.size(); ++i) {
            // The direction runs between the neighbours of a point, or from the point itself at
            // either end. A quarter turn gives the normal, so a ring stands square to the arch.
            // For the fifth point the direction is about (-1, -0.05) and the normal points almost
            // straight up.
            const Vec2 way = glm::normalize(
                Vec2(spine[std::min(i + 1, spine.size() - 1)] - spine[i ? i - 1 : 0]));
            Ring& ring = rings.emplace_back();
            for (const Vec3f& point : Circle(spine[i].z, 0, 6)) {
                const Vec3f rough = point * site.Roll(0.8f, 1.2f);
                ring.emplace_back(Vec2(spine[i]) + Vec2(way.y, -way.x) * rough.x, 1.5f * rough.z);
            }
        }
        site->Loft(rings,
                   {.capped = false, .paintOf = [&](int ring, int side) {
                        const bool crest = ring > 1 && ring < 6 && (side == 0 || side > 3);
                        return Paint{(crest ? top : stone).Scaled(site.Roll(0.9f, 1.1f)), 0.1f};
                    }});
    };
}

Prop TrussBridge(Color steel, float height) {
    return [=](const Site& site) {
        constexpr int kPanels = 6;
        constexpr float kX = 8.7f;
        // The upper nodes form an arc: the middle one stands at height, the next ones 0.8 lower
        // and those after them 3.2 lower, so height must exceed 3.2. The 3 is half of kPanels and
        // has to change with it. Both ends drop to road level, which makes the outer top beams
        // sloping end posts.
        const auto node = [=](int i, bool upper) {
            const float rise =
                i == 0 || i == kPanels ? 0 : height - 0.8f * static_cast<float>((i - 3) * (i - 3));
            return Vec3f(kX, upper ? rise : 0, -kStretchLength * static_cast<float>(i) / kPanels);
        };
        site->Use(steel, 0.1f).BothSides([&] {
            for (int i = 0; i < kPanels; ++i) {
                site->Beam(node(i, true), node(i + 1, true), 0.8f);
                if (i == 0) continue;
                const Vec3f top = node(i, true);
                site.Rod(node(i, false), top, 0.55f);
                // The beam stops at the middle of the road, and its copy from the other side
                // completes it.
                site->Beam(top, {0, top.y, top.z}, 0.6f);
                if (i + 1 == kPanels) continue;
                // Diagonals fall ahead before the middle and rise after it, so their lower ends
                // point to the centre of the span.
                site.Rod(node(i, i < 3), node(i + 1, i >= 3), 0.4f);
                site.Rod(top, node(i + 1, true) * Vec3f(-1, 1, 1), 0.3f);
            }
        });
    };
}

Prop Trestle(Color wood) {
    return [=](const Site& site) {
        site->Use(wood).BothSides([&] {
            site->Box({40, 14, 0}, {80, 1.1f, 4});
            site.Rod({10, 8.5f, 2}, {5, 13.6f, 2}, 0.5f);
            site.Rod({10, 7, 2.6f}, {58, 7, 2.6f}, 0.45f);
            for (float x = 10; x < 60; x += 8) {
                for (const float z : {1.f, -1.f})
                    site.Rod({x, -2, 3.5f * z}, {x, 14, 1.6f * z}, 0.75f);
                site.Rod({x, 0, 3.2f}, {x + 8, 13.5f, 1.7f}, 0.35f);
                site.Rod({x + 8, 0, 3.2f}, {x, 13.5f, 1.7f}, 0.35f);
            }
        });
        // The wagons start at -27 and end at 28, an uneven row that BothSides would draw twice,
        // overlapping itself.
        for (float x = -27; x < 30; x += 11) {
            site->Use(site.Pick({kSignalRed, Rgb(0xd89a30), Rgb(0x2f6f9f)}))
                .Box({x, 16.7f, 0}, {10, 3.4f, 3});
            site->Use(kIron).Box({x, 14.8f, 0}, {8, 0.6f, 2.6f});
        }
    };
}

Prop SuspensionTower(Color color, float thickness) {
    return [=](const Site& site) {
        constexpr float kHeight = 46, kReach = 1.5f * kStretchLength;
        constexpr int kHangers = 9;
        const float x = 8.4f + thickness / 2;
        // The height falls from 45 at the tower to 2 at either end, 1.5 stretches away, along a
        // curve that is steepest at the tower. Towers three stretches apart meet at that low
        // point, which is why the loops below leave out the last index.
        const auto cable = [&](int i) {
            const float share = static_cast<float>(i) / kHangers, left = 1 - std::abs(share);
            return Vec3f(x, 2 + (kHeight - 3) * left * left, share * kReach);
        };
        site->Use(color, 0.2f).BothSides([&] {
            site->TaperedBox({x, kHeight / 2 - 10, 0}, {thickness, kHeight + 20, thickness * 1.5f},
                             Vec2(0.75f));
            for (const float y : {15.f, 26.f, 35.f, 43.f})
                site->Box({x / 2, y, 0}, {x, 2.6f, thickness * 0.8f});
            for (int i = -kHangers; i < kHangers; ++i) {
                site.Rod(cable(i), cable(i + 1), 0.6f);
                site.Rod(cable(i), cable(i) * Vec3f(1, 0, 1), 0.18f);
            }
        });
        for (int i = -kHangers; i < kHangers; ++i) {
            for (const float side : {1.f, -1.f})
                site.Shine(cable(i) * Vec3f(side, 1, 1) + Vec3f(0, 0.6f, 0), kAxisZ, 1.1f,
                           kLamplight);
        }
    };
}

void StayedBridge(const Site& site) {
    constexpr float kDeck = 17, kTower = 30;
    site->Use(kConcrete).Box({0, kDeck, 0}, {700, 1.8f, 10});
    site->Use(kWhitewash, 0.3f).BothSides([&] {
        const Vec3f top(kTower, 62, 0);
        for (const float z : {7.f, -7.f}) {
            site->Beam({kTower, -2, z / 3}, {kTower, kDeck, z}, 2.6f);
            site->Beam({kTower, kDeck, z}, top, 2.2f);
        }
        // A longer stay is fixed higher on the tower: one with a reach of 28 starts at 62, and the
        // one with no reach at 48.
        for (float reach = -28; reach < 29; reach += 7) {
            site.Rod(top - Vec3f(0, 14 - std::abs(reach) / 2, 0), {kTower + reach, kDeck, 4}, 0.3f);
        }
        for (float x = 90; x < 350; x += 50) site->Box({x, 7, 0}, {3, 18, 6});
    });
    for (float x = -100; x < 101; x += 12.5f)
        site.Shine({x, kDeck + 1, 5.5f}, kAxisZ, 1.6f, kLamplight);
}

}  // namespace vandrell::art
