/*
 * Draws the three buses and describes each as a row of kKinds, from which BuildBus has BuildHeavy
 * make the vehicle. The draw functions add only geometry, working from the nose at negative z to
 * the tail at positive z; paint and lettering come from the row's livery. The city bus and the
 * coach share DrawSaloon for their body, while the school bus has a bonnet and builds its own.
 * Sizes stand both in the draw functions and in the table, and the two have to agree.
 */
#include "art/vehicles/heavy/heavy_parts.h"
#include "art/vehicles/parts/fittings.h"

namespace vandrell::art {
namespace {

constexpr float kLength = 10.2f, kNose = -kLength / 2, kTail = kLength / 2;
constexpr float kSkirt = 0.55f;

void DrawWindowRow(Coachwork& work, float front, float back, int count, float low, float high) {
    constexpr float kPillar = 0.14f;
    // Each window takes an equal share of the length and gives up 0.14 of it to the pillar behind
    // it. The city bus fits 6 windows between -4.7 and 4.7, so the pitch is about 1.57 and each
    // pane about 1.43 long. `count` must be above zero.
    const float pitch = (back - front) / count;
    for (int i = 0; i < count; ++i) {
        const float z = front + pitch * i;
        work.Decal(View::Side, Area(z, low, z + pitch - kPillar, high), kGlass, 2);
    }
}

/// The wheels, each in a dark arch, and the tail's bumper.
void DrawRunningGear(MeshBuilder& b, std::initializer_list<float> axles) {
    DrawAxles(b, axles);
    b.Use(kCavity).BothSides([&] {
        for (float z : axles) {
            // Just outside the bodywork, so that the arch shows over the paint, but not as far out
            // as the tyres, which reach 0.05 and stay in front of it.
            const float x = kHeavyHalfWidth + 0.02f;
            b.Face({{x, kSkirt, z - 0.8f},
                    {x, 1.1f, z - 0.7f},
                    {x, 1.4f, z - 0.3f},
                    {x, 1.4f, z + 0.3f},
                    {x, 1.1f, z + 0.7f},
                    {x, kSkirt, z + 0.8f}},
                   {1, 0, 0});
        }
    });
    DrawHeavyTail(b, kTail + 0.1f);
}

void DrawSchoolBus(Coachwork& work) {
    MeshBuilder& b = work.Builder();
    work.Pod(LongBox(kNose + 1.6f, kTail, kSkirt + 0.1f, 3.4f), {0.24f, 8}, kPaintwork);
    DrawWindowRow(work, kNose + 1.95f, kTail - 0.3f, 7, 2.2f, 2.9f);
    work.Decal(View::Front, Area(0.04f, 2.15f, 1.15f, 2.9f), kGlass);
    work.Decal(View::Rear, Area(0, 2.15f, 0.48f, 2.85f), kGlass);
    work.Decal(View::Rear, Area(0.62f, 2.2f, 1.15f, 2.85f), kGlass);
    // The bonnet runs to 0.1 behind the front of the main body, so that the two overlap without a
    // gap. Its paint repeats the livery's body colour, and the two have to be changed together.
    work.Pod({{kNose, 0.95f, 0.7f, 1.75f}, {kNose + 1.7f, 1.15f, 0.7f, 2.f}}, {0.35f, 6},
             Shiny(0xf9b915));
    b.BothSides([&] {
        b.Use(kTailLamp).Disc({0.95f, 3.04f, kTail + 0.02f}, {0, 0, 1}, 0.13f, 8);
        b.Use(kAmberLamp).Disc({0.62f, 3.06f, kTail + 0.02f}, {0, 0, 1}, 0.13f, 8);
        b.Use(kTrim).TaperedBox({1.18f, 1.22f, -4.1f}, {0.56f, 0.36f, 1.7f}, {0.9f, 0.55f});
    });
    for (float z : {-1.f, 2.6f}) b.Use(kWhite).Box({0, 3.42f, z}, {0.8f, 0.12f, 0.8f});
    DrawHeavyNose(b, kNose, 1);
    DrawTallMirrors(b, 2.5f, kNose + 1.7f);
    // The front wheels sit beside the narrow bonnet, ahead of nearly all of the full-width body,
    // where a flat dark arch would have no side to lie on. They get tapered wings instead, and
    // only the rear axle goes through DrawRunningGear.
    DrawAxles(b, {-4.1f});
    DrawRunningGear(b, {2.6f});
}

/// The flat-fronted body of the city bus and the coach.
void DrawSaloon(Coachwork& work, float roof, float windowLedge, int windows) {
    work.Pod(LongBox(kNose, kTail, kSkirt, roof), kBoxy, kPaintwork);
    // The tops of the windows follow the roof, 0.42 below it, so a taller bus needs only a new
    // `roof` and ledge: 2.98 on the city bus and 3.38 on the coach.
    DrawWindowRow(work, kNose + 0.4f, kTail - 0.4f, windows, windowLedge, roof - 0.42f);
    work.Decal(View::Front, Area(0, 1.75f, 1.2f, roof - 0.4f), kGlass);
    work.Decal(View::Rear, Area(0, windowLedge + 0.1f, 1.05f, roof - 0.5f), kGlass);
    work.Decal(View::Rear, Area(1.08f, 1.2f, 1.27f, 1.9f), kTailLamp);
    DrawHeavyNose(work.Builder(), kNose, 1.4f);
    DrawTallMirrors(work.Builder(), 2.6f, kNose + 0.1f);
}

void DrawCityBus(Coachwork& work) {
    MeshBuilder& b = work.Builder();
    DrawSaloon(work, 3.4f, 2.05f, 6);
    for (View view : {View::Front, View::Rear}) {
        work.Decal(view, Area(0, 3.f, 0.5f, 3.18f), kAmberLamp, 2);
    }
    b.Use(kSteel).TaperedBox({0, 3.52f, 2.6f}, {1.8f, 0.3f, 2.6f}, {0.85f, 0.9f});
    b.Use(kWhite).Box({0, 3.42f, -2.4f}, {0.9f, 0.12f, 0.9f});
    DrawRunningGear(b, {-3.1f, 2.9f});
}

void DrawCoach(Coachwork& work) {
    MeshBuilder& b = work.Builder();
    DrawSaloon(work, 3.8f, 2.4f, 4);
    b.Use(kWhite).TaperedBox({0, 3.88f, -2.4f}, {1.7f, 0.22f, 2.4f}, {0.85f, 0.8f});
    b.Use(kTrim).TaperedBox({0, 3.8f, kTail - 0.25f}, {2.3f, 0.14f, 0.5f}, {1, 0.4f}, {0, 0.25f});
    // The two rear axles are close enough for their arches to overlap at the skirt, from 2.6 to
    // 2.8, and so they read as one long opening.
    DrawRunningGear(b, {-3.2f, 2.f, 3.4f});
}

// The height has to match the roof that the draw function uses, 3.8 for the coach, since
// BuildHeavy sizes the collision box and the skin's fit from it. The name has to be unique, as the
// mesh and both skins are kept under it.
constexpr HeavyKind kKinds[kBuses] = {
    {"school bus",
     kLength,
     3.4f,
     {1.f, 2.15f},
     {.body = 0xf9b915, .stripe = 0x1b1c20, .word = "SCHOOL BUS", .ink = 0x1b1c20},
     DrawSchoolBus},
    {"city bus",
     kLength,
     3.4f,
     {1.f, 2.05f},
     {0x1a9a8c, 0xf1f3f5, 0xf1f3f5, Pattern::Plain, 0, "CITY LINE", "", 0xf1f3f5},
     DrawCityBus},
    {"coach",
     kLength,
     3.8f,
     {1.1f, 2.35f},
     {0xb8243a, 0xf1f3f5, 0xf3c62c, Pattern::Plain, 0, "EXPRESS", "", 0xfdf4dc},
     DrawCoach},
};

}  // namespace

HeavyModel BuildBus(Object& bus, int variant) {
    return BuildHeavy(bus, kKinds[RowIn(kKinds, variant)]);
}

}  // namespace vandrell::art
