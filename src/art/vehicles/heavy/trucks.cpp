/*
 * Builds four trucks, each from a cab, a shared chassis and a load of its own. BuildTruck picks a
 * row of kKinds and hands it to BuildHeavy, with the measures, the livery and the function that
 * draws that truck. The drawing functions place their parts from the same kNose, kTail and
 * kLoadFloor, so cab, axles and load stay in line when a constant changes.
 */
#include "art/vehicles/heavy/heavy_parts.h"
#include "art/vehicles/parts/fittings.h"

namespace vandrell::art {
namespace {

// With the origin in the middle, z runs from -4.7 at the nose to 4.7 at the tail.
constexpr float kLength = 9.4f, kNose = -kLength / 2, kTail = kLength / 2;
constexpr float kLoadFloor = 1.3f;

void DrawChassis(MeshBuilder& b) {
    b.Use(kTrim).Box({0, 0.95f, 0.2f}, {1.7f, 0.72f, kLength - 0.8f});
    b.Use(kChrome).BothSides([&] {
        b.Cylinder({1.05f, 0.8f, -1.3f}, {1.05f, 0.8f, 0.5f}, 0.34f, 6);
    });
    DrawAxles(b, {-3.4f, 1.9f, 3.3f});
    DrawHeavyTail(b, kTail);
}

void DrawFlatCab(Coachwork& work, const Paint& paint) {
    work.Pod({{kNose, 1.2f, 0.6f, 1.9f},
              {kNose + 0.3f, 1.33f, 0.6f, 3.f},
              {kNose + 0.6f, 1.35f, 0.6f, 3.15f},
              {kNose + 2.1f, 1.35f, 0.6f, 3.15f}},
             {0.2f, 6, 0.94f}, paint);
    work.Decal(View::Front, Area(0, 2, 1.1f, 2.8f), kGlass, 3);
    work.Decal(View::Side, Area(kNose + 0.55f, 2, kNose + 1.6f, 2.75f), kGlass);
    DrawHeavyNose(work.Builder(), kNose, 1.3f);
    DrawTallMirrors(work.Builder(), 2.4f, kNose + 0.5f);
}

void DrawLongNosedCab(Coachwork& work, const Paint& paint) {
    MeshBuilder& b = work.Builder();
    work.Pod({{kNose, 0.95f, 0.7f, 1.85f}, {kNose + 1.5f, 1.05f, 0.7f, 2.05f}}, {0.25f, 6}, paint);
    work.Pod({{kNose + 1.4f, 1.25f, 0.7f, 2.1f},
              {kNose + 1.75f, 1.28f, 0.7f, 3.05f},
              {kNose + 3.f, 1.28f, 0.7f, 3.1f}},
             {0.2f, 6, 0.92f}, paint);
    work.Decal(View::Front, Area(0.04f, 2.2f, 1.f, 2.85f), kGlass, 3);
    work.Decal(View::Side, Area(kNose + 1.85f, 2.15f, kNose + 2.7f, 2.8f), kGlass);
    b.BothSides([&] {
        b.Use(paint).TaperedBox({1.15f, 1.2f, -3.45f}, {0.56f, 0.44f, 1.9f}, {0.9f, 0.55f});
        // The stack stands at z -1.6 in the gap behind the cab, which ends at -1.7; the loads
        // paired with this cab start at -1.4.
        b.Use(kChrome).Cylinder({1.25f, 1.2f, kNose + 3.1f}, {1.25f, 3.8f, kNose + 3.1f}, 0.11f, 5);
    });
    DrawHeavyNose(b, kNose, 1);
    DrawTallMirrors(b, 2.5f, kNose + 1.8f);
}

void DrawBoxVan(Coachwork& work) {
    MeshBuilder& b = work.Builder();
    DrawFlatCab(work, Shiny(0x1f63c9));
    DrawChassis(b);
    work.Pod(LongBox(kNose + 2.25f, kTail, kLoadFloor, 3.9f), {0.07f, 8}, kPaintwork);
    // The door fittings sit 0.02 behind the load's rear wall, so that they don't share its plane
    // and flicker.
    b.Use(kSteel).Panel({0, 1.75f, kTail + 0.02f}, {0.04f, 0.85f});
    b.BothSides([&] {
        b.Use(kSteel).Panel({1.24f, 2.55f, kTail + 0.02f}, {0.07f, 2.4f});
        b.Panel({0.3f, 1.75f, kTail + 0.02f}, {0.06f, 0.85f});
        b.Use(kTailLamp).Panel({1.f, 3.66f, kTail + 0.02f}, {0.24f, 0.1f});
    });
}

void DrawTanker(Coachwork& work) {
    MeshBuilder& b = work.Builder();
    DrawLongNosedCab(work, Shiny(0xcf2a24));
    DrawChassis(b);
    std::vector<Section> tank = LongBox(kNose + 3.3f, kTail - 0.1f, kLoadFloor - 0.1f, 3.5f);
    // The end sections keep their z but shrink from a half width of 1.42 to 1.2, and in height
    // too, which rounds off the tank's ends.
    for (Section* end : {&tank.front(), &tank.back()}) *end = {end->z, 1.2f, 1.42f, 3.3f};
    work.Pod(tank, {0.85f, 8}, kPaintwork);
    for (float z : {0.f, 1.7f, 3.4f}) b.Use(kSteel).Cylinder({0, 3.4f, z}, {0, 3.65f, z}, 0.36f, 6);
    b.Use(kAmberLamp).Disc({0, 3.05f, kTail - 0.07f}, {0, 0, 1}, 0.22f, 4);
}

void DrawTimberLorry(Coachwork& work) {
    MeshBuilder& b = work.Builder();
    DrawLongNosedCab(work, Shiny(0x23834a));
    DrawChassis(b);
    work.Pod(LongBox(kNose + 3.3f, kTail, kLoadFloor - 0.05f, 1.55f), {0.07f, 4}, kPaintwork);
    constexpr float kLog = 0.43f;
    int count = 0;
    // Places are in log radii: neighbours in a row lie 2 apart and rows 1.7, close to the root of
    // 3 at which round logs nest. The lowest centres are at 1.95, so those logs reach down to 1.52
    // and sink slightly into the bed, whose top is 1.55.
    for (const Vec2 at : {Vec2(-2, 0), {0, 0}, {2, 0}, {-1, 1.7f}, {1, 1.7f}, {0, 3.4f}}) {
        // The rear ends step forward by 0, 0.14 and 0.28, then repeat, for an uneven stack. The
        // increment here comes before the colour test below, so the first log sees a count of 1.
        const Vec3f end(at * kLog + Vec2(0, 1.95f), kTail - 0.14f * (count++ % 3));
        b.Use(Matt(count % 2 ? 0x74492a : 0x875a35))
            .Cylinder({end.x, end.y, kNose + 3.4f}, end, kLog, 7);
        b.Use(Matt(0xe7c185)).Disc(end + Vec3f(0, 0, 0.02f), {0, 0, 1}, kLog * 0.8f, 7);
    }
    b.Use(kTrim).BothSides([&] {
        // The outermost logs reach x = 0.86 + 0.43 = 1.29, just inside the stakes at 1.35.
        for (float z : {-0.6f, 1.7f, 4.f}) b.Beam({1.35f, 1.5f, z}, {1.35f, 3.1f, z}, 0.12f);
    });
}

void DrawTipper(Coachwork& work) {
    MeshBuilder& b = work.Builder();
    DrawFlatCab(work, Shiny(0xf2f0e8));
    DrawChassis(b);
    work.Pod(LongBox(kNose + 2.4f, kTail, kLoadFloor, 3.f, 1.25f), {0.07f, 8, 1.12f}, kPaintwork);
    b.Use(kTrim).Box({0, 3, 1.2f}, {2 * kHeavyHalfWidth + 0.05f, 0.14f, 7.1f});
    b.Use(Matt(0xc9a56a));
    // The heaps are centred on the rim at height 3, so their lower halves are hidden in the body.
    // Their tops rise toward the tail, from about 3.6 to 3.74.
    for (float z : {-0.6f, 1.1f, 2.9f})
        b.Ellipsoid({0, 3, z}, {1.25f, 0.62f + z * 0.04f, 1.6f}, 6, Shading::Flat);
}

// The row order is the variant number. A row short of kTrucks would still compile, but would leave
// a null name and a null draw function. Lettering at 0.64 falls at z 1.3, near the middle of the
// load and not of the whole truck.
constexpr HeavyKind kKinds[kTrucks] = {
    {"box van",
     kLength,
     3.9f,
     {1.75f, 3.3f},
     {.body = 0xf3f4f2, .stripe = 0xe8452c, .word = "FREIGHT", .ink = 0x1a4ea3},
     DrawBoxVan,
     0.64f},
    {"tanker",
     kLength,
     3.6f,
     {1.65f, 3.f},
     {.body = 0xd5dce3, .stripe = 0xcf2a24, .word = "FUEL", .ink = 0xb31f1a},
     DrawTanker,
     0.64f},
    {"timber lorry",
     kLength,
     3.7f,
     {1.2f, 1.6f},
     {.body = 0x23834a, .stripe = 0xf3c62c},
     DrawTimberLorry},
    {"tipper",
     kLength,
     3.5f,
     {1.45f, 2.85f},
     {.body = 0xf59d18, .stripe = 0x24272d, .word = "QUARRY", .ink = 0x24272d},
     DrawTipper,
     0.64f},
};

}  // namespace

HeavyModel BuildTruck(Object& truck, int variant) {
    return BuildHeavy(truck, kKinds[RowIn(kKinds, variant)]);
}

}  // namespace vandrell::art
