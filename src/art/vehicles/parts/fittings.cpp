/*
 * Fits a vehicle with its body, a see-through twin, siren lamps, their glow on the ground and a
 * few shared drawings. The functions pass their results on through the VehicleModel, so order
 * matters: FitBody comes before FitSeeThroughTwin, and FitSirenLights before FitGroundGlow and
 * FlashForever. FlashForever's clip finds the lamps by the object names that FitSirenLights gives
 * them, so the two must agree.
 */
#include "art/vehicles/parts/fittings.h"

#include <fmt/format.h>

#include "platform/render/lighting.h"

namespace vandrell::art {
namespace {

constexpr Color kGhost = Rgb(0xa9e2ff, 0.5f);
constexpr Color kRedLight = Rgb(0xff2018), kBlueLight = Rgb(0x1f6bff);
constexpr double kFlashSeconds = 0.56;

Vec3f LensCenter(const LightBar& bar, float side) {
    // With the default sizes the centres lie 0.405 to each side, so a lens reaches from 0.13, half
    // the gap, to 0.68.
    return bar.center + Vec3f(side * (bar.gap + bar.lens.x) / 2, 0, 0);
}

Object& AddLightGroup(Object& vehicle, std::string name, const LightBar& bar, float side,
                      Color color) {
    // Slightly larger than the unlit lens, so that the lit lamp encloses it.
    const Vec3f size = bar.lens + 0.04f;
    // The colour is not in the key, so a name must stand for one colour only.
    const std::string key = fmt::format("{} {} {} {}", name, size.x, size.y, size.z);
    const MeshRef mesh = CachedMesh(key, [&](MeshBuilder& b) {
        b.Use(Mix(color, Color{}, 0.18f), 1).BevelledBox(Vec3f(0), size, size.y * 0.25f);
        b.Use(Mix(color, Color{}, 0.85f), 1).Box(Vec3f(0), size * Vec3f(0.6f, 0.36f, 1.04f));
    });
    MeshRenderer& lamp = AddMesh(vehicle, std::move(name), mesh, LensCenter(bar, side));
    lamp.castsShadow = false;
    auto& glare = lamp.Owner().Add<LensFlare>();
    glare.color = color;
    glare.brightness = 42;
    glare.size = 1.6 + 3 * bar.lens.x;
    lamp.Owner().SetActive(false);
    return lamp.Owner();
}

/// A clip can only move things, so a lamp goes dark by dropping far out of sight.
AnimationClip::Track Blinking(const std::string& lamp, bool litFirst) {
    constexpr Vec3 kLit(0), kDark(0, -5000, 0);
    const Vec3 first = litFirst ? kLit : kDark, second = litFirst ? kDark : kLit;
    const double half = kFlashSeconds / 2;
    // The last two keys almost coincide, so the lamp jumps instead of sliding. At 0.56 seconds a
    // round, the lamp that is lit first stays for 0.28 seconds and is then 5000 below.
    return {lamp, {{0, {}, first}, {half, {}, first}, {half + 1e-9, {}, second}}};
}

}  // namespace

void FitBody(Object& vehicle, VehicleModel& model, MeshRef mesh, TextureRef skin) {
    MeshRenderer& body = AddMesh(vehicle, "Body", std::move(mesh), Vec3(0), {std::move(skin)});
    model.body = body;
    model.normal = body.Owner();
}

MeshRenderer& AddGhost(Object& parent, std::string name, const std::string& key,
                       const Mesh& solid) {
    const MeshRef mesh = CachedMesh(key + " ghost", [&](MeshBuilder& b) {
        b.Append(solid);
        for (Vertex& vertex : b.Vertices()) {
            // This must look at `skin` before the next line overwrites it. Parts without skin are
            // paled here, and then the full skin share lets the material's ghost colour tint them
            // too.
            if (vertex.skin == 0) vertex.color = Pack(Mix(Unpack(vertex.color), Color{}, 0.35f));
            vertex.skin = 255;
            vertex.glow = 130;
        }
    });
    MeshRenderer& ghost = AddMesh(parent, std::move(name), mesh, Vec3(0),
                                  {.color = kGhost, .blend = Blend::SeeThrough});
    ghost.castsShadow = false;
    return ghost;
}

void FitSeeThroughTwin(Object& vehicle, VehicleModel& model, const std::string& key) {
    // Reads the mesh back from the body, which FitBody must have set.
    model.seeThrough = AddGhost(vehicle, "SeeThroughBody", key, *model.body->GetMesh()).Owner();
    model.seeThrough->SetActive(false);
}

void DrawLightBar(MeshBuilder& b, const LightBar& bar) {
    const Vec3f lens = bar.lens;
    const Vec2 taper(0.9f, 0.7f);
    // The base spans 0.5 to 1.2 lens heights below the centre, so its top just meets the underside
    // of the lenses.
    b.Use(kTrim).Box(bar.center - Vec3f(0, lens.y * 0.85f, 0),
                     {bar.gap + 2 * lens.x, lens.y * 0.7f, lens.z * 0.9f});
    b.Use(kChrome).TaperedBox(bar.center, {bar.gap, lens.y * 0.9f, lens.z}, {1, taper.y});
    b.Use(kRedLens).TaperedBox(LensCenter(bar, 1), lens, taper);
    b.Use(kBlueLens).TaperedBox(LensCenter(bar, -1), lens, taper);
}

void FitSirenLights(Object& vehicle, VehicleModel& model, const LightBar& bar) {
    model.redLight = AddLightGroup(vehicle, "RedLight", bar, 1, kRedLight);
    model.blueLight = AddLightGroup(vehicle, "BlueLight", bar, -1, kBlueLight);
}

void FitGroundGlow(VehicleModel& model) {
    constexpr float kRadius = 4.2f, kBrightest = 0.42f;
    const MeshRef pool = CachedMesh("ground glow", [](MeshBuilder& b) {
        b.Loft({Circle(0, 0, 14), Circle(kRadius * 0.6f, 0, 14), Circle(kRadius, 0, 14)},
               {.shading = Shading::Smooth, .capped = false});
        for (Vertex& v : b.Vertices()) {
            // The maximum keeps rounding at the rim from giving a negative number, whose power of
            // 1.5 would not be a number. At 0.6 of the radius `inward` is 0.4, which gives an
            // alpha of about 0.11.
            const float inward = std::max(0.f, 1 - glm::length(v.position) / kRadius);
            v.color = Pack(Color{}.WithAlpha(kBrightest * std::pow(inward, 1.5f)));
        }
    });
    for (const auto& [group, color] :
         {std::pair(model.redLight, kRedLight), {model.blueLight, kBlueLight}}) {
        const Vec3 lamp = group->local.position;
        // The pool hangs on the lamp, so its place is relative to it. Taking off the lamp's height
        // leaves it 0.07 above the vehicle's origin, and twice the lamp's x puts it three times as
        // far out as the lamp.
        AddMesh(*group, "GroundGlow", pool, {lamp.x * 2, 0.07 - lamp.y, 0.6},
                {.color = color, .blend = Blend::Additive, .lit = false, .twoSided = true})
            .castsShadow = false;
    }
}

void FlashForever(Object& vehicle, VehicleModel& model) {
    // One clip serves all vehicles. The opposite starting states make one lamp light up as the
    // other goes dark.
    static const AnimationRef flash = std::make_shared<const AnimationClip>(AnimationClip{
        "Flash", kFlashSeconds, {Blinking("RedLight", true), Blinking("BlueLight", false)}});
    model.redLight->SetActive(true);
    model.blueLight->SetActive(true);
    auto& animator = vehicle.Add<Animator>();
    animator.clips = {flash};
    animator.wrap = Wrap::Loop;
    animator.Play(flash->name);
}

AnimationClip::Track Spinning(std::string joint, Vec3 angles, double seconds) {
    // A track eases in and out over its outer keys, so those are kept very close together.
    AnimationClip::Track track{std::move(joint), {}};
    for (double share : {0.0, 1e-4, 1 - 1e-4, 1.0})
        track.keys.push_back({seconds * share, angles * share});
    return track;
}

void DrawDriver(MeshBuilder& b, Vec3f seat, const Paint& shirt, const Paint& cap) {
    // From here on the coordinates count from the seat.
    const auto seated = b.Push(seat);
    b.Use(shirt).TaperedBox({0, 0.3f, 0}, {0.42f, 0.6f, 0.3f}, {1.3f, 0.85f});
    b.BothSides([&] { b.Beam({0.3f, 0.52f, 0}, {0.2f, 0.3f, -0.48f}, 0.14f); });
    b.Use(kFlesh).Sphere({0, 0.76f, 0}, 0.17f, 6);
    b.Use(cap).Tube({0, 0.8f, 0}, {0, 0.95f, 0}, 0.19f, 0.16f, 6);
    b.Box({0, 0.82f, -0.2f}, {0.24f, 0.03f, 0.18f});
}

}  // namespace vandrell::art
