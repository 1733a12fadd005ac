/*
 * Tests three promises of the art kit: that the mesh builder's solids are closed and face outward,
 * that the texture store drops only what nobody holds, and that layered noise repeats with its
 * period. Solids are judged by their signed volume, which VolumeOf measures.
 */
#include <gtest/gtest.h>

#include "art/kit/noise.h"
#include "art/kit/store.h"

namespace vandrell::art {
namespace {

/// Negative for a solid that is inside out. Fails if a normal disagrees with its triangle.
float VolumeOf(const Mesh& mesh) {
    // Adds up the signed tetrahedra between the origin and each triangle. In a closed mesh the
    // parts outside the solid cancel out, so its place does not matter; a gap would make the sum
    // depend on it.
    float volume = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto at = [&](int corner) { return mesh.vertices[mesh.indices[i + corner]]; };
        const Vec3f front =
            glm::cross(at(1).position - at(0).position, at(2).position - at(0).position);
        // Any positive value will do, since smoothed normals lean away from their triangle.
        for (int corner = 0; corner < 3; ++corner) EXPECT_GT(glm::dot(front, at(corner).normal), 0);
        volume += glm::dot(front, at(0).position) / 6;
    }
    return volume;
}

TEST(MeshBuilder, SolidsAreClosedAndFaceOutwardEvenWhenMirrored) {
    struct Case {
        const char* name;
        float volume;
        void (*draw)(MeshBuilder&);
    };
    // An L of area 3 + 2 = 5, so extruding it from 1 to 3 gives a volume of 10.
    static const Outline kHook{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {0, 1}};
    const Case cases[] = {
        {"box", 24,
         [](MeshBuilder& b) {
             b.Box({1, 2, 3}, {2, 3, 4});
         }},
        {"bevelled", 7.89f,
         [](MeshBuilder& b) {
             b.BevelledBox({1, 2, 3}, Vec3f(2), 0.1f);
         }},
        {"beam", 5,
         [](MeshBuilder& b) {
             b.Beam({1, 0, 0}, {1, 3, 4}, 1);
         }},
        {"cone", 3.14f,
         [](MeshBuilder& b) {
             b.Cone({0, 4, 0}, {0, 1, 0}, 1, 64);
         }},
        {"sphere", 4.18f,
         [](MeshBuilder& b) {
             b.Sphere({0, 4, 0}, 1, 64);
         }},
        {"concave", 10, [](MeshBuilder& b) { b.Extrude(kHook, 1, 3); }},
        {"concave, backward", 10,
         [](MeshBuilder& b) {
             // The same outline wound the other way must not come out inside out.
             b.Extrude({kHook.rbegin(), kHook.rend()}, 1, 3);
         }},
    };
    for (const Case& solid : cases) {
        SCOPED_TRACE(solid.name);
        MeshBuilder b;
        // Moving and turning the solid off the origin lets a gap show up in the volume. BothSides
        // adds a mirrored copy, whose volume would count as negative if its triangles were left
        // facing inward.
        b.Move({5, 0, 0}).Turn(30, {1, 1, 0}).BothSides([&] { solid.draw(b); });
        EXPECT_NEAR(VolumeOf(b.Build()), 2 * solid.volume, 0.05);
    }
}

TEST(Store, DropsWhatIsUnusedOnceFullAndKeepsWhatIsHeld) {
    const auto big = [] { return Texture{Image(1024, 1024, Color{})}; };
    const TextureRef held = CachedTexture("held", big);
    // A weak pointer watches the texture without holding it, so the store alone keeps it alive.
    const std::weak_ptr<const Texture> unused = CachedTexture("unused", big);
    EXPECT_FALSE(unused.expired());

    for (int i = 0; i < 15; ++i) CachedTexture("filler " + std::to_string(i), big);
    const TextureRef latest = CachedTexture("latest", big);

    EXPECT_LE(SpareBytes(), kMostSpareBytes);
    EXPECT_TRUE(unused.expired());
    // The same pointer must come back; a texture built anew would have another address.
    EXPECT_EQ(CachedTexture("held", big), held);
}

TEST(Noise, RepeatsWithItsPeriodOnEitherSideOfZero) {
    const auto at = [](float y) { return LayeredNoise({0.3f, y}, 3, 1, {0, 5}); };
    // The period in y is 5, and -1.25 + 5 = 3.75.
    EXPECT_NEAR(at(-1.25f), at(3.75f), 1e-5);
    // Points 1 apart must differ, or noise that is constant would pass.
    EXPECT_NE(at(2.75f), at(3.75f));
}

}  // namespace
}  // namespace vandrell::art
