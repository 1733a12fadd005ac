// The circuit's course, and what stands beside it.
#include <algorithm>
#include <cmath>

#include "art/kit/store.h"
#include "art/places/buildings.h"
#include "art/places/plants.h"
#include "art/props/landmarks.h"
#include "core/layers.h"
#include "core/tags.h"
#include "scenes/levels/items.h"
#include "scenes/workshop/bench.h"
#include "scenes/workshop/circuit.h"

namespace vandrell {
namespace {

/// The middle of the track passes near these (x, z), and is smoothed between them.
constexpr std::array<Vec2, 13> kCorners{{{0, 60},
                                         {0, -60},
                                         {0, -180},
                                         {0, -300},
                                         {-110, -360},
                                         {-230, -290},
                                         {-200, -150},
                                         {-210, -30},
                                         {-290, 80},
                                         {-250, 230},
                                         {-120, 300},
                                         {0, 270},
                                         {0, 160}}};
constexpr int kSlicesPerCorner = 20;
// 13 corners of 20 slices make 260. Slices are numbered from 0 in driving order, and the sights
// and waypoints below count in them; the start line lies close to slice 250.
constexpr int kSlices = kCorners.size() * kSlicesPerCorner;
// Divides 260 evenly, so the step from the last waypoint back to the first is like the others.
constexpr int kSlicesPerWaypoint = 5;
constexpr Vec3f kInfield{-130, 0, -30};
constexpr float kMeadowRadius = 1100;
// A little below the track, which lies at height 0, so that the two surfaces don't flicker through
// each other.
constexpr float kMeadowHeight = -0.25f;
constexpr Color kMeadow = Rgb(0x62a548);
constexpr auto kHalfWidth = static_cast<float>(kCircuitHalfWidth);

/// A point of the closed cubic B-spline over the corners.
Vec3f Middle(int slice) {
    // Takes slices from 0 up; those past the end wrap round through the remainder below, but a
    // negative one would not.
    const int corner = slice / kSlicesPerCorner;
    const float t = static_cast<float>(slice % kSlicesPerCorner) / kSlicesPerCorner, u = 1 - t;
    // The weights add up to 6, hence the division. At slice 0 they are 1, 4, 1 and 0 on the
    // corners at z = 60, -60 and -180, which gives z = -60. So slice 0 lies near the second
    // corner, not the first, and well past the start line.
    const std::array weights{u * u * u, 4 - 3 * t * t * (1 + u), 4 - 3 * u * u * (1 + t),
                             t * t * t};
    Vec2 point(0);
    for (int i = 0; i < 4; ++i)
        point += kCorners[(corner + i) % kCorners.size()] * (weights[i] / 6);
    return {point.x, 0, point.y};
}

/// So far to the left of the middle of the track, which is away from the infield.
Vec3f Beside(int slice, float left, float height = 0) {
    // The direction is taken between both neighbours. The one before is reached by adding kSlices
    // - 1, as slice - 1 would be negative at slice 0. On the main straight `along` is (0, 0, -1),
    // so a `left` of 11 leads to x = 11, and the infield is on the negative side.
    const Vec3f along = glm::normalize(Middle(slice + 1) - Middle(slice + kSlices - 1));
    return Middle(slice) + Vec3f(-along.z * left, height, along.x * left);
}

// Lays the road as flat strips, one quad per slice. Neighbouring quads share their end points, and
// the last one ends at slice 260, which wraps to slice 0 and closes the loop without a gap.
void DrawTrack(art::MeshBuilder& b) {
    for (int i = 0; i < kSlices; ++i) {
        const auto strip = [&](Color color, float from, float to, float height) {
            b.Use(color).Face({Beside(i, from, height), Beside(i, to, height),
                               Beside(i + 1, to, height), Beside(i + 1, from, height)},
                              {0, 1, 0});
        };
        // The shade changes every two slices, which makes speed visible. 260 slices hold an even
        // number of such pairs, so the pattern also meets at the seam.
        strip(Rgb(i / 2 % 2 ? 0x545a68 : 0x515765), -kHalfWidth, kHalfWidth, 0);
        // Dashes on even slices, raised slightly so that they don't share a plane with the road.
        if (i % 2 == 0) strip(Rgb(0xf2efe4), -0.18f, 0.18f, 0.03f);
        // On either side the kerb runs from 11 to 12.4 and the sand from there to 17.
        for (const float side : {-1.f, 1.f}) {
            strip(Rgb(i % 2 ? 0xe23b32 : 0xf6f2e8), side * kHalfWidth, side * (kHalfWidth + 1.4f),
                  0);
            strip(Rgb(0xd6bd8a), side * (kHalfWidth + 1.4f), side * (kHalfWidth + 6), 0);
        }
    }
    b.Use(kMeadow).Disc(kInfield + Vec3f(0, kMeadowHeight, 0), {0, 1, 0}, kMeadowRadius, 24);
}

/// Twelve units of covered stand, with its crowd.
void Grandstand(const art::Site& site) {
    // The tiers climb along +x, which Put turns away from the track, so the crowd looks down on
    // the road. The floor goes from 1.4 at the first tier to 5 at the last.
    constexpr int kTiers = 5;
    for (float tier = 0; tier < kTiers; ++tier) {
        const float x = 1.6f * tier, top = 1.4f + 0.9f * tier;
        site->Use(art::kConcrete).Box({x, top / 2, 0}, {1.6f, top, 12});
        for (float z = -5; z <= 5; z += 2) {
            // Leaves about three in ten of the 30 places empty.
            if (site.Odds(0.3f)) continue;
            site->Use(site.Pick({art::kSignalRed, ui::kGold, Rgb(0x2a7fe0), art::kWhitewash}));
            site->Box({x, top + 0.45f, z}, {0.5f, 0.9f, 0.7f});
            site->Use(site.Pick({Rgb(0xf0c8a0), Rgb(0xc08858), Rgb(0x805030)}));
            site->Box({x, top + 1.12f, z}, Vec3f(0.42f));
        }
    }
    site->Use(art::kSteel);
    // The posts stand at x = 7.4, just behind the last tier, which ends at 7.2.
    for (const float z : {-5.7f, 5.7f}) site.Rod({7.4f, 0, z}, {7.4f, 9, z}, 0.4f);
    for (const float z : {-3.f, 3.f}) {
        // Two roof panels, each 6 deep, that together span the stand from z = -6 to 6.
        site->Use(z < 0 ? art::kWhitewash : Rgb(0x2060c8), 0.25f).Box({3, 9, z}, {10, 0.4f, 6});
    }
}

void Hill(const art::Site& site) {
    // The middle lies at ground level, so the upper half shows. With at most 75 toward the track
    // and a place at least 210 away, a hill keeps 135 or more from its slice, beyond the row of
    // pines.
    const Vec3f radii(site.Roll(55, 75), site.Roll(14, 30), site.Roll(80, 130));
    site->Use(kMeadow.Scaled(site.Roll(0.8f, 1.1f))).Ellipsoid({}, radii, 12, art::Shading::Flat);
}

/// Something worth seeing, at so many units to the left of a slice.
struct Sight {
    // Must be from 0 to 259, or DrawTrackside would not come to it. The stands are two slices
    // apart because that is nearly their length of 12 on the straight.
    int slice;
    // Negative for the infield side.
    float left;
    void (*draw)(const art::Site&);
};
// clang-format off
constexpr Sight kSights[]{
    {14, -60, art::Balloon},     {44, 48, art::WaterTower},    {56, 75, art::WindTurbine},
    {64, 90, art::WindTurbine},  {72, 70, art::WindTurbine},   {92, 36, art::Barn},
    {95, 44, art::Silo},         {98, 34, art::Farmhouse},     {112, -30, art::WindPump},
    {128, 50, art::Balloon},     {146, 42, art::Church},       {166, 36, art::FerrisWheel},
    {186, 80, art::WindTurbine}, {194, 70, art::WindTurbine},  {208, 45, art::Balloon},
    {222, 36, art::Barn},        {249, 24, Grandstand},        {251, 24, Grandstand},
    {253, 24, Grandstand},       {255, 24, Grandstand},        {251, -24, Grandstand},
    {253, -24, Grandstand},
};
// clang-format on

/// Stands a prop on the meadow, with its front to the track.
void Put(art::MeshBuilder& b, const art::Prop& prop, int slice, float left, Random& chance) {
    constexpr float kRoughFrom = 45;
    const Vec3f away = Beside(slice, left) - Middle(slice);
    // Turns the prop's +x to point away from the track, so its front is its -x side. `away` flips
    // with the sign of `left`, which makes this hold on both sides.
    const auto placed =
        b.Push(Beside(slice, left, kMeadowHeight), glm::degrees(std::atan2(-away.z, away.x)));
    // The place is already pushed, so the prop is drawn at the origin. The church at 42 gets its
    // full shape, the water tower at 48 the rougher one.
    DrawProp(b, prop, {}, chance, std::abs(left) > kRoughFrom);
}

// Guards the scattered plants alone. The pines, bales and hills are set down without asking.
bool IsTaken(int slice, float left) {
    constexpr float kRoom = 17;
    return std::ranges::any_of(kSights, [&](const Sight& sight) {
        return glm::distance(Beside(sight.slice, sight.left), Beside(slice, left)) < kRoom;
    });
}

void DrawTrackside(art::MeshBuilder& b, int firstSlice, int slices) {
    const std::array<art::Prop, 4> plants{art::Pine, art::LeafyTree({Rgb(0x3f9442), Rgb(0x5aa83e)}),
                                          art::SlimTree({Rgb(0x2f7f46)}),
                                          art::Bush({Rgb(0x4c9a44)})};
    // Seeded by the stretch, so its scenery comes out the same on each run and does not depend on
    // the other stretches. One more draw from `chance` in the loop changes what follows in that
    // stretch.
    Random chance(firstSlice);
    for (int i = firstSlice; i < firstSlice + slices; ++i) {
        // Odd slices plant on the outer side and even ones on the infield, 25 to 66 units from the
        // middle and so clear of the sand.
        const float left = (i % 2 ? 1 : -1) * chance.Float(kHalfWidth + 14, kHalfWidth + 55);
        if (!IsTaken(i, left)) Put(b, plants[chance.Int(0, plants.size())], i, left, chance);
        Put(b, art::Pine, i, chance.Float(95, 125), chance);
        if (i % 6 == 0) Put(b, art::HayBale, i, kHalfWidth + 8, chance);
        if (i % 10 == 0) Put(b, Hill, i, chance.Float(210, 260), chance);
        for (const Sight& sight : kSights) {
            // The search goes on after a match, since two stands can share a slice, as at 251 and
            // 253.
            if (sight.slice == i) Put(b, sight.draw, i, sight.left, chance);
        }
    }
}

}  // namespace

Object& AddCircuit(World& world, art::Place place, art::Hour hour) {
    art::AddSurroundings(world, place, hour, art::Outlook::AllRound);
    Object& ground = world.Create("Circuit");
    ground.tag = tag::Dusty;
    ground.layer = layer::Ground;
    // The box is 10 high with its middle at y = -5, so its top is at the track's height of 0, over
    // the meadow too.
    AddBox(ground, {Vec3(kInfield) - kAxisY * 5.0, {2 * kMeadowRadius, 10, 2 * kMeadowRadius}},
           kAllLayers);
    art::AddMesh(ground, "Track", art::CachedMesh("circuit", DrawTrack)).castsShadow = false;
    // Makes 13 meshes of 20 slices. The cache name carries the first slice, as each stretch looks
    // different.
    for (int first = 0; first < kSlices; first += kSlicesPerCorner) {
        const auto draw = [&](art::MeshBuilder& b) { DrawTrackside(b, first, kSlicesPerCorner); };
        art::AddMesh(ground, "Trackside",
                     art::CachedMesh("trackside " + std::to_string(first), draw));
    }
    Object& gantry = ground.AddChild("Gantry");
    gantry.local.scale = {2, 1.4, 1.4};
    art::BuildFinishLine(gantry);

    Object& waypoints = world.Create("Waypoints");
    waypoints.Add<DrawWaypointGizmos_Script>();
    // 52 points in driving order. The first is at z = -60, ahead of the grid, so cars set off
    // forward.
    for (int i = 0; i < kSlices; i += kSlicesPerWaypoint) waypoints.AddChild("Waypoint", Middle(i));
    return waypoints;
}

}  // namespace vandrell
