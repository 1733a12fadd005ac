/*
 * Builds the meshes of a motorbike and its rider: a body in two versions, a wheel, and a piece of
 * the rider for each joint. The functions at the end choose the parts and pass a drawing callback,
 * with a name, to SkinnedMesh or CachedMesh. `police` decides between tourer and racer, and
 * between the two outfits. The bike's nose points to -z, its tail to +z, and y is up.
 */
#include "art/vehicles/bikes/bike_meshes.h"

#include <fmt/format.h>

#include "art/vehicles/bikes/rig.h"
#include "art/vehicles/parts/coachwork.h"
#include "art/vehicles/parts/skin_sheet.h"

namespace vandrell::art {
namespace {

constexpr Paint kLeather = Shiny(0x1b1c21, 0.25f);

void DrawRunningGear(Coachwork& work) {
    MeshBuilder& b = work.Builder();
    // The fork, swing arm, handlebars and silencer each have an end on one of these points of the
    // rig and follow if it changes. Their other ends are fixed numbers and have to be moved by
    // hand.
    const Vec3f front(kFrontHub), rear(kRearHub), grip(kLeftGrip), pipe(kBikeExhaust);
    b.Use(kTrim).BevelledBox({0, 0.62f, -0.05f}, {0.46f, 0.56f, 0.95f}, 0.1f);
    b.BothSides([&] {
        const Vec3f out(0.16f, 0, 0);
        b.Use(kChrome).Cylinder(front + out, {0.16f, 1.45f, -0.66f}, 0.045f, 6);
        b.Pipe({{0.2f, 0.75f, -0.5f}, {0.27f, 0.36f, -0.35f}, {0.3f, 0.38f, 0.55f}}, 0.045f, 0.05f,
               5);
        b.Tube({0.3f, 0.38f, 0.55f}, pipe, 0.07f, 0.1f, 8);
        // Set 0.012 behind the end of the silencer, so that the dark mouth does not share a plane
        // with it.
        b.Use(kCavity).Disc(pipe + Vec3f(0, 0, 0.012f), {0, 0.18f, 1}, 0.07f, 8);
        b.Use(kSteel).Beam(rear + out * 1.2f, {0.19f, 0.55f, 0.3f}, 0.09f);
        b.Cylinder({0.2f, 0.58f, -0.15f}, {0.29f, 0.58f, -0.15f}, 0.17f, 8);
        b.Use(kTrim).Pipe(
            {{0, 1.45f, -0.68f}, grip - Vec3f(0.18f, 0, 0.05f), grip + Vec3f(0.1f, 0, 0.02f)},
            0.035f, 0.04f, 4);
    });
    work.Pod({{-1.5f, 0.08f, 0.78f, 0.82f},
              {-1.3f, 0.15f, 0.82f, 0.97f},
              {-1.f, 0.15f, 0.86f, 1.f},
              {-0.75f, 0.1f, 0.8f, 0.88f}},
             {0.7f, 4}, kPaintwork);
    work.Pod({{-0.62f, 0.16f, 0.9f, 1.3f},
              {-0.4f, 0.29f, 0.86f, 1.43f},
              {-0.12f, 0.25f, 0.86f, 1.38f},
              {0.08f, 0.16f, 0.86f, 1.18f}},
             {0.7f, 6}, kPaintwork);
    // The seat begins at 0 while the pod before it runs on to 0.08, so no gap opens between them.
    work.Pod({{0, 0.15f, 0.9f, 1.2f},
              {0.3f, 0.25f, 0.9f, 1.17f},
              {0.62f, 0.25f, 0.95f, 1.2f},
              {0.8f, 0.2f, 1.f, 1.28f}},
             {0.5f, 6}, kLeather);
}

/// The nose with its headlamp and screen; `size` scales it about the headstock.
void DrawFairing(Coachwork& work, float size) {
    MeshBuilder& b = work.Builder();
    // `size` touches just the second number of a row, and not at the tip. The racer's 0.82 narrows
    // 0.44 to 0.36, while lengths and heights stay and still meet the frame.
    work.Pod({{-1.36f, 0.12f, 1.12f, 1.28f},
              {-1.2f, 0.3f * size, 1.04f, 1.42f},
              {-0.92f, 0.42f * size, 0.98f, 1.55f},
              {-0.7f, 0.44f * size, 0.62f, 1.5f},
              {-0.4f, 0.36f * size, 0.5f, 1.15f}},
             {0.6f, 8}, kPaintwork);
    work.Decal(View::Front, Area(0, 1.11f, 0.28f * size, 1.35f), kCavity);
    // Comes after the cavity and lies within its bounds, which leaves a dark rim around the lamp.
    work.Decal(View::Front, Area(0.025f, 1.16f, 0.23f * size, 1.3f), kHeadlamp, 2);
    b.Use(Shiny(0x35608f, 0.9f));
    // The height goes with the square of `size` and the centre moves to match, so the foot stays
    // near 1.42 while the top drops from 1.98 to 1.81 on the racer.
    b.TaperedBox({0, 1.45f + 0.25f * size * size, -1.02f},
                 {0.56f * size, 0.56f * size * size, 0.05f}, {0.7f, 1}, {0, 0.3f});
    b.BothSides([&] {
        b.Use(kTrim).Beam({0.3f * size, 1.45f, -0.85f}, {0.55f, 1.74f, -0.75f}, 0.035f);
        b.BevelledBox({0.58f, 1.77f, -0.75f}, {0.2f, 0.12f, 0.07f}, 0.025f);
    });
}

void DrawTourer(Coachwork& work) {
    MeshBuilder& b = work.Builder();
    DrawFairing(work, 1);
    b.Use(kPaintwork).BevelledBox({0, 1.33f, 1.17f}, {0.78f, 0.38f, 0.62f}, 0.05f);
    b.Use(kTrim).Box({0, 1.03f, 1.1f}, {0.36f, 0.26f, 0.8f});
    b.Use(kTailLamp).Box({0, 1.06f, 1.5f}, {0.32f, 0.11f, 0.05f});
    b.Use(Matt(0xe9e6d4)).Panel({0, 0.89f, 1.52f}, {0.26f, 0.17f});
    b.BothSides([&] {
        b.Use(kPaintwork).BevelledBox({0.42f, 0.94f, 1.02f}, {0.36f, 0.52f, 0.8f}, 0.08f);
        b.Use(kTailLamp).Panel({0.42f, 1.04f, 1.43f}, {0.2f, 0.09f});
        b.Use(kAmberLamp).Panel({0.42f, 0.93f, 1.43f}, {0.2f, 0.06f});
    });
    DrawLightBar(b, kBikeLights);
    // The lenses differ in colour from left to right, so they are placed one by one and not in
    // BothSides.
    b.Use(kRedLens).Sphere({0.33f, 1.3f, -1.14f}, 0.09f, 6);
    b.Use(kBlueLens).Sphere({-0.33f, 1.3f, -1.14f}, 0.09f, 6);
}

void DrawRacer(Coachwork& work) {
    DrawFairing(work, 0.82f);
    work.Pod({{0.6f, 0.24f, 0.92f, 1.2f},
              {0.9f, 0.29f, 1.f, 1.42f},
              {1.25f, 0.22f, 1.15f, 1.48f},
              {1.5f, 0.14f, 1.32f, 1.5f}},
             {0.6f, 6}, kPaintwork);
    MeshBuilder& b = work.Builder();
    b.Use(kTailLamp).Box({0, 1.4f, 1.5f}, {0.3f, 0.12f, 0.06f});
    b.Use(Matt(0xe9e6d4)).Panel({0, 1.16f, 1.45f}, {0.26f, 0.17f});
}

struct Outfit {
    Paint jacket, sleeves, trousers, helmet;
};

constexpr Outfit kUniform{Matt(0x24468f), Matt(0x24468f), Matt(0x1b2540), kWhite};
// Jacket and helmet use the same paint as the bike's panels, so that the rider goes with the
// machine.
constexpr Outfit kLeathers{kPaintwork, Matt(0x2b2d35), Matt(0x35507c), kPaintwork};

void DrawTrunk(MeshBuilder& b, const Outfit& outfit, bool police) {
    const auto ring = [](float y, float halfWidth, float halfDepth) {
        Ring points = Circle(1, y, 10);
        for (Vec3f& p : points) p *= Vec3f(halfWidth, 1, halfDepth);
        return points;
    };
    const Paint vest = police ? Glowing(0xd9f02c, 0.25f) : outfit.jacket;
    const Paint band = police ? Glowing(0xeef2f5, 0.3f) : outfit.jacket;
    // One paint for each row between two rings: seven rings, six paints. A ring added to the loft
    // needs a paint here too, or `paintOf` reads past the end. Row 1, from 0.06 to 0.14, is the
    // belt.
    const Paint bands[] = {outfit.trousers, kLeather, vest, band, vest, outfit.jacket};
    b.Use(outfit.trousers)
        .Loft({ring(-0.12f, 0.2f, 0.15f), ring(0.06f, 0.26f, 0.19f), ring(0.14f, 0.24f, 0.17f),
               ring(0.32f, 0.27f, 0.19f), ring(0.4f, 0.29f, 0.2f), ring(0.62f, 0.32f, 0.18f),
               ring(0.74f, 0.11f, 0.1f)},
              {.shading = Shading::Smooth, .paintOf = [&](int row, int) { return bands[row]; }});
    const Vec3f head(0, 0.93f, -0.01f);
    b.Use(outfit.helmet).Ellipsoid(head, {0.22f, 0.23f, 0.245f}, 12);
    // Moved forward by 0.1, the glass stands 0.03 proud of the helmet in front and is hidden
    // inside it behind.
    b.Use(kGlass).Ellipsoid(head + Vec3f(0, 0.04f, -0.1f), {0.185f, 0.11f, 0.175f}, 8);
    // Narrow, but 0.008 larger than the helmet in height and depth, so it shows as a stripe over
    // the crown.
    if (police) b.Use(outfit.jacket).Ellipsoid(head, {0.07f, 0.238f, 0.253f}, 12);
}

void DrawLimb(MeshBuilder& b, int joint, const Outfit& outfit) {
    // Relies on the order of the joints: arms before thighs, and upper and lower parts taking
    // turns from kArmL on.
    const bool arm = joint < kThighL, upper = (joint - kArmL) % 2 == 0;
    const Vec3f end(0, 0, arm ? kArmBone : kLegBone);
    // An upper arm tapers from 0.105 to 0.084 and the forearm starts at 0.088. The slightly larger
    // sphere at each joint covers the break when the limb bends.
    const float thick = (arm ? 0.105f : 0.145f) * (upper ? 1 : 0.84f);
    b.Use(arm ? outfit.sleeves : outfit.trousers).Sphere(Vec3f(0), thick * 1.06f, 6);
    // Changed after the sphere is drawn, so the knee keeps the colour of the trousers and the
    // leather starts below it.
    if (!arm && !upper) b.Use(kLeather);
    b.Tube(Vec3f(0), end, thick, thick * 0.8f, 6, Shading::Smooth, false);
    if (upper) return;
    b.Use(kLeather);
    arm ? b.Sphere(end, 0.095f, 6)
        : b.BevelledBox(end + Vec3f(0, 0.08f, 0.03f), {0.17f, 0.36f, 0.17f}, 0.05f);
}

}  // namespace

MeshRef BikeBodyMesh(bool police) {
    const SkinFit fit{0.78f, -1.5f, 1.5f, 0.68f, 1.52f};
    return SkinnedMesh(police ? "police bike" : "suspect bike", fit, [&](MeshBuilder& b) {
        Coachwork work(b, 0.1f);
        police ? DrawTourer(work) : DrawRacer(work);
        DrawRunningGear(work);
    });
}

MeshRef BikeWheelMesh() {
    return CachedMesh("bike wheel", [](MeshBuilder& b) {
        constexpr int kSides = 16, kSpokes = 3;
        const float r = kBikeWheelRadius, rim = r * 0.66f;
        // The shapes below are made around the y axis; this lays the axle along x and so has to
        // come first.
        b.Turn(90, {0, 0, 1});
        b.Use(kRubber).Lathe({{rim, -0.1f},
                              {r * 0.88f, -0.135f},
                              {r, -0.05f},
                              {r, 0.05f},
                              {r * 0.88f, 0.135f},
                              {rim, 0.1f}},
                             kSides);
        b.Use(kChrome).Lathe({{rim, 0.1f}, {rim * 0.86f, 0}, {rim, -0.1f}, {rim, 0.1f}}, kSides);
        b.Use(kSteel).Cylinder({0, -0.07f, 0}, {0, 0.07f, 0}, rim * 0.45f, 8);
        // Each bar runs right across the wheel, so three of them, 60 degrees apart, look like six
        // spokes. They reach 0.95 of the rim's radius, and their ends vanish in the chrome, which
        // starts at 0.86.
        for (int i = 0; i < kSpokes; ++i) {
            const auto turned = b.Push(Vec3f(0), 180.f * i / kSpokes);
            b.Use(kChrome).Box(Vec3f(0), {0.05f, 0.05f, rim * 1.9f});
        }
    });
}

MeshRef RiderMesh(int joint, bool police) {
    const Outfit& outfit = police ? kUniform : kLeathers;
    const SkinFit fit{0.33f, -0.3f, 0.3f, 0.12f, 0.72f};
    // The name carries both things that shape the mesh, so no two pieces share one.
    return SkinnedMesh(fmt::format("rider {} {}", joint, police), fit, [&](MeshBuilder& b) {
        joint == kTrunk ? DrawTrunk(b, outfit, police) : DrawLimb(b, joint, outfit);
    });
}

}  // namespace vandrell::art
