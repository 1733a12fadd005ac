/*
 * Builds a police boat from one mesh, shared by all models, and a painted skin picked by model
 * number. BuildPoliceBoat has the mesh drawn by DrawPoliceBoat, fits it to the object with the
 * skin from BoatSkin, and then adds the see-through twin and the siren lights to the model that
 * this returns. The constants for the hull, wheelhouse and light bar feed both the drawing and the
 * fitting, so changing one moves both together.
 */
#include <fmt/format.h>

#include "art/vehicles/boats/hull.h"
#include "art/vehicles/parts/fittings.h"
#include "art/vehicles/parts/livery.h"

namespace vandrell::art {
namespace {

constexpr Hull kHull{6.6f, 2.7f,           0.92f,  1.3f,           0.6f,
                     0,    {0.62f, 0.94f}, kWhite, Matt(0x6f7a88), Matt(0x1c2438)};
constexpr Deckhouse kWheelhouse{-0.95f, 1.2f, 0.95f, 0.6f, 2.15f, 0.45f};
constexpr LightBar kLights{{0, 2.32f, -0.15f}, {0.62f, 0.17f, 0.32f}};

// All but the first are tinted, so they are drawn in white and near-black.
constexpr Livery kLiveries[kPoliceBoats] = {
    {0x1a4fc0, 0xffffff, 0xffffff, Pattern::Band, 0, "POLICE", "01", 0x14307c},
    {0xffffff, 0xffffff, 0x1c1d2a, Pattern::Swoosh, 0, "PATROL", "12"},
    {0xffffff, 0xffffff, 0x14285c, Pattern::Chequers, 0, "HARBOR", "23"},
    {0x2a3038, 0xffffff, 0xffffff, Pattern::Swoosh, 0, "SHERIFF", "34"},
    {0xffffff, 0x17181d, 0x17181d, Pattern::Chequers, 0, "PURSUIT", "45", 0xffffff},
};

TextureRef BoatSkin(int model) {
    // The model number is turned into a row before the cache key is made, so models that share a
    // row share a texture. The painter borrows `row` by reference and so must run before this
    // function returns.
    const int row = RowIn(kLiveries, model);
    return CachedTexture(fmt::format("police boat {}", row), [&] {
        SkinSheet sheet = PaintLivery(kLiveries[row]);
        for (const auto mark : {MarkSides, MarkRear, MarkTop}) mark(sheet, kLiveries[row]);
        return sheet.Finish(512);
    });
}

void DrawPoliceBoat(MeshBuilder& b) {
    Coachwork work(b, 0.3f);
    DrawHull(work, kHull, 14);
    DrawDeckhouse(b, kWheelhouse);
    DrawLightBar(b, kLights);
    DrawBowRail(b, kHull);
    const float back = kWheelhouse.back;
    // Stands 0.02 clear of the wheelhouse's rear wall, since two faces in one plane would flicker.
    b.Use(kTrim).Panel({-0.25f, 0.98f, back + 0.02f}, {0.6f, 0.86f});
    DrawRing(b, {0.42f, 1.1f, back + 0.05f}, 0.27f, Shiny(0xff5a1e));
    b.BothSides([&] {
        DrawOutboard(b, {0.95f, 0.8f, kHull.Z(1)});
        b.Use(Matt(0x1c2438)).BevelledBox({0.72f, 0.7f, 2.2f}, {0.5f, 0.34f, 1.1f}, 0.07f);
        b.Use(kChrome).Pipe(
            {{1.15f, 0.95f, 1.3f}, {1.13f, 1.3f, 1.5f}, {1.1f, 1.28f, 2.8f}, {1.1f, 0.92f, 3.f}},
            0.03f, 0.03f, 4);
        b.Use(kTrim).Tube({0.8f, 2.1f, 1.1f}, {0.8f, 3.f, 1.4f}, 0.02f, 0.01f, 3);
    });
    const Vec3f searchlight(0, 1.55f, -1.4f);
    b.Use(kSteel).Beam(searchlight, searchlight - Vec3f(0, 0.4f, 0), 0.07f);
    // The lamp points toward the bow. Its housing runs from z = -1.2 to z = -1.5 and widens to
    // 0.17, and the lens, 0.14 in radius, sits 0.01 beyond the rim.
    b.Use(kChrome).Tube(searchlight + Vec3f(0, 0, 0.2f), searchlight - Vec3f(0, 0, 0.1f), 0.1f,
                        0.17f, 8);
    b.Use(kHeadlamp).Disc(searchlight - Vec3f(0, 0, 0.11f), {0, 0, -1}, 0.14f, 8);
}

}  // namespace

BoatModel BuildPoliceBoat(Object& boat, int model) {
    const std::string key = "police boat";
    const Deckhouse& house = kWheelhouse;
    const SkinFit fit{kHull.beam / 2,
                      kHull.Z(0),
                      kHull.Z(1),
                      0.05f,
                      kHull.sternHeight,
                      {kHull.beam / 2, kHull.Z(0), kHull.Z(1), house.top - 0.3f},
                      {house.halfWidth, house.front + house.rake - 0.1f, house.back}};
    BoatModel built = FitBoat(boat, kHull, kWheelhouse.top, SkinnedMesh(key, fit, DrawPoliceBoat),
                              BoatSkin(model));
    FitSeeThroughTwin(boat, built, key);
    FitSirenLights(boat, built, kLights);
    return built;
}

std::vector<TextureRef> PoliceBoatSkins() {
    return FirstSkins(kPoliceBoats, BoatSkin);
}

}  // namespace vandrell::art
