/*
 * Builds the guns, their shots and the lights that go with them. Everything is laid out along +z
 * from a muzzle at the origin, and a gun's body is set around kPivot, above its stand.
 * BuildGunMount picks a body by the value of the enum and adds it to the stand in one mesh. Shots
 * get a mesh and a glare, and the rocket also a trail.
 */
#include "art/props/weapons.h"

#include "art/effects/effects.h"
#include "art/kit/store.h"
#include "platform/render/lighting.h"

namespace vandrell::art {
namespace {

constexpr Paint kGunmetal{Rgb(0x66707e), 0.1f, 0.6f};
constexpr Paint kSteel{Rgb(0xc8d0da), 0.1f, 0.9f};
constexpr Paint kOlive{Rgb(0x7c8c44), 0.1f, 0.3f};
constexpr Paint kBrass{Rgb(0xe0ac38), 0.15f, 0.7f};
constexpr Paint kWarhead{Rgb(0xe02a24), 0.2f, 0.5f};
// The z of the stand's column, 0.95 behind the muzzle. Bodies are placed from it, so they follow a
// change of kGunSetback.
constexpr float kPivot = -kGunSetback;

void Stand(MeshBuilder& b) {
    constexpr float kFoot = -kGunHeight;
    b.Use(kGunmetal).Tube({0, kFoot - 0.08f, kPivot}, {0, kFoot + 0.08f, kPivot}, 0.22f, 0.17f, 10);
    b.Use(kSteel).Cylinder({0, kFoot, kPivot}, {0, 0, kPivot}, 0.07f);
}

void MachineGun(MeshBuilder& b) {
    b.Use(kGunmetal).BevelledBox({0, 0, kPivot}, {0.2f, 0.22f, 0.62f}, 0.03f);
    b.Cylinder({0, 0, kPivot}, {0, 0, -0.3f}, 0.065f);
    // The barrel has three parts from back to front: a thick jacket, a thin bare length from -0.3
    // to -0.1, and a muzzle that ends at the origin.
    b.Cylinder({0, 0, -0.1f}, {0, 0, 0}, 0.055f);
    b.Use(kSteel).Cylinder({0, 0, -0.3f}, {0, 0, -0.1f}, 0.035f);
    b.BothSides([&] {
        b.Beam({0.08f, -0.07f, kPivot - 0.38f}, {0.08f, 0.1f, kPivot - 0.38f}, 0.04f);
    });
    b.Use(kOlive).BevelledBox({0.21f, -0.06f, kPivot}, {0.18f, 0.22f, 0.3f}, 0.02f);
    // The belt spans x = 0.04 to 0.24, which joins the receiver, whose side is at 0.1, to the box
    // that starts at 0.12.
    b.Use(kBrass).Box({0.14f, 0.08f, kPivot}, {0.2f, 0.04f, 0.14f});
}

void Minigun(MeshBuilder& b) {
    b.Use(kSteel);
    // The circle's x and z become x and y here, which puts the ring across the line of fire. Six
    // barrels on a radius of 0.075 are 0.075 apart and 0.054 thick, so they do not touch.
    for (const Vec3f& at : Circle(0.075f, 0, 6))
        b.Cylinder({at.x, at.z, kPivot}, {at.x, at.z, 0}, 0.027f, 5);
    b.Use(kGunmetal);
    for (const float z : {-0.12f, -0.45f}) b.Cylinder({0, 0, z}, {0, 0, z + 0.05f}, 0.115f, 10);
    b.Cylinder({0, 0, kPivot - 0.3f}, {0, 0, kPivot + 0.25f}, 0.15f, 10);
    b.Use(kBrass).Cylinder({0, 0, kPivot - 0.34f}, {0, 0, kPivot - 0.3f}, 0.1f, 10);
    b.Use(kOlive).Cylinder({-0.12f, -0.06f, kPivot}, {-0.3f, -0.06f, kPivot}, 0.17f, 10);
}

void RocketLauncher(MeshBuilder& b) {
    b.Use(kOlive).BevelledBox({0, 0.06f, -0.72f}, {0.46f, 0.42f, 1.1f}, 0.06f);
    b.Use(Rgb(0xf2c428)).BevelledBox({0, 0.06f, -0.4f}, {0.475f, 0.435f, 0.16f}, 0.06f);
    for (const float y : {-0.035f, 0.155f}) {
        b.BothSides([&] {
            // The cones start at the front of the box, -0.72 + 0.55 = -0.17, and their tips show
            // 0.02 past the muzzle.
            b.Use(kWarhead).Cone({0.105f, y, -0.17f}, {0.105f, y, 0.02f}, 0.08f);
            b.Use(Rgb(0x15171a)).Cylinder({0.105f, y, -1.32f}, {0.105f, y, -1.2f}, 0.075f);
        });
    }
}

void Rocket(MeshBuilder& b) {
    b.Use(Rgb(0xeceff2), 0.2f, 0.5f).Cylinder({0, 0, -0.7f}, {0, 0, 0.4f}, 0.15f);
    b.Use(kWarhead).Cone({0, 0, 0.4f}, {0, 0, 0.85f}, 0.15f);
    for (int pair = 0; pair < 2; ++pair) {
        // Turns add up, so the pairs lie at 45 and 135 degrees. Each box spans both sides, and two
        // of them make four fins. The turn stays on the builder, so parts that must not turn go
        // before this loop.
        b.Turn(pair == 0 ? 45 : 90, {0, 0, 1});
        b.Box({0, 0, -0.55f}, {0.7f, 0.03f, 0.3f});
    }
}

void AddGlare(Object& shot, const Vec3& at, Color color, double size) {
    auto& glare = shot.AddChild("Glare", at).Add<LensFlare>();
    glare.color = color;
    glare.brightness = 50;
    glare.size = size;
}

}  // namespace

ParticleEmitter& BuildGunMount(Object& mount, Gun gun) {
    // In the order of Gun, whose value is the index. A new gun needs its place in both.
    constexpr void (*kBuilders[])(MeshBuilder&){MachineGun, Minigun, RocketLauncher};
    const int kind = static_cast<int>(gun);
    AddMesh(mount, "GunModel", CachedMesh("gun " + std::to_string(kind), [&](MeshBuilder& b) {
                // Built before the scale, so that the foot stays at -kGunHeight. Scaled as well,
                // it would sink to -0.504. The scale leaves z alone, which keeps the muzzle at the
                // origin.
                Stand(b);
                // Guns are seen end on, so they are made stouter than life.
                b.Scale({1.4f, 1.4f, 1});
                kBuilders[kind](b);
            }));
    return AddEffect(mount, Effect::MuzzleFlash, Vec3(0), gun == Gun::RocketLauncher ? 1.5f : 1);
}

void BuildTracer(Object& bullet) {
    // As long as one step of its flight, so that the frames join into a line.
    constexpr float kLength = 7;
    const MeshRef streak = CachedMesh("tracer", [](MeshBuilder& b) {
        // The thin, faint tail is at the bullet's origin and the bright head is 7 ahead, where the
        // glare sits. Halfway along, the alpha is 0.625.
        b.Tube({0, 0, 0}, {0, 0, kLength}, 0.03f, 0.11f, 5);
        for (Vertex& vertex : b.Vertices()) {
            vertex.color =
                Pack(Mix(Rgb(0xff7a14, 0.25f), Rgb(0xfff4b4), vertex.position.z / kLength));
        }
    });
    AddMesh(bullet, "Tracer", streak, Vec3(0), {.blend = Blend::SeeThrough, .lit = false});
    AddGlare(bullet, {0, 0, kLength}, Rgb(0xffc038), 1.9);
}

void BuildRocket(Object& rocket) {
    // Just behind the body, which ends at -0.7.
    constexpr Vec3 kTail{0, 0, -0.75};
    AddMesh(rocket, "RocketModel", CachedMesh("rocket", Rocket));
    AddGlare(rocket, kTail, Rgb(0xff8a20), 3.2);
    AddEffect(rocket, Effect::RocketTrail, kTail);
}

}  // namespace vandrell::art
