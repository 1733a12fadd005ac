/*
 * Builds sights by the road as meshes below the object that it is given. Mesh functions paint
 * simple solids into a MeshBuilder, CachedMesh keeps the result under a fixed name, and the public
 * builders attach it and return the part that a caller is left to drive. Because the names are
 * fixed, what differs between two uses of one mesh, such as the colour of a siren lens, is set on
 * the renderer.
 */
#include "art/props/landmarks.h"

#include "art/effects/effects.h"
#include "art/kit/store.h"
#include "platform/render/lighting.h"

namespace vandrell::art {
namespace {

constexpr Paint kPole{Rgb(0xd4d8de), 0, 0.6f};
constexpr Color kNavy = Rgb(0x14245c), kRed = Rgb(0xe02830), kWhite = Rgb(0xf8f8f4);

/// Squares in the xy plane, facing +z and centred on the origin.
void Chequers(MeshBuilder& b, IVec2 count, float square) {
    for (int y = 0; y < count.y; ++y) {
        for (int x = 0; x < count.x; ++x) {
            b.Use((x + y) % 2 == 0 ? kWhite : Rgb(0x16171c), 0.3f);
            // The count turns to floats before it is halved, so even counts are centred too: 24
            // squares of 0.6 run from (0 - 11.5) * 0.6 = -6.9 to 6.9.
            b.Panel({(Vec2(x, y) - Vec2(count - 1) / 2.f) * square, 0}, Vec2(square));
        }
    }
}

void Gantry(MeshBuilder& b) {
    constexpr float kBanner = 7.6f;
    b.BothSides([&] {
        b.Use(kRed, 0.2f, 0.4f).BevelledBox({7.5f, 4.4f, 0}, {0.7f, 8.8f, 0.7f}, 0.1f);
        b.Use(kNavy).TaperedBox({7.5f, 0.5f, 0}, {1.3f, 1, 1.3f}, {0.7f, 0.7f});
    });
    b.Use(kNavy).Box({0, kBanner, 0}, {15, 2.1f, 0.3f});
    {
        // The box's face is at z = 0.15, so the squares clear it by 0.03. The braces end this
        // frame before the strip on the road is placed.
        auto banner = b.Push({0, kBanner, 0.18f});
        Chequers(b, {24, 3}, 0.6f);
    }
    // Turning by -90 about x takes the squares' +z face to +y, which lays them flat just above the
    // road.
    b.Move({0, 0.04f, 0}).Turn(-90, {1, 0, 0});
    Chequers(b, {12, 3}, 0.8f);
}

/// Stripes with a starred canton, in vertex colours.
void Cloth(MeshBuilder& b) {
    constexpr IVec2 kCells{12, 7};
    constexpr float kCell = 0.025f;
    for (int row = 0; row < kCells.y; ++row) {
        for (int column = 0; column < kCells.x; ++column) {
            const bool canton = column < 5 && row < 4;
            // The cloth hangs down and out along +x from its top corner at the origin: 0.3 by
            // 0.175 here, 3 by 1.75 once BuildFlag has scaled it.
            const Vec3f center = Vec3f(column + 0.5f, -row - 0.5f, 0) * kCell;
            b.Use(canton ? kNavy : row % 2 == 0 ? kRed : kWhite, 0.2f).Panel(center, Vec2(kCell));
            if (!canton) continue;
            // One star for each face of the cloth; the sign of z also turns the disc outward.
            for (const float z : {-0.002f, 0.002f})
                b.Use(kWhite, 0.2f).Disc(center + Vec3f(0, 0, z), {0, 0, z}, kCell / 5, 4);
        }
    }
}

}  // namespace

ParticleEmitter& BuildFinishLine(Object& line) {
    AddMesh(line, "Gantry", CachedMesh("finish gantry", Gantry));
    return AddEffect(line, Effect::Fireworks, {0, 3, 0});
}

MeshRenderer& BuildFlag(Object& pole) {
    AddMesh(pole, "FlagPole", CachedMesh("flag pole", [](MeshBuilder& b) {
                b.Use(kPole).Tube({0, 0, 0}, {0, 8, 0}, 0.11f, 0.06f, 6);
                b.Use(Rgb(0xffc838), 0.2f, 1).Sphere({0, 8.1f, 0}, 0.15f, 6);
            }));
    MeshRenderer& cloth =
        AddMesh(pole, "Flag", CachedMesh("flag cloth", Cloth), {0, 7.9, 0}, {.twoSided = true});
    cloth.Owner().local.scale = Vec3(10);
    cloth.receivesShadow = false;
    return cloth;
}

Object& BuildSirenPole(Object& pole) {
    constexpr float kHeight = 3.4f;
    AddMesh(pole, "SirenPost", CachedMesh("siren post", [](MeshBuilder& b) {
                b.Use(kPole).Cylinder({0, 0, 0}, {0, kHeight, 0}, 0.07f, 6);
                b.Use(kNavy).Cylinder({0, 0, 0}, {0, 0.7f, 0}, 0.14f, 6);
                b.Cylinder({0, kHeight - 0.1f, 0}, {0, kHeight, 0}, 0.36f);
            }));
    // The lenses reach 0.2 below the head's origin, so they stand right on top of the dish at
    // kHeight.
    Object& head = pole.AddChild("SirenHead", {0, kHeight + 0.2, 0});
    for (const double side : {-1, 1}) {
        const MeshRef lens = CachedMesh("siren lens", [](MeshBuilder& b) {
            b.Use(kWhite, 1).Tube({0, -0.2f, 0}, {0, 0.2f, 0}, 0.18f, 0.14f);
        });
        const Color color = side < 0 ? Rgb(0xff2430) : Rgb(0x2878ff);
        // Offset by its foot radius of 0.18, each lens touches the axis of the head. Its flare
        // sits on the same child and so turns with it.
        AddMesh(head, "SirenLens", lens, kAxisX * side * 0.18, {.color = color})
            .Owner()
            .Add<LensFlare>()
            .color = color;
    }
    return head;
}

}  // namespace vandrell::art
