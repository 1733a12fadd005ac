/*
 * Draws plants, coral and rocks from a few simple shapes at the site it is given. Plain functions
 * draw at once, while those that return a Prop capture their colours and draw when the prop is
 * called. Sizes, turns and colours come from the site's Roll and Pick, so one function yields many
 * individuals. Many shapes drop sides, tiers or whole parts when the site is distant. A colour set
 * with Use holds for the shapes after it until the next Use, so the order of calls matters.
 */
#include "art/places/plants.h"

#include <cmath>

namespace vandrell::art {
namespace {

constexpr Color kBark = Rgb(0x6b4a34);
constexpr Color kSnow = Rgb(0xf6faff);

// The foot starts one unit below the site, so that no gap shows where the ground falls away. The
// top is 55% as thick as the foot.
void Trunk(const Site& site, float height, float radius, Color bark = kBark) {
    site->Use(bark).Tube({0, -1, 0}, {0, height, 0}, radius, radius * 0.55f, site.distant ? 3 : 5,
                         Shading::Flat, false);
}

/// An arching leaf along +x, folded down its rib and seen from both sides.
void Frond(const Site& site, float length, float rise, Color color) {
    // A frond of length 4 and rise 1.7 climbs to (1.6, 1.7), passes the knee at (3.12, 1.3) and
    // ends at (4, -0.1), a little below where it began.
    const Vec3f half(0, 0, 0.13f * length), fold(0, 0.07f * length, 0);
    const Vec3f bend(0.4f * length, rise, 0), knee(0.78f * length, rise - 0.1f * length, 0);
    const Vec3f tip(length, rise - 0.45f * length, 0);
    // Draws the polygon twice, facing up and facing down, with the underside 12% darker.
    const auto part = [&](const Ring& corners, float shade) {
        site->Use(color.Scaled(shade), 0.15f).Face(corners, {0.2f, 1, 0});
        site->Use(color.Scaled(shade * 0.88f), 0.5f).Face(corners, {-0.2f, -1, 0});
    };
    // The blade is tilted, so that it never thins to a line.
    const Vec3f wide = half + fold;
    part({Vec3f(0), bend + wide, bend - wide}, 0.85f);
    // From afar a single triangle replaces the outer two pieces. It starts from the same edge at
    // the bend, so the leaf has no gap and keeps its length.
    if (site.distant) return part({bend + wide, tip, bend - wide}, 1);
    part({bend + wide, knee + 0.8f * wide, knee - 0.8f * wide, bend - wide}, 1);
    part({knee + 0.8f * wide, tip, knee - 0.8f * wide}, 1.1f);
}

/// Tiers of boughs between two heights, each lighter toward its tip.
void Boughs(const Site& site, Vec2 heights, float radius, int tiers, Color needles, Color tips) {
    const int sides = site.distant ? 5 : 7;
    // The 0.7 makes the topmost tip land exactly on heights.y, since the last tier starts tiers -
    // 1 steps up and is 1.7 steps tall. With heights 1.4 to 12.5 and 3 tiers, a step is 11.1 / 3.7
    // = 3; tiers start at 1.4, 4.4 and 7.4, and the last ends at 7.4 + 5.1 = 12.5. Each tier
    // overlaps the next by 0.7 of a step, which hides the joints.
    const float step = (heights.y - heights.x) / (static_cast<float>(tiers) + 0.7f);
    for (float tier = 0; tier < static_cast<float>(tiers); ++tier) {
        const float y = heights.x + tier * step;
        const auto turned = site->Push({}, site.Roll(0, 360));
        // The 0.6 keeps the top tier from shrinking to nothing: with radius 3 and 3 tiers the hems
        // measure 3, 2.17 and 1.33.
        const Ring hem = Circle(radius * (1 - tier / (static_cast<float>(tiers) + 0.6f)), y, sides);
        const Vec3f tip(0, y + 1.7f * step, 0);
        for (int i = 0; i < sides; ++i) {
            // All three corners share the normal of their triangle, which gives each side a flat,
            // faceted look.
            const Vec3f a = hem[i], b = hem[(i + 1) % sides], normal = glm::cross(b - a, tip - a);
            const auto first =
                           site->Use(needles.Scaled(i % 2 ? 1.15f : 0.95f)).AddVertex(a, normal),
                       second = site->AddVertex(b, normal);
            // Both hem corners already have their paint, so this Use colours the tip alone and the
            // side blends from needles to tips.
            site->AddTriangle(first, second, site->Use(tips).AddVertex(tip, normal));
        }
        // Closes the tier from below. In the example above only the tier at 7.4 gets this; those
        // at 1.4 and 4.4 stay open.
        if (!site.distant && y > 4.5f) site->Use(needles.Scaled(0.8f)).Face(hem, {0, -1, 0});
    }
}

/// A narrow upright triangle that looks the same from both sides, and is lit as the ground is.
void Blade(const Site& site, Vec3f foot, Vec3f tip, float width, Color color) {
    const Vec3f up(0, 1, 0), half(width / 2, 0, 0);
    const auto a = site->Use(color.Scaled(0.75f)).AddVertex(foot - half, up),
               b = site->AddVertex(foot + half, up);
    const auto c = site->Use(color.Scaled(1.1f)).AddVertex(tip, up);
    // The same three vertices serve both windings. This also lets the tip lie below the foot, as
    // in the hanging moss of Cypress.
    site->AddTriangle(a, b, c);
    site->AddTriangle(a, c, b);
}

}  // namespace

void Palm(const Site& site) {
    const float height = site.Roll(7.5f, 11), lean = site.Roll(0.2f, 1.4f);
    // At half height the trunk has made only a fifth of its lean, so it seems to curve. Both tubes
    // are 0.28 thick at the knee, which hides the joint.
    const Vec3f crown(lean, height, 0), knee(lean * 0.2f, height * 0.5f, 0);
    site->Use(Rgb(0xa8865c)).Tube({0, -1, 0}, knee, 0.42f, 0.28f, 4, Shading::Smooth, false);
    site->Use(Rgb(0xbb9a6c)).Tube(knee, crown, 0.28f, 0.22f, 4, Shading::Smooth, false);
    const int fronds = site.distant ? 7 : 10;
    // Ten fronds stand 36 degrees apart and each strays by up to 12, so neighbours keep at least
    // 12 degrees between them. High, bright fronds alternate with low, dark ones.
    for (int i = 0; i < fronds; ++i) {
        const auto turned = site->Push(
            crown, 360.f * static_cast<float>(i) / static_cast<float>(fronds) + site.Roll(-12, 12));
        Frond(site, site.Roll(3.8f, 4.6f), i % 2 ? 0.3f : 1.7f,
              i % 2 ? Rgb(0x2f9a48) : Rgb(0x58bb44));
    }
}

void SnowyPine(const Site& site) {
    // The trunk ends at 2.5, inside the lowest tier, which starts at 1.3. From afar it is left
    // out, as little of it would show.
    if (!site.distant) Trunk(site, 2.5f, 0.45f);
    Boughs(site, {1.3f, site.Roll(9, 13)}, 3.2f, site.distant ? 3 : 4, Rgb(0x146c54), kSnow);
}

void Pine(const Site& site) {
    if (!site.distant) Trunk(site, 2.5f, 0.45f);
    Boughs(site, {1.4f, site.Roll(9, 13)}, 3, site.distant ? 2 : 3, Rgb(0x1f6444), Rgb(0x4c9c54));
}

void TallFir(const Site& site) {
    const float height = site.Roll(22, 32), bare = site.distant ? 3 : site.Roll(5, 9);
    // Drawn at any distance, as the bare part is what marks this tree. The extra 2 units carry the
    // trunk up into the lowest tier.
    Trunk(site, bare + 2, 0.95f, Rgb(0x7a4630));
    Boughs(site, {bare, height}, 4.6f, site.distant ? 3 : 4,
           site.Pick({Rgb(0x1a6448), Rgb(0x267448), Rgb(0x1c6458)}), Rgb(0x68b868));
}

void Cypress(const Site& site) {
    const float height = site.Roll(8, 12);
    site->Use(Rgb(0x6c5c48))
        .Lathe({{2.1f, -1}, {0.75f, 2}, {0.45f, height}}, site.distant ? 3 : 5, Shading::Flat);
    // Three crowns sit 2.4 below, at and 2.4 above the trunk's top, with spreads of 5.2, 4.5 and
    // 3.8. Distant trees lose the lowest, and the topmost never carries moss.
    for (int i = site.distant ? 1 : 0; i < 3; ++i) {
        const Vec3f at(site.Roll(-2.6f, 2.6f), height + 2.4f * static_cast<float>(i - 1),
                       site.Roll(-2, 2));
        const float spread = 5.2f - 0.7f * static_cast<float>(i);
        site.Blob(at, {spread, 2.5f, spread},
                  site.Pick({Rgb(0x448c44), Rgb(0x64a040), Rgb(0x307c50)}));
        for (int strand = 0; strand < (i == 2 ? 0 : 4); ++strand) {
            const Vec3f from = at + Vec3f(site.Roll(-3.6f, 3.6f), -0.6f, site.Roll(-3, 3));
            Blade(site, from, from - Vec3f(0, site.Roll(3.5f, 6), 0), 1.1f, Rgb(0x9cbc90));
        }
    }
}

void Saguaro(const Site& site) {
    const float height = site.Roll(5, 7.5f);
    site->Use(site.Pick({Rgb(0x4c9450), Rgb(0x62a050)}));
    site->Lathe({{0.5f, -1}, {0.55f, height - 0.5f}, {0, height}}, 5, Shading::Flat);
    for (const float side : {1.f, -1.f}) {
        // Each arm rolls its own height. On a cactus 6 tall, a roll of 0.5 starts the arm at 3 and
        // ends it at 5.3.
        const float y = site.Roll(0.3f, 0.55f) * height;
        site->Pipe({{0, y, 0}, {1.4f * side, y + 0.3f, 0}, {1.55f * side, y + 2.3f, 0}}, 0.4f,
                   0.33f, 4, Shading::Flat);
    }
}

void PricklyPear(const Site& site) {
    for (const Vec2& pad : Outline{{0, 0.6f}, {-0.6f, 1.5f}, {0.65f, 1.4f}}) {
        site.Blob({pad, 0}, {0.6f, 0.75f, 0.22f}, Rgb(0x62a858));
    }
}

void LilyPads(const Site& site) {
    for (int i = 0; i < 4; ++i) {
        // Each pad lies 0.01 above the one before, so that overlapping pads do not flicker.
        const Vec3f at(site.Roll(-1.8f, 1.8f), 0.05f + 0.01f * static_cast<float>(i),
                       site.Roll(-1.8f, 1.8f));
        site->Use(site.Pick({Rgb(0x6cbf4a), Rgb(0x4ea548)}))
            .Disc(at, kAxisY, site.Roll(0.5f, 0.9f), 6);
        if (i == 0) site->Use(Rgb(0xffb0d0), 0.4f).Cone(at + Vec3f(0, 0.4f, 0), at, 0.35f, 4);
    }
}

void Sunflowers(const Site& site) {
    // Gives four flowers, at 0, 1.8, 3.6 and 5.4 before their random shift.
    for (float x = 0; x < 7; x += 1.8f) {
        const Vec3f head(x + site.Roll(-0.4f, 0.4f), site.Roll(1.8f, 2.6f), site.Roll(-2, 2));
        Blade(site, {head.x, 0, head.z - 0.1f}, head, 0.6f, Rgb(0x4c9a38));
        site->Use(Rgb(0xffcc20), 0.3f).Disc(head, {-0.3f, 0.3f, 1}, 0.55f, 6);
        // Sits 0.05 in front of the petals, which would otherwise hide it or flicker through it.
        site->Use(kDarkTimber).Disc(head + Vec3f(0, 0, 0.05f), {-0.3f, 0.3f, 1}, 0.24f, 4);
    }
}

void Fern(const Site& site) {
    for (float yaw = 0; yaw < 360; yaw += 72) {
        const auto turned = site->Push({0, 0.1f, 0}, yaw);
        Frond(site, 1.6f, 1, Rgb(0x58ad48));
    }
}

Prop LeafyTree(Colors leaves) {
    // The closure owns its palette, so it outlives the caller's list. One pick colours the whole
    // tree, and the three near crowns differ only in shade.
    return [leaves = std::move(leaves)](const Site& site) {
        const Color color = site.Pick(leaves);
        const float height = site.Roll(6, 8);
        Trunk(site, height, 0.55f);
        if (site.distant) return site.Blob({0, height - 0.5f, 0}, {4.8f, 4.4f, 4.8f}, color);
        site.Blob({0, height + 1, 0}, {3.3f, 3, 3.3f}, color.Scaled(1.06f));
        site.Blob({2, height - 1.4f, 0.6f}, {2.5f, 2.1f, 2.5f}, color);
        site.Blob({-1.9f, height - 1, -0.6f}, {2.6f, 2.2f, 2.6f}, color.Scaled(0.92f));
    };
}

Prop SlimTree(Colors leaves) {
    return [leaves = std::move(leaves)](const Site& site) {
        Trunk(site, 4, 0.3f, Rgb(0xd8d0c0));
        site.Blob({0, 7, 0}, {1.9f, 5.2f, 1.9f}, site.Pick(leaves));
    };
}

Prop Bush(Colors leaves) {
    return [leaves = std::move(leaves)](const Site& site) {
        const Color color = site.Pick(leaves);
        site.Blob({0, 0.6f, 0}, {1.1f, 1.05f, 1.1f}, color);
        if (!site.distant) site.Blob({1, 0.3f, 0.3f}, Vec3f(0.75f), color.Scaled(1.12f));
    };
}

Prop Coral(Colors colors) {
    return [colors = std::move(colors)](const Site& site) {
        for (int i = 0; i < 2; ++i) {
            site.Blob({site.Roll(-1.3f, 1.3f), -0.1f, site.Roll(-1.3f, 1.3f)}, {0.9f, 0.45f, 0.9f},
                      site.Pick(colors));
        }
    };
}

Prop Grass(Color blades) {
    return [=](const Site& site) {
        // Stops short of 180, where a two-sided blade would lie in the same plane as the one at 0.
        for (float yaw = 0; yaw < 180; yaw += 45) {
            const auto turned = site->Push({}, yaw);
            Blade(site, {site.Roll(-0.3f, 0.3f), 0, 0},
                  {site.Roll(-0.8f, 0.8f), site.Roll(0.7f, 1.3f), 0}, 0.3f, blades);
        }
    };
}

Prop Flowers(Colors petals) {
    return [petals = std::move(petals)](const Site& site) {
        const Color color = site.Pick(petals);
        for (int i = 0; i < 5; ++i) {
            const Vec3f head(site.Roll(-1, 1), site.Roll(0.45f, 0.9f), site.Roll(-1, 1));
            // The foot is the head dropped to the ground and drawn a fifth inward, so the stems
            // splay: a head at (1, 0.9, -0.5) stands on (0.8, 0, -0.4).
            Blade(site, head * Vec3f(0.8f, 0, 0.8f), head, 0.3f, Rgb(0x5ca840));
            site->Use(color.Scaled(site.Roll(0.9f, 1.1f)), 0.4f).Disc(head, {0, 0.8f, 1}, 0.24f, 5);
        }
    };
}

Prop Boulder(Color stone) {
    return [=](const Site& site) {
        site.Blob({0, 0.3f, 0}, {site.Roll(1, 1.6f), site.Roll(0.8f, 1.3f), 1.1f},
                  stone.Scaled(site.Roll(0.88f, 1.08f)));
    };
}

Prop Crag(Color stone, Color top) {
    return [=](const Site& site) {
        const float height = site.Roll(3, 11), radius = site.Roll(3, 5);
        const auto placed = site->Push({site.Roll(0, 4), 0, site.Roll(-5, 5)}, site.Roll(0, 360));
        // The lowest ring lies 6 units down, so the block stays rooted on a steep slope.
        std::vector<Ring> rings{Circle(radius * 1.25f, -6, 5), Circle(radius, height * 0.6f, 5),
                                Circle(radius * 0.65f, height, 5)};
        // The corners must move before the loft and the top are drawn: both read these rings, and
        // so still meet along the upper edge.
        for (Ring& ring : rings) {
            for (Vec3f& point : ring)
                point += Vec3f(site.Roll(-0.6f, 0.6f), site.Roll(-0.6f, 0.6f), 0);
        }
        site->Loft(rings, {.capped = false, .paintOf = [&](int, int) {
                               return Paint{stone.Scaled(site.Roll(0.88f, 1.12f)), 0.1f};
                           }});
        site->Use(top).Face(rings.back(), kAxisY);
    };
}

Prop Butte(Color stone, Color top) {
    return [=](const Site& site) {
        const float height = site.Roll(14, 24), radius = site.Roll(4, 8);
        // Pairs of radius and height, as shares of the rolled size. With radius 5 and height 20
        // the foot is 9.5 wide at -6 and the top 3 wide at 20. The step from 1 to 1.04 makes an
        // overhanging ledge.
        const Outline profile{{1.9f, -0.3f},  {1.1f, 0.3f},  {1, 0.58f},
                              {1.04f, 0.66f}, {0.9f, 0.95f}, {0.6f, 1}};
        std::vector<Ring> rings;
        for (const Vec2& tier : profile)
            rings.push_back(Circle(tier.x * radius, tier.y * height, 7));
        // One bulge per corner is applied to all rings, so ridges and gullies run from foot to
        // top. The count must match the 7 corners given to Circle.
        for (int point = 0; point < 7; ++point) {
            const float bulge = site.Roll(0.75f, 1.2f);
            for (Ring& ring : rings) ring[point] *= Vec3f(bulge, site.Roll(0.97f, 1.03f), bulge);
        }
        // Six rings leave five bands, so this needs one entry fewer than `profile`. The pale mix
        // falls on the thin band from 0.58 to 0.66.
        const std::array strata{stone.Scaled(1.05f), stone.Scaled(0.9f),
                                Mix(stone, kWhitewash, 0.35f), stone, top};
        site->Use(top).Loft(rings, {.paintOf = [&](int ring, int) { return Paint{strata[ring]}; }});
    };
}

}  // namespace vandrell::art
