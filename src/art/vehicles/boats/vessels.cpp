/*
 * Builds the civilian boats: traffic, work boats and barges. Each kind is a row in one of three
 * tables, holding its hull, its top height and a function that draws what stands on the hull. The
 * public builders pick a row and hand it to BuildVessel, which draws the hull first, lets the
 * row's function fit it out, and puts on the plain skin that all these boats share. The kinds
 * therefore differ in mesh and paint, not in texture.
 */
#include <fmt/format.h>

#include "art/vehicles/boats/hull.h"
#include "art/vehicles/parts/fittings.h"
#include "art/vehicles/parts/skin_sheet.h"

namespace vandrell::art {
namespace {

constexpr Paint kCushion = Matt(0xeadcc0);
constexpr Paint kWorkDeck = Matt(0x9aa3a8);
constexpr Paint kPlanks = Matt(0x8c6a48);
constexpr Paint kSafetyOrange = Shiny(0xff5a1e);

// One row of the tables below. The name is also the key under which the mesh is requested, so it
// has to be unique across all three tables, or two shapes would ask for the same mesh.
struct Vessel {
    const char* name;
    Hull hull;
    float top;
    void (*fitOut)(MeshBuilder& b, const Hull& hull);
};

void Speedboat(MeshBuilder& b, const Hull& hull) {
    DrawWindscreen(b, {0, 1, -0.35f}, 0.98f);
    DrawDriver(b, {0.42f, 0.68f, 0.7f}, Matt(0xe8452c), Matt(0x20232b));
    b.Use(kCushion).BothSides([&] { b.Box({0.42f, 0.75f, 0.98f}, {0.58f, 0.7f, 0.18f}); });
    // The stern bench keeps the cushion paint chosen above. The driver is drawn before that choice
    // because his figure brings paints of its own.
    b.BevelledBox({0, 0.68f, 2.05f}, {1.7f, 0.5f, 0.6f}, 0.1f);
    DrawOutboard(b, {0, 0.8f, hull.Z(1)});
}

void Cruiser(MeshBuilder& b, const Hull& hull) {
    DrawDeckhouse(b, {-1.5f, 1.3f, 0.98f, 0.7f, 2.05f, 0.8f});
    DrawBowRail(b, hull);
    b.Use(kWhite).Pipe(
        {{0.85f, 2, 0.7f}, {0.7f, 2.5f, 1.15f}, {-0.7f, 2.5f, 1.15f}, {-0.85f, 2, 0.7f}}, 0.1f,
        0.1f, 4);
    b.Ellipsoid({0, 2.66f, 1.15f}, {0.26f, 0.12f, 0.26f}, 6);
    b.Use(kCushion).BevelledBox({0, 0.85f, 2.6f}, {1.7f, 0.45f, 0.55f}, 0.1f);
    // The bathing platform is 0.5 deep and centred 0.22 behind the stern, so 0.03 of it reaches
    // into the hull and leaves no gap.
    b.Use(hull.floor).Box({0, 0.25f, hull.Z(1) + 0.22f}, {2, 0.1f, 0.5f});
}

void Angler(MeshBuilder& b, const Hull& hull) {
    b.Use(kWhite).TaperedBox({0, 1, 0}, {0.9f, 1, 0.8f}, {0.9f, 0.6f}, {0, 0.1f});
    b.Use(kGlass).TaperedBox({0, 1.68f, -0.08f}, {0.8f, 0.4f, 0.1f}, {0.9f, 1}, {0, 0.12f});
    b.Use(kGelcoat).BevelledBox({0, 2.35f, 0.3f}, {1.7f, 0.14f, 1.9f}, 0.05f);
    DrawDriver(b, {0, 1, 0.8f}, Matt(0xf3c62c), Matt(0xf1f3f5));
    b.Use(Matt(0x2d3e63)).Box({0, 0.75f, 0.8f}, {0.42f, 0.55f, 0.3f});
    b.BothSides([&] {
        // With the mirrored pair this makes four posts. They end at 2.3, just inside the roof,
        // whose underside is at 2.28. The paint is chosen inside the loop because the rod and the
        // outboard change it before the other side is drawn.
        for (float z : {-0.3f, 1.f}) b.Use(kChrome).Beam({0.52f, 0.5f, z}, {0.7f, 2.3f, z}, 0.06f);
        b.Use(kTrim).Tube({1, 0.9f, 2.f}, {1.3f, 2.6f, 2.8f}, 0.03f, 0.012f, 3);
        DrawOutboard(b, {0.4f, 0.85f, hull.Z(1)});
    });
}

void DrawFenders(MeshBuilder& b, const Hull& hull) {
    b.BothSides([&] {
        DrawRing(b, {hull.beam * 0.25f, hull.sternHeight - 0.42f, hull.Z(1) + 0.06f}, 0.32f,
                 kRubber);
        for (float share : {0.42f, 0.78f}) {
            // Moves the origin to the hull's side and turns it a quarter, so that the ring faces
            // outward. The shift lasts as long as this variable, which is why it is named although
            // nothing reads it.
            const auto outward =
                b.Push({hull.HalfBeamAt(share), hull.GunwaleAt(share) - 0.42f, hull.Z(share)}, 90);
            DrawRing(b, Vec3f(0), 0.32f, kRubber);
        }
    });
}

void Tug(MeshBuilder& b, const Hull& hull) {
    DrawDeckhouse(b, {-2.f, 1.3f, 1.1f, 0.7f, 2.2f, 0.1f});
    // The upper house starts at 2.2, where the lower one ends, and stops at 3.3, the top height
    // given in the tug's row. The funnel rises above that.
    DrawDeckhouse(b, {-1.8f, -0.1f, 0.88f, 2.2f, 3.3f, -0.1f});
    b.Use(Shiny(0xf3b81f)).Tube({0, 2.2f, 0.65f}, {0, 3.3f, 0.8f}, 0.45f, 0.4f, 8);
    b.Use(kTrim).Cylinder({0, 3.3f, 0.8f}, {0, 3.6f, 0.84f}, 0.41f, 8);
    b.Use(kSteel).Cylinder({-0.6f, 1.1f, 2.3f}, {0.6f, 1.1f, 2.3f}, 0.4f, 6);
    DrawRing(b, {0, 1.15f, 1.36f}, 0.27f, kSafetyOrange);
    DrawFenders(b, hull);
}

void Trawler(MeshBuilder& b, const Hull&) {
    DrawDeckhouse(b, {-2.3f, -0.2f, 1.f, 0.9f, 2.8f, -0.12f});
    b.Use(kWhite).Tube({0, 0.8f, 0.2f}, {0, 4.2f, 0.2f}, 0.1f, 0.05f, 5);
    b.Beam({0, 1.7f, 0.2f}, {0, 3.3f, 3.f}, 0.09f);
    b.Use(kSafetyOrange)
        .Pipe({{1.2f, 1, 3.5f}, {0.9f, 2.9f, 3.8f}, {-0.9f, 2.9f, 3.8f}, {-1.2f, 1, 3.5f}}, 0.1f,
              0.1f, 4);
    b.Use(Matt(0x2f8f78)).Ellipsoid({0, 1.f, 2.6f}, {0.9f, 0.55f, 0.8f}, 6, Shading::Flat);
    b.Use(Matt(0x2a6fc9)).Box({0.6f, 1.f, 1.f}, {0.7f, 0.6f, 0.7f});
    b.Use(Matt(0xf3c62c)).Box({-0.55f, 0.95f, 1.2f}, {0.7f, 0.5f, 0.9f});
}

void DrawBargeStern(MeshBuilder& b, const Hull& hull) {
    DrawDeckhouse(b, {3.3f, 4.8f, 1.05f, 0.8f, 2.7f, -0.1f});
    DrawRing(b, {0, 1.45f, 4.86f}, 0.28f, kSafetyOrange);
    b.Use(kTrim).Cylinder({0.6f, 2.6f, 4.4f}, {0.6f, 3.3f, 4.4f}, 0.13f, 6);
    DrawFenders(b, hull);
}

void ContainerBarge(MeshBuilder& b, const Hull& hull) {
    constexpr std::uint32_t kColours[] = {0xd8452c, 0x2468c4, 0xeeb422, 0x2c9a62, 0xe4e6e8};
    int count = 0;
    // Each place is (side, tier, row) and is scaled to a position: (1, 1, 1) lands at (0.62, 2.37,
    // 1.2). Every container on the upper tier needs one listed below it, or it would float.
    for (const Vec3f place :
         {Vec3f(1, 0, 0), {-1, 0, 0}, {1, 0, 1}, {-1, 0, 1}, {-1, 1, 0}, {1, 1, 0}, {1, 1, 1}}) {
        const Vec3f at = Vec3f(0, 1.15f, -2.3f) + place * Vec3f(0.62f, 1.22f, 3.5f);
        // Five colours serve seven containers, so the sixth and seventh start the list again.
        b.Use(Matt(kColours[count++ % std::size(kColours)])).Box(at, {1.18f, 1.2f, 3.3f});
        // The ribs are 1.25 across against 1.18 for the box, so they stand out 0.035 on either
        // side.
        for (float z : {-1.1f, 0.f, 1.1f}) b.Box(at + Vec3f(0, 0, z), {1.25f, 1.25f, 0.2f});
    }
    DrawBargeStern(b, hull);
}

void GravelBarge(MeshBuilder& b, const Hull& hull) {
    for (float z : {-2.8f, -0.6f, 1.6f}) {
        // Only the heap nearest the stern, at 1.6, has a positive z and gets the first colour.
        b.Use(Matt(z > 0 ? 0xd2b076 : 0x8d8b88))
            .Ellipsoid({0, 0.6f, z}, {1.25f, 1.3f, 1.55f}, 7, Shading::Flat);
    }
    DrawBargeStern(b, hull);
}

constexpr Hull kBargeHull{10.6f, 3.2f,         0.95f,     1.15f,   0.16f,
                          0.6f,  {0.1f, 0.8f}, kWorkDeck, kPlanks, kWhite};

// Rows that stop before the hull's paints take the defaults that Hull gives them.
constexpr Vessel kTraffic[kTrafficBoats] = {
    {"speedboat", {5.8f, 2.4f, 0.8f, 1.05f, 0.62f, 0, {0.47f, 0.92f}}, 1.6f, Speedboat},
    {"cabin cruiser", {6.6f, 2.7f, 1.f, 1.4f, 0.55f, 0, {0.68f, 0.95f}}, 2.1f, Cruiser},
    {"angler", {5.8f, 2.5f, 0.85f, 1.25f, 0.5f, 0, {0.3f, 0.93f}}, 2.3f, Angler},
};
constexpr Vessel kWorking[kWorkBoats] = {
    {"tug", {7.6f, 3.1f, 1.05f, 1.75f, 0.36f, 0, {0.62f, 0.95f}, kWorkDeck, kPlanks}, 3.3f, Tug},
    {"trawler",
     {8.2f, 3.f, 1.1f, 2.f, 0.45f, 0, {0.48f, 0.96f}, kWhite, kPlanks, kWhite},
     2.8f,
     Trawler},
};
constexpr Vessel kBargeKinds[kBarges] = {
    {"container barge", kBargeHull, 2.9f, ContainerBarge},
    {"gravel barge", kBargeHull, 2.7f, GravelBarge},
};

TextureRef VesselSkin(bool smashed) {
    // The flag is written as "true" or "false", which keeps the two skins apart in the cache.
    return CachedTexture(fmt::format("vessel skin {}", smashed), [&] {
        SkinSheet sheet(Rgb(0xeeeeee));
        for (Panel panel : {Panel::Sides, Panel::Rear})
            sheet.Block(panel, 0, 0.5f, 1, 0.62f, Rgb(0x70747c));
        if (smashed) sheet.Smash();
        return sheet.Finish(128);
    });
}

BoatModel BuildVessel(Object& boat, const Vessel& vessel) {
    const Hull& hull = vessel.hull;
    const SkinFit fit{hull.beam / 2, hull.Z(0), hull.Z(1), 0, hull.sternHeight};
    // The detail is coarser than on the police boat: 7 is passed to DrawHull here against 14
    // there.
    const MeshRef mesh = SkinnedMesh(vessel.name, fit, [&](MeshBuilder& b) {
        Coachwork work(b, 1);
        DrawHull(work, hull, 7);
        vessel.fitOut(b, hull);
    });
    return FitBoat(boat, hull, vessel.top, mesh, VesselSkin(false));
}

}  // namespace

BoatModel BuildTrafficBoat(Object& boat, int shape) {
    return BuildVessel(boat, kTraffic[RowIn(kTraffic, shape)]);
}

BoatModel BuildWorkBoat(Object& boat, int variant) {
    return BuildVessel(boat, kWorking[RowIn(kWorking, variant)]);
}

BoatModel BuildBarge(Object& boat, int variant) {
    return BuildVessel(boat, kBargeKinds[RowIn(kBargeKinds, variant)]);
}

std::vector<TextureRef> VesselSkins() {
    // BuildVessel puts on the first of these, so the intact skin has to stay ahead of the smashed
    // one.
    return {VesselSkin(false), VesselSkin(true)};
}

}  // namespace vandrell::art
