/*
 * Lights a level, hangs its sky and far views, and fills its ground tiles with scenery.
 * AddSurroundings builds the sun first, then the sky, whose colours the far views are drawn
 * against. DressTile walks the stretches of one tile and hangs up to kSheetCount meshes for each.
 * Both hand CachedMesh a key made of place and hour together with a callback, and only such a
 * callback creates the costly Horizon or Stretch. Whatever changes a mesh must therefore be part
 * of its key.
 */
#include "art/places/places.h"

#include <fmt/core.h>

#include <cmath>

#include "art/kit/store.h"
#include "art/places/horizon.h"
#include "art/places/stretch.h"
#include "art/places/textures.h"
#include "platform/render/lighting.h"

namespace vandrell::art {
namespace {

// ArtOf indexes this by the value of Place, so the order must match that enum exactly. An entry
// too few would compile and leave a null pointer at the end.
constexpr std::array<const PlaceArt*, kPlaceCount> kPlaces{
    &kFlorida, &kCalifornia, &kTexas,     &kColorado,      &kNevada,
    &kOhio,    &kMissouri,   &kVirginia,  &kOregon,        &kMontana,
    &kNewYork, &kArkansas,   &kLouisiana, &kSouthCarolina, &kHawaii};

// Stays below kViewDistance (540 against 600), so that things vanish in fog before the far clip
// cuts them off.
constexpr double kFogEnd = 540;
constexpr double kSunsetBearing = 24;  ///< Degrees off the road: in view, but not dazzling.
constexpr double kSmallThingsDistance = 190;
constexpr int kFarViewsRound = 3;  ///< Each is a little over a third of the horizon wide.

struct Daylight {
    Color sun, skyLight, groundLight, glow;
    double elevation;  ///< Degrees.
    float haze;
    Color water;  ///< Tints the depths.
};
constexpr std::array<Daylight, 3> kDaylight{{
    {Rgb(0xf8e4bc), Rgb(0x90a4cc), Rgb(0xb0a090), Rgb(0xfff4d0, 0.5f), 46, 0.26f, Color{}},
    {Rgb(0xffb458).Scaled(1.5f), Rgb(0xb098b8), Rgb(0xb88878), Rgb(0xffd070, 0.9f), 12, 0.36f,
     Rgb(0xfff0f8).Scaled(1.12f)},
    {Rgb(0x7880b0), Rgb(0x7074ac), Rgb(0x786490), Rgb(0xff9070, 0), 42, 0.32f,
     Rgb(0xfff0e0).Scaled(1.1f)},
}};

const PlaceArt& ArtOf(Place place) {
    return *kPlaces[static_cast<int>(place)];
}

std::string KeyOf(Place place, Hour hour) {
    return fmt::format("place {} hour {}", static_cast<int>(place), static_cast<int>(hour));
}

void AddSun(Object& parent, const Climate& climate, Hour hour) {
    const Daylight& light = kDaylight[static_cast<int>(hour)];
    // A sunSide of -1 mirrors the bearing at every hour: 24 degrees at sunset becomes a yaw of +24
    // instead of -24.
    const double bearing = hour == Hour::Sunset ? kSunsetBearing : climate.noonBearing;
    Object& object = parent.AddChild("Sun");
    object.local.rotation = Euler(light.elevation, -bearing * climate.sunSide, 0);
    auto& sun = object.Add<Sun>();
    sun.color = light.sun;
    sun.skyLight = light.skyLight;
    sun.groundLight = light.groundLight;
}

const Sky& AddSky(Object& parent, const Climate& climate, Hour hour) {
    const std::array zeniths{climate.zenith, Mix(climate.zenith, Rgb(0x5a4aa0), 0.75f),
                             Mix(climate.zenith, Rgb(0x0a0f3c), 0.9f)};
    const std::array horizons{climate.horizon, climate.sunset, climate.dusk};
    const int index = static_cast<int>(hour);
    auto& sky = parent.Add<Sky>();
    sky.zenith = zeniths[index];
    sky.horizon = horizons[index];
    sky.sunGlow = kDaylight[index].glow;
    sky.fogStart = climate.fogStart;
    sky.fogEnd = kFogEnd;
    return sky;
}

void AddFarView(Object& parent, Place place, Hour hour, const Sky& sky) {
    // Shared by the three calls below. The first callback to run lets the place draw its whole far
    // view, and each callback then moves out its own part, so no part may be added twice.
    std::optional<Horizon> horizon;
    const auto add = [&](const std::string& name, MeshBuilder Horizon::*part, Backdrop backdrop) {
        MeshRef mesh = CachedMesh(KeyOf(place, hour) + name, [&](MeshBuilder& b) {
            if (!horizon) ArtOf(place).farView(horizon.emplace(hour, sky.horizon, sky.zenith));
            b = std::move(*horizon.*part);
        });
        if (mesh->indices.empty()) return;
        auto& renderer = AddMesh(parent, name, mesh, Vec3(0), {.lit = part == &Horizon::land});
        renderer.castsShadow = renderer.receivesShadow = false;
        renderer.backdrop = backdrop;
    };
    add("FarLand", &Horizon::land, {kDaylight[static_cast<int>(hour)].haze, 100});
    add("FarLights", &Horizon::lights, {0.1f, 60});
    add("Clouds", &Horizon::sky, {0.05f, 200});
}

void AddSheet(Object& parent, MeshRef mesh, Sheet sheet, double z, const PlaceArt& art, Hour hour) {
    auto& renderer = AddMesh(parent, "Stretch", std::move(mesh), {0, 0, z});
    renderer.Owner().isStatic = true;
    // Two tiles make the full loop, so a mesh comes round again after 2 * 1411 = 2822 units.
    renderer.loopLength = 2 * kTileLength;
    renderer.castsShadow = sheet == Sheet::Close || sheet == Sheet::Facades;
    renderer.receivesShadow =
        sheet == Sheet::Ground || sheet == Sheet::Water || sheet == Sheet::Small;
    renderer.drawDistance = sheet == Sheet::Small ? kSmallThingsDistance : kFogEnd;
    Material& material = renderer.material;
    material.water = sheet == Sheet::Water;
    if (material.water) material.color = kDaylight[static_cast<int>(hour)].water;
    if (sheet == Sheet::Facades) material.texture = FacadeTexture(hour);
    if (sheet == Sheet::Signs) material.texture = SignTexture(art.signs);
    // This replaces the whole material, so anything set on it earlier is lost for lights.
    if (sheet == Sheet::Lights) material = {.blend = Blend::Additive, .lit = false};
}

}  // namespace

void AddSurroundings(World& world, Place place, Hour hour, Outlook outlook) {
    const Climate& climate = ArtOf(place).climate;
    Object& root = world.Create("Surroundings");
    AddSun(root, climate, hour);
    const Sky& sky = AddSky(root, climate, hour);
    for (int i = 0; i < (outlook == Outlook::AllRound ? kFarViewsRound : 1); ++i) {
        Object& view = root.AddChild("FarView");
        // All round, the views stand at yaws of 0, 120 and 240 degrees and ask for the same mesh
        // keys.
        view.local.rotation = Euler(0, i * 360.0 / kFarViewsRound, 0);
        AddFarView(view, place, hour, sky);
    }
}

Object& DressTile(Object& tile, Place place, Hour hour, int index) {
    Object& root = tile.AddChild("Scenery");
    // The sunset level starts halfway round the loop, so that it opens on other sights.
    const int first = (index + (hour == Hour::Sunset)) % 2 * kStretchesPerTile;
    // `i` decides where a stretch stands and `number` which part of the loop it shows. By day tile
    // 0 shows 0 to 16 and tile 1 shows 17 to 33; at sunset they swap. A stretch is 1411 / 17 = 83
    // units long, so the first begins at z = 400 and the last at 400 - 16 * 83 = -928.
    for (int i = 0; i < kStretchesPerTile; ++i) {
        const int number = first + i;
        // One Stretch serves all sheets of this number, and each sheet is moved out of it once.
        std::optional<Stretch> stretch;
        for (int sheet = 0; sheet < kSheetCount; ++sheet) {
            const auto key =
                fmt::format("{} stretch {} sheet {}", KeyOf(place, hour), number, sheet);
            MeshRef mesh = CachedMesh(key, [&](MeshBuilder& b) {
                if (!stretch) stretch.emplace(ArtOf(place), hour, number);
                b = std::move(stretch->Drawn(Sheet{sheet}));
            });
            if (mesh->indices.empty()) continue;
            AddSheet(root, std::move(mesh), Sheet{sheet}, kTileLead - i * double{kStretchLength},
                     ArtOf(place), hour);
        }
    }
    return root;
}

}  // namespace vandrell::art
