/*
 * Assembles a complete helicopter under the object it is given, and on request a soft shadow for
 * it. BuildHelicopter picks a row of kAirframes, fits the body, its skin, the see-through twin and
 * the lights, then adds the rotors with the clip that turns them and any jet flames. Meshes and
 * textures are cached under keys made from names or sizes, so helicopters of one model share them.
 * AddHeliShadow works from the same row and the same rotor radius, and must be given the same
 * model number to match.
 */
#include "art/vehicles/helicopters.h"

#include <fmt/format.h>

#include "art/kit/store.h"
#include "art/vehicles/helis/airframe.h"

namespace vandrell::art {
namespace {

/// One turn of the main rotor at speed 1. In flight it runs at speed 5, which is still slow
/// enough for the eye to follow at 60 frames a second.
constexpr double kRotorSeconds = 1.7;
constexpr std::uint32_t kSnow = 0xf4f6f8;
/// How dark the shadow is at its darkest, and how far its edge fades, in units.
constexpr Color kShadow = Rgb(0x141426, 0.5f);
constexpr float kShadowBlur = 0.35f;
/// Spinning blades shade the ground only a little.
constexpr float kRotorShade = 0.45f;
constexpr float kBoomWidth = 0.45f;

// clang-format off
constexpr Airframe kAirframes[kHelicopters] = {
    // {length width height roundness snout} boom                      blades wheels jets rockets
    {"patrol helicopter", {3.9f, 1.7f, 1.6f, .8f, .45f}, 2.3f, Tail::Rotor, Rotors::Single, 2, false, false, false,
     {kSnow, 0x1a54d0, 0x1a54d0, Pattern::Band, 0, "POLICE", "", kSnow}},
    {"scout helicopter", {2.9f, 1.8f, 1.75f, 1, 0}, 2.6f, Tail::Lattice, Rotors::Single, 3, false, false, false,
     {0xffc61c, 0xffc61c, 0x1b1c22, Pattern::Band, 0, "SCOUT", "", 0x1b1c22}},
    {"utility helicopter", {4.7f, 2.f, 1.7f, .45f, .4f}, 2.1f, Tail::Rotor, Rotors::Single, 4, true, false, false,
     {0x24a05e, kSnow, 0xf0bd3a, Pattern::Band, 0, "SHERIFF", "", 0x104a2b}},
    {"pursuit helicopter", {4.6f, 1.7f, 1.45f, .75f, 1}, 1.5f, Tail::Ducted, Rotors::Single, 5, true, true, false,
     {0xd62530, kSnow, kSnow, Pattern::Swoosh, 0, "PURSUIT", "", 0xa3141b}},
    {"coaxial helicopter", {4.f, 1.9f, 1.6f, .6f, .3f}, 1.3f, Tail::TwinFins, Rotors::Stacked, 3, false, true, false,
     {0xff7a18, 0x232a3a, 0x232a3a, Pattern::Chequers, 0, "TROOPER", "", kSnow}},
    {"gunship", {4.9f, 1.25f, 1.6f, .4f, .9f}, 2.f, Tail::Rotor, Rotors::Single, 4, true, true, true,
     {0x8b9aa6, 0x2b3138, 0xe02a20, Pattern::Band, 0, "TACTICAL", "", kSnow}},
    {"twin-rotor gunship", {5.f, 1.7f, 1.45f, .55f, 1}, 1.1f, Tail::Vee, Rotors::SideBySide, 3, true, true, true,
     {0xe9b530, 0x191a21, 0x191a21, Pattern::Swoosh, 0, "CHIEF", "", 0xf7cd55}},
};
// clang-format on

TextureRef HeliSkin(const Airframe& frame) {
    // The frame's name is the key, so two rows with one name would end up sharing the first one's
    // skin.
    return CachedTexture(frame.name, [&] {
        const Livery& livery = frame.livery;
        SkinSheet sheet = PaintLivery(livery);
        MarkSides(sheet, livery);
        // Its top and its ends are too round to carry a pattern.
        for (Panel panel : {Panel::Deck, Panel::Rear, Panel::Front})
            sheet.Fill(panel, Rgb(livery.body));
        // These go over what PaintLivery and MarkSides have drawn, returning one long edge strip
        // and the last twentieth of the sides to the body colour. They have to come last.
        sheet.Block(Panel::Sides, 0, 0, 1, 0.08f, Rgb(livery.body));
        sheet.Block(Panel::Sides, 0.95f, 0, 1, 1, Rgb(livery.body));
        // Drawn after the fill above, which would otherwise wipe the stripes out.
        sheet.BlockPair(Panel::Deck, 0.42f, 0, 0.48f, 1, Rgb(livery.stripe));
        return sheet.Finish(512);
    });
}

MeshRef RotorMesh(int blades, float radius) {
    // The key holds both values that the shape depends on, so models with equal rotors share a
    // mesh. Another parameter that changes the shape has to join the key.
    return CachedMesh(fmt::format("rotor {} {}", blades, radius), [&](MeshBuilder& b) {
        const float chord = 0.07f + radius * 0.055f, tip = radius * 0.12f;
        b.Use(kSteel).Tube({0, -0.06f, 0}, {0, 0.1f, 0}, chord, chord * 0.5f, 8);
        for (int i = 0; i < blades; ++i) {
            // Blades are spread evenly from 25 degrees: two stand at 25 and 205. The frame is
            // pushed afresh for each one, so the turns don't add up.
            const auto turned = b.Push(Vec3f(0), 360.f * i / blades + 25);
            // The dark part ends where the yellow tip starts, and the tip ends at the radius. For
            // a radius of 1.65 the tip is the last 0.198.
            b.Use(kTrim).Box({0, 0, (radius - tip) / 2}, {chord, 0.035f, radius - tip});
            b.Use(Matt(0xffd23a)).Box({0, 0, radius - tip / 2}, {chord, 0.035f, tip});
        }
    });
}

/// The faint disc that spinning blades leave in the eye.
void AddBlur(Object& rotor, float radius) {
    const MeshRef mesh = CachedMesh(fmt::format("rotor blur {}", radius), [&](MeshBuilder& b) {
        // The disc is open within 0.3 of the radius. Its outer band starts at 0.88, which matches
        // the yellow tips of RotorMesh, 0.12 of the radius long.
        const std::vector<Ring> rings{Circle(radius * 0.3f, 0, 24), Circle(radius * 0.88f, 0, 24),
                                      Circle(radius, 0, 24)};
        b.Loft(rings, {.closed = false, .paintOf = [](int ring, int) {
                           return Paint{ring == 0 ? Rgb(0xdfe6ee, 0.07f) : Rgb(0xffe9a0, 0.17f)};
                       }});
    });
    AddMesh(rotor, "Blur", mesh, Vec3(0),
            {.blend = Blend::SeeThrough, .lit = false, .twoSided = true})
        .castsShadow = false;
}

float RotorRadius(const Airframe& frame) {
    // Rotors side by side have hubs 3.5 apart, so a radius of 1.65 leaves 0.2 between the discs.
    // Any other rotor grows with the cabin: a length of 3.9 gives about 2.75.
    return frame.rotors == Rotors::SideBySide ? 1.65f : 1.5f + 0.32f * frame.cabin.length;
}

/// 1 inside, easing to 0 over the blur, by the distance outside an edge (negative within).
float Inside(float outside) {
    // The edge itself gets 0.5; the value is 1 from 0.175 inside and 0 from 0.175 outside.
    return 1 - glm::smoothstep(-kShadowBlur / 2, kShadowBlur / 2, outside);
}

// Adds the rotors and builds their clip in one go, because a track refers to its rotor by name and
// the two must agree.
AnimationRef FitRotors(Object& heli, const Airframe& frame) {
    AnimationClip clip{"HeliProp", kRotorSeconds, {}};
    const auto add = [&](const char* name, Vec3 hub, int blades, float radius,
                         int turns) -> Object& {
        Object& rotor = AddMesh(heli, name, RotorMesh(blades, radius), hub).Owner();
        // Turns are whole numbers, so the clip ends in the pose it began with and loops without a
        // jump. A negative number spins the other way.
        clip.tracks.push_back(Spinning(name, {0, 360 * turns, 0}, kRotorSeconds));
        return rotor;
    };
    const Vec3 hub = frame.Hub();
    const float radius = RotorRadius(frame);
    AddBlur(add("Rotor", hub, frame.blades, radius, 1), radius);
    if (frame.rotors == Rotors::Stacked) {
        // The upper rotor turns against the lower one and gets no blur disc of its own.
        add("SecondRotor", hub + Vec3(0, 0.45, 0), frame.blades, radius, -1);
    } else if (frame.rotors == Rotors::SideBySide) {
        AddBlur(add("SecondRotor", hub * Vec3(-1, 1, 1), frame.blades, radius, -1), radius);
    } else {
        // Stacked and side-by-side rotors never get here, so a tail rotor comes only with a single
        // main rotor. A ducted one is smaller, to fit the ring drawn in DrawTail.
        const bool ducted = frame.tail == Tail::Ducted;
        // RotorMesh lies level; this tips it on edge so that its axis runs across the boom.
        add("TailRotor", frame.TailHub(), ducted ? 5 : 2, ducted ? 0.4f : 0.6f, 2).local.rotation =
            Euler(0, 0, -90);
    }
    return std::make_shared<const AnimationClip>(std::move(clip));
}

Object& AddJetFlame(Object& heli, Vec3 nozzle) {
    const MeshRef mesh = CachedMesh("jet flame", [](MeshBuilder& b) {
        // Two nested cones start at the nozzle and point backward, with the short, paler core
        // inside the long orange one. Blending is additive, so the core looks brightest where they
        // overlap.
        b.Use(Rgb(0xff7a1e, 0.6f)).Cone(Vec3f(0), {0, 0, 1.3f}, 0.19f, 8);
        b.Use(Rgb(0xffe9b0, 0.9f)).Cone(Vec3f(0), {0, 0, 0.7f}, 0.12f, 8);
    });
    MeshRenderer& flame =
        AddMesh(heli, "JetFlame", mesh, nozzle, {.blend = Blend::Additive, .lit = false});
    flame.castsShadow = false;
    return flame.Owner();
}

}  // namespace

HeliModel BuildHelicopter(Object& heli, int model) {
    const Airframe& frame = kAirframes[RowIn(kAirframes, model)];
    HeliModel built;
    FitBody(heli, built, AirframeMesh(frame), HeliSkin(frame));
    FitSeeThroughTwin(heli, built, frame.name);
    FitSirenLights(heli, built, frame.Lights());
    built.animator = heli.Add<Animator>();
    built.animator->clips = {FitRotors(heli, frame)};

    // Set for every model, while the flames below are only for those with jets. Those flames
    // follow the order of the exhausts, left first.
    built.exhausts = MirroredPair(frame.Nozzle());
    if (frame.jets) {
        for (const Vec3& nozzle : built.exhausts)
            built.fires.emplace_back(AddJetFlame(heli, nozzle));
    }
    built.guns = {frame.Muzzle(), frame.Muzzle() * Vec3f(-1, 1, 1)};
    // The box stands on the ground and ends at the roof. The patrol helicopter's is 2.1 wide, 2.05
    // high and 3.9 long, centred 1.025 up.
    built.box = {{0, frame.Roof() / 2, 0},
                 {frame.cabin.width + 0.4, frame.Roof(), frame.cabin.length}};
    return built;
}

MeshRenderer& AddHeliShadow(Object& heli, int model) {
    const Airframe& frame = kAirframes[RowIn(kAirframes, model)];
    const float radius = RotorRadius(frame);
    const Vec3f hub = frame.Hub();
    // The patch of ground it covers: x across, z along, with room for the blur.
    const float halfWidth = std::abs(hub.x) + radius + kShadowBlur;
    // Whichever reaches further forward counts, the nose or the rotor. For the patrol helicopter
    // that is the rotor, at about -2.65 against -1.95.
    const float front = std::min(frame.Z(0), hub.z - radius) - kShadowBlur;
    // This relies on the tail reaching further back than the rotor. The coaxial model comes
    // closest, with 3.3 against 2.88, so a shorter boom could cut off the rotor's shade.
    const float back = frame.TailEnd() + kShadowBlur;
    // Takes both coordinates from -1 to 1, with y = -1 at the front and 1 at the back. The texture
    // and the patch both use it, which keeps the painted shape in place on the ground.
    const auto at = [=](Vec2 uv) {  // from a point of the texture to the ground below the model
        return Vec2(uv.x * halfWidth, front + (uv.y + 1) / 2 * (back - front));
    };
    const TextureRef shape = CachedTexture(fmt::format("{} shadow", frame.name), [&] {
        return *PaintTexture(128, [&](Vec2 uv) {
            const Vec2 ground = at(uv);
            const Vec2 cabin(frame.cabin.width / 2, frame.cabin.length / 2);
            const float body =
                Inside((glm::length(ground / cabin) - 1) * glm::min(cabin.x, cabin.y));
            const float boom = Inside(std::max(std::abs(ground.x) - kBoomWidth / 2,
                                               std::max(-ground.y, ground.y - frame.TailEnd())));
            float rotors = 0;
            // With a single hub at x = 0 both circles coincide, and taking the maximum leaves the
            // result unchanged.
            for (const float side : {1.f, -1.f}) {
                const Vec2 centre(hub.x * side, hub.z);
                rotors = std::max(rotors, Inside(glm::distance(ground, centre) - radius));
            }
            // The strongest shade wins instead of a sum, so overlapping parts don't darken each
            // other.
            return Color{0, 0, 0, std::max({body, boom, rotors * kRotorShade})};
        });
    });
    const MeshRef patch =
        CachedMesh(fmt::format("{} shadow patch", frame.name), [&](MeshBuilder& b) {
            b.Use(Rgb(0xffffff));
            std::uint32_t first = 0;
            for (const Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
                const Vec2 ground = at(corner);
                const std::uint32_t index =
                    b.AddVertex({ground.x, 0, ground.y}, {0, 1, 0}, (corner + Vec2(1)) / 2.f);
                // Only the first corner's index is kept. The triangles count on the other three
                // following it in order.
                if (corner == Vec2(-1, -1)) first = index;
            }
            // This order makes both triangles face up, in agreement with the normals.
            b.AddTriangle(first, first + 2, first + 1);
            b.AddTriangle(first, first + 3, first + 2);
        });
    MeshRenderer& shadow = AddMesh(heli, "Shadow", patch, Vec3(0),
                                   {.texture = shape,
                                    .color = kShadow,
                                    .blend = Blend::SeeThrough,
                                    .lit = false,
                                    .twoSided = true});
    // The patch is itself a shadow, so it must neither throw one nor be darkened by the helicopter
    // above it.
    shadow.castsShadow = shadow.receivesShadow = false;
    return shadow;
}

}  // namespace vandrell::art
