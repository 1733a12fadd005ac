/*
 * Draws countryside props from the builder's solids. Each function sets a paint, adds shapes and
 * leaves the variety to the site's picks and rolls. Ground level is y = 0, and walls, posts and
 * legs start below it so that no gap shows on uneven ground. Details on a wall stand slightly in
 * front of it, as surfaces in the same plane would flicker. A pushed frame lasts until its scope
 * variable ends.
 */
#include <cmath>

#include "art/places/buildings.h"
#include "art/places/place_art.h"

namespace vandrell::art {
namespace {

constexpr Color kBarnRed = Rgb(0xc03a2c);
constexpr Color kSlate = Rgb(0x566070);

/// Walls under a pitched roof, sunk deep enough to stand on a slope.
void Cottage(const Site& site, Vec3f size, float pitch, Color wall, Color roof) {
    // The box is 3 taller than asked and its middle 1.5 lower, so the top stays at size.y and the
    // foot reaches y = -3.
    site->Use(wall).Box({0, size.y / 2 - 1.5f, 0}, size + Vec3f(0, 3, 0));
    site.Roof({0, size.y, 0}, {size.x, pitch, size.z}, roof, wall);
    // Rows of windows start at 2 and lie 3 apart: walls 6.2 high get rows at 2 and 5, walls 5 high
    // only the first.
    for (float y = 2; y < size.y; y += 3) site.Panes({size.x, size.z}, y, {1.2f, 1.5f}, 2.8f);
}

// Four legs lean from a square at y = -1 to a smaller one at `height`. On each side one brace
// climbs from 20% of a leg to 70% of the next: for a height of 16, from y = 2.4 to 10.9.
void Legs(const Site& site, float spread, float top, float height, float width) {
    const Ring feet = Circle(spread, -1, 4), heads = Circle(top, height, 4);
    for (int i = 0; i < 4; ++i) {
        site.Rod(feet[i], heads[i], width);
        site.Rod(glm::mix(feet[i], heads[i], 0.2f),
                 glm::mix(feet[(i + 1) % 4], heads[(i + 1) % 4], 0.7f), width / 2);
    }
}

}  // namespace

void Farmhouse(const Site& site) {
    const Color roof = site.Pick({kSlate, kBarnRed, Rgb(0x3f7a5c)});
    Cottage(site, {8.5f, 6.2f, 12}, 3.2f, site.Pick({kWhitewash, Rgb(0xf4e0a8), Rgb(0xc8dcec)}),
            roof);
    site->Use(Rgb(0xa85a44)).Box({1.5f, 9, -3}, {1.1f, 3, 1.1f});
    // A porch roof from x = -6.9 to -4.1, which runs slightly into the wall at -4.25. The posts
    // below stand just inside its outer edge.
    site->Use(roof).Box({-5.5f, 3.3f, 0}, {2.8f, 0.3f, 12});
    site->Use(kWhitewash);
    for (const float z : {-5.7f, 0.f, 5.7f}) site.Rod({-6.6f, -1, z}, {-6.6f, 3.3f, z}, 0.3f);
}

void Chalet(const Site& site) {
    Cottage(site, {10, 5.6f, 11}, 4.6f, site.Pick({Rgb(0xa8683c), Rgb(0x8c5434), kBarnRed}),
            Rgb(0xf6faff));
    // The balcony reaches from z = 5.3 to 6.7, so it is rooted in the wall at 5.5.
    site->Use(kDarkTimber).Box({0, 3.5f, 6}, {10.4f, 0.8f, 1.4f});
    site->Use(site.Pane()).Face({{-2, 6.3f, 5.6f}, {2, 6.3f, 5.6f}, {0, 8.4f, 5.6f}}, kAxisZ);
    site->Use(Rgb(0x8a8890)).Box({2.5f, 9, -2}, {1.3f, 3.6f, 1.3f});
}

void Church(const Site& site) {
    Cottage(site, {9, 5, 16}, 4.5f, kWhitewash, kSlate);
    // The tower spans y = -2 to 14 and z = 7 to 11, one unit into the nave, which ends at z = 8.
    site->Use(kWhitewash).Box({0, 6, 9}, {4, 16, 4});
    // With four sides, a radius of 3.1 makes a square about 4.4 wide, a small overhang round the
    // tower of 4.
    site->Use(kSlate).Cone({0, 14, 9}, {0, 25, 9}, 3.1f, 4);
    site->Use(site.Pane()).Disc({0, 11.5f, 11.1f}, kAxisZ, 1.1f, 8);
    site->Use(kBarnRed).Panel({0, 1.5f, 11.1f}, {1.8f, 3.4f});
}

void Barn(const Site& site) {
    site->Use(kBarnRed.Scaled(site.Roll(0.9f, 1.1f)), 0.1f);
    site->Extrude({{-6, -2}, {6, -2}, {6, 5.5f}, {4, 9}, {0, 11}, {-4, 9}, {-6, 5.5f}}, -9, 9);
    // Only the half at positive x is listed, and the mirrored pass adds the other. The roof strip
    // follows the upper edge of the barn's outline and overhangs each gable by 0.5.
    site->Use(site.Pick({kSlate, kSteel})).BothSides([&] {
        site->Extrude({{6.4f, 4.9f}, {6.8f, 5.1f}, {4.3f, 9.4f}, {0, 11.5f}, {0, 11}, {4, 9}},
                      -9.5f, 9.5f);
        site->Use(kWhitewash, 0.2f);
        // This rod crosses the middle, so its mirror image completes the X on the door. The top
        // bar further down stops at x = 0 and is completed the same way.
        site.Rod({2.6f, 0, 9.1f}, {-2.6f, 4.8f, 9.1f}, 0.35f);
        site.Rod({2.6f, 0, 9.1f}, {2.6f, 4.8f, 9.1f}, 0.4f);
        site.Rod({2.8f, 4.8f, 9.1f}, {0, 4.8f, 9.1f}, 0.4f);
        site.Rod({5.9f, 0, 9}, {5.9f, 5.5f, 9}, 0.45f);
    });
    // The white panel is 2.4 wide and the pane in front of it 1.7, which leaves a frame of 0.35
    // all round.
    site->Panel({0, 7.6f, 9.05f}, {2.4f, 2.4f});
    site->Use(site.Pane()).Panel({0, 7.6f, 9.12f}, {1.7f, 1.7f});
}

void Silo(const Site& site) {
    const float height = site.Roll(12, 17);
    // The wall is open at the top; the roof above starts a little wider and closes at radius 0.
    site->Use(site.Pick({Rgb(0xd8dce0), Rgb(0x4a78b0), kConcrete}))
        .Lathe({{3, -2}, {3, height}}, 9);
    site->Use(Rgb(0xe4e8f0)).Lathe({{3.2f, height}, {2.3f, height + 1.8f}, {0, height + 2.7f}}, 9);
    site->Use(kSlate);
    // Hoops at a third and two thirds of the height, 0.06 proud of the wall so that they aren't
    // buried in it.
    for (const float share : {0.33f, 0.66f})
        site->Lathe({{3.06f, height * share}, {3.06f, height * share + 0.25f}}, 9);
}

void GrainElevator(const Site& site) {
    const float height = site.Roll(20, 27);
    // Six bins in two rows. Their centres are 7.6 apart along x for a radius of 4, so neighbours
    // just run into each other.
    for (const float x : {-7.6f, 0.f, 7.6f}) {
        for (const float z : {4.f, -4.f}) {
            // The frame returns at the end of each pass, so every bin is placed from the site's
            // origin and not from the bin before.
            const auto bin = site->Push({x, 0, z});
            site->Use(Rgb(0xece4d4).Scaled(site.Roll(0.94f, 1))).Lathe({{4, -2}, {4, height}}, 9);
            site->Use(kSteel).Lathe({{4.1f, height}, {0, height + 2}}, 9, Shading::Flat);
        }
    }
    site->Use(kBarnRed).Box({0, height + 2.6f, 0}, {22, 2.4f, 3});
    // The foot at -1 and the height of `height + 11` put the top at `height + 10`, the level given
    // to the roof; change them together.
    site.Block({14, -1, 0}, {6.4f, height + 11, 7}, Rgb(0xd8dce4), Facade::Windows);
    site.Roof({14, height + 10, 0}, {6.4f, 2.4f, 7}, kBarnRed, kWhitewash);
    site->Use(kSteel);
    site.Rod({-10, height + 2, 0}, {-12, 0, 24}, 1);
    site.Sign({0, height - 6, 8.2f}, {13, 6.5f}, kDirectionSigns);
}

void WaterTower(const Site& site) {
    site->Use(kSteel);
    // The legs end at y = 16 and 3.4 from the axis, where the tank's sloping bottom is at about
    // 15.7, so their tops are hidden inside it.
    Legs(site, 5, 3.4f, 16, 0.5f);
    site->Use(Rgb(0xdcecf4)).Lathe({{0, 14}, {5, 16.5f}, {5, 22}}, 10);
    site->Use(kBarnRed).Lathe({{5.5f, 22}, {0, 25}}, 10, Shading::Flat);
    site.Sign({0, 19.2f, 5.1f}, {6.4f, 3.2f}, 0);
}

void Saloon(const Site& site) {
    const Color wall = site.Pick({Rgb(0xd09c60), Rgb(0xc05c3c), Rgb(0x70b0a8), Rgb(0xf0d898)});
    const bool upstairs = site.Odds(0.5f);
    const float height = upstairs ? 7.4f : 4.4f;
    // The walls run from y = -1 up to `height`. The front is the side towards -x, with the false
    // front, awning and posts.
    site->Use(wall, 0.15f).Box({0, height / 2 - 0.5f, 0}, {10, height + 1, 11});
    site.Roof({0, height, 0}, {9, 1.6f, 10.6f}, site.Pick({kSlate, kSteel, kDarkTimber}), wall);
    site.Panes({10, 11}, 2, {1.3f, 1.7f}, 3.4f);
    if (upstairs) site.Panes({10, 11}, 5.6f, {1.1f, 1.4f}, 3.4f);
    // The false front.
    site->Use(wall, 0.15f).Box({-4.9f, height + 0.9f, 0}, {0.4f, 1.8f, 11});
    site->Use(kWhitewash, 0.15f).Box({-4.9f, height + 2, 0}, {0.9f, 0.4f, 11.8f});
    site->Use(site.Pick({kBarnRed, Rgb(0x2c7058), kTimber}), 0.2f);
    // The awning is a thin wedge, drawn as an (x, y) outline and swept along z. At x = -7.5 it is
    // about 3.4 high, which is where the posts below end.
    site->Extrude({{-5, 4.2f}, {-7.8f, 3.3f}, {-5, 3.8f}}, -5.7f, 5.7f);
    site->Use(kWhitewash);
    for (const float z : {-5.4f, 0.f, 5.4f}) site.Rod({-7.5f, 0, z}, {-7.5f, 3.4f, z}, 0.26f);
    // With an upper storey the walls reach 7.4 themselves, the height at which this sign is
    // placed.
    if (!upstairs)
        site.Sign({-1.5f, 7.4f, 5.9f}, {6, 3}, site.chance.Int(kDirectionSigns, kSignCount));
}

void WindPump(const Site& site) {
    site->Use(Rgb(0x7c8490));
    Legs(site, 2.2f, 0.3f, 12, 0.28f);
    const auto hub = site->Push({0, 12.3f, 0.6f});
    // The tail is drawn before the loop, as the turns there add up and would carry it round.
    site->Use(kBarnRed).Face({{0, 0, -1}, {4.6f, 1, -2}, {4.6f, -1, -2}}, kAxisZ);
    site->Use(Rgb(0xeef0f4), 0.2f);
    for (int blade = 0; blade < 12; ++blade) {
        // Each turn starts from the last one, so twelve steps of 30 degrees fill the circle.
        site->Turn(30, kAxisZ).Face({{0, 0.2f, 0}, {0.55f, 3, 0}, {-0.55f, 3, 0}}, kAxisZ);
    }
}

void WindTurbine(const Site& site) {
    // The tube needs no caps: its foot is underground and its top ends inside the box at the hub.
    site->Use(Rgb(0xf8fafc), 0.3f)
        .Tube({0, -3, 0}, {0, 34, 0}, 1.1f, 0.55f, 5, Shading::Smooth, false);
    const auto hub = site->Push({0, 34, 1.6f});
    site->Box({0, 0, -1.5f}, {1.5f, 1.5f, 4});
    // Three equal blades look the same again after 120 degrees, so this range covers every
    // position of the rotor.
    site->Turn(site.Roll(0, 120), kAxisZ);
    for (int blade = 0; blade < 3; ++blade) {
        // The blades lie at z = 0.6, just clear of the box, whose front is at 0.5.
        site->Turn(120, kAxisZ).Face({{-0.3f, 0, 0.6f}, {1.2f, 3.5f, 0.6f}, {0, 17, 0.6f}}, kAxisZ);
    }
}

void HayBale(const Site& site) {
    // The middle is 1.05 up for a radius of 1.2, so the bale settles slightly into the ground.
    site->Use(Rgb(0xe8c058), 0.1f).Cylinder({-1, 1.05f, 0}, {1, 1.05f, 0}, 1.2f, 7, Shading::Flat);
}

void Balloon(const Site& site) {
    const Color one = site.Pick({kSignalRed, Rgb(0x2a7fe0), Rgb(0x9a4fd0)}),
                other = site.Pick({kWhitewash, Rgb(0xffcc30)});
    const auto aloft = site->Push({0, site.Roll(22, 40), 0});
    std::vector<Ring> rings;
    for (const Vec2& at : Outline{{1, 2.5f}, {4.8f, 7}, {6, 10.5f}, {4.4f, 14}, {0, 15.5f}})
        rings.push_back(Circle(at.x, at.y, 10));
    // Ten gores alternate between the two colors. The count must stay even, or two of the same
    // color would meet at the seam. The skin is open at the mouth and closes at radius 0 on top.
    site->Loft(rings, {.shading = Shading::Smooth, .capped = false, .paintOf = [&](int, int gore) {
                           return site.Lamp(gore % 2 ? one : other);
                       }});
    site->Use(kTimber).Box({0, 0.6f, 0}, {1.5f, 1.3f, 1.5f});
}

Prop Cattle(Color hide, Color head) {
    // The colors are captured by value because the prop is drawn after this function has returned.
    return [=](const Site& site) {
        // Stands a level circle upright across the x axis: its x becomes the height and its z the
        // width, narrowed to 0.8.
        const auto section = [](float x, float y, float girth) {
            Ring ring;
            for (const Vec3f& point : Circle(girth, 0, 5))
                ring.emplace_back(x, y + point.x, 0.8f * point.z);
            return ring;
        };
        // Sets how low the head hangs: the muzzle ends at y = 0.6 when grazing and at 1.6 when the
        // head is up.
        const float graze = site.Odds(0.5f) ? 0.9f : 1.9f;
        site->Use(hide.Scaled(site.Roll(0.85f, 1.15f)), 0.1f);
        site->Loft(
            {section(-1.4f, 1.55f, 0.6f), section(0.6f, 1.6f, 0.9f), section(1.5f, 1.6f, 0.5f)});
        // From afar one thick rod stands for each pair of legs. Near by there are four tapered
        // ones, uncapped as their tops end inside the body.
        if (site.distant) {
            for (const float x : {-1.f, 0.8f}) site.Rod({x, -0.3f, 0}, {x, 1.2f, 0}, 0.5f);
        } else {
            for (const Vec3f& hoof :
                 Ring{{-1.2f, 0, 0.3f}, {-0.9f, 0, -0.3f}, {0.6f, 0, 0.3f}, {0.9f, 0, -0.3f}}) {
                site->Tube(hoof - Vec3f(0, 0.3f, 0), hoof + Vec3f(0, 1.3f, 0), 0.12f, 0.3f, 3,
                           Shading::Flat, false);
            }
        }
        site->Use(head, 0.1f)
            .Tube({1.3f, 1.75f, 0}, {2.3f, graze - 0.3f, 0}, 0.55f, 0.28f, 4, Shading::Flat);
        site->Use(kWhitewash);
        // The horns are one rod through the head. Half of `graze` makes it follow the head at x =
        // 1.75, a bit less than halfway along: y = 1.6 when grazing, 2.1 when up.
        site.Rod({1.75f, graze / 2 + 1.15f, -0.9f}, {1.75f, graze / 2 + 1.15f, 0.9f}, 0.14f);
    };
}

}  // namespace vandrell::art
