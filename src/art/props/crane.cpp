/*
 * Builds the crane as a frame holding a mast, which holds the jib with its load and lamp, so that
 * moving the mast carries the rest along. The side is chosen by turning the frame alone. The
 * animator on the frame plays a clip that names the mast and the jib, so the names in Arrival and
 * BuildCrane have to agree. Shared constants tie the load to its cable, the trolley above it and
 * the extent returned.
 */
#include "art/kit/store.h"
#include "art/props/hazards.h"
#include "platform/animation/animator.h"
#include "platform/render/lighting.h"

// Modelled as the left crane, in its object's frame: the road lies toward -x.
namespace vandrell::art {
namespace {

constexpr Paint kYellow{Rgb(0xffbc14), 0.25f, 0.2f};
constexpr Paint kConcrete{Rgb(0xa8a6a0)};
constexpr Paint kCable{Rgb(0x24262b)};

constexpr float kGround = -7.05f;
constexpr float kJib = 12;  // high above the camera, which follows at flying height
constexpr float kMastHalf = 0.7f;
constexpr Vec3f kLoadCenter{-7.1f, 2.9f, 0};
constexpr Vec3f kLoadSize{4, 3.2f, 2.6f};

/// Chords from `from` along `run`, laced in a zigzag of that many bays.
void Lattice(MeshBuilder& b, const Ring& from, const Vec3f& run, int bays) {
    for (std::size_t i = 0; i < from.size(); ++i) {
        const Vec3f pair[]{from[i], from[(i + 1) % from.size()]};
        b.Beam(from[i], from[i] + run, 0.2f);
        for (int bay = 0; bay < bays; ++bay) {
            const Vec3f step = run / static_cast<float>(bays),
                        start = step * static_cast<float>(bay);
            // Each brace starts on the chord where the last one ended: even bays cross from corner
            // i to the next, odd bays cross back.
            b.Tube(pair[bay % 2] + start, pair[1 - bay % 2] + start + step, 0.08f, 0.08f, 3,
                   Shading::Flat, false);
        }
    }
}

void Mast(MeshBuilder& b) {
    constexpr float h = kMastHalf;
    b.Use(kConcrete).TaperedBox({0, kGround + 0.5f, 0}, {3, 1.2f, 3}, {0.75f, 0.75f});
    b.Use(kYellow);
    Lattice(b, {{h, kGround, h}, {-h, kGround, h}, {-h, kGround, -h}, {h, kGround, -h}},
            {0, kJib - kGround, 0}, 12);
}

void Container(MeshBuilder& b) {
    constexpr int kStripes = 8;
    constexpr Vec3f kHalf = kLoadSize * 0.5f;
    auto load = b.Push(kLoadCenter);
    // 0.08 short on each side, so that the ribs and striped bands stand out from it while staying
    // within kLoadSize.
    b.Use(Rgb(0xd8281e), 0.3f, 0.2f).Box({}, kLoadSize - 0.16f);
    b.Use(Rgb(0xf4442c), 0.3f, 0.2f);
    for (int rib = -3; rib <= 3; ++rib)
        b.Box({rib * 0.52f, 0, 0}, {0.24f, kLoadSize.y - 0.1f, kLoadSize.z - 0.04f});
    for (int i = 0; i < kStripes; ++i) {
        const float width = kLoadSize.x / kStripes, x = (i + 0.5f) * width - kHalf.x;
        for (const int end : {-1, 1}) {
            // The upper band starts with the other colour, so the stripes differ between top and
            // bottom too.
            b.Use((i + (end > 0)) % 2 == 0 ? Rgb(0xffd21c) : Rgb(0x18181a), 0.6f);
            b.Box({x, end * (kHalf.y - 0.22f), 0}, {width, 0.44f, kLoadSize.z});
        }
    }
    const Vec3f hook{0, kHalf.y + 1.7f, 0};
    b.Use(kCable).BothSides([&] {
        for (const float z : {-1.1f, 1.1f}) b.Beam({kHalf.x - 0.2f, kHalf.y, z}, hook, 0.07f);
    });
    // The origin is the load's centre here, so the jib is at 12 - 2.9 = 9.1.
    b.Beam(hook, {0, kJib - kLoadCenter.y, 0}, 0.12f);
    b.Use(kYellow).BevelledBox(hook, {0.5f, 0.7f, 0.35f}, 0.1f);
}

void Jib(MeshBuilder& b) {
    const Vec3f peak{0, kJib + 4.2f, 0};
    b.Use(kYellow);
    Lattice(b, {{5, kJib, 0.55f}, {5, kJib, -0.55f}, {5, kJib + 1.1f, 0}}, {-14, 0, 0}, 12);
    b.BothSides([&] { b.Beam({kMastHalf, kJib, 0}, peak, 0.22f); });
    b.Cylinder({0, kJib - 0.5f, 0}, {0, kJib, 0}, 1.1f);
    b.Use(kCable);
    for (const float x : {-7.5f, 4.6f}) b.Beam(peak, {x, kJib + 1.1f, 0}, 0.08f);
    b.Box({kLoadCenter.x, kJib - 0.2f, 0}, {1.1f, 0.3f, 1.2f});
    b.Use(kConcrete).Box({4.2f, kJib - 0.4f, 0}, {1.7f, 2, 1.4f});
    b.Use(Rgb(0xf2f2ee)).BevelledBox({-1.3f, kJib - 1, 0.9f}, {1.5f, 1.5f, 1.2f}, 0.15f);
    b.Use(Rgb(0x1c3c58), 0, 1).Box({-1.5f, kJib - 0.85f, 0.9f}, {1.16f, 0.7f, 1.24f});
    Container(b);
}

/// A crane is put down in plain view, so it comes up out of the ground rather than appearing.
AnimationRef Arrival() {
    // The mast starts 24 down, which puts the peak at 12 + 4.2 - 24 = -7.8, below the ground at
    // -7.05. A key with only a time is the rest pose. The jib still has 10 degrees to turn when
    // the mast comes to rest at 0.4.
    static const AnimationRef clip = std::make_shared<AnimationClip>(AnimationClip{
        "Arrive",
        0.7,
        {{"CraneMast",
          {{0, {}, {0, -24, 0}}, {0.15, {}, {0, -7, 0}}, {0.3, {}, {0, -1, 0}}, {0.4}}},
         {"CraneJib", {{0, {0, -55, 0}}, {0.4, {0, -10, 0}}, {0.7}}}}});
    return clip;
}

}  // namespace

Extent BuildCrane(Object& crane, CraneSide side) {
    Object& frame = crane.AddChild("CraneFrame");
    frame.local.rotation = Euler(0, side == CraneSide::Left ? 0 : 180, 0);
    Object& mast = AddMesh(frame, "CraneMast", CachedMesh("crane mast", Mast)).Owner();
    Object& jib = AddMesh(mast, "CraneJib", CachedMesh("crane jib", Jib)).Owner();
    auto& lamp = jib.AddChild("CraneLamp", Vec3(kLoadCenter) + kAxisY * 2.2).Add<LensFlare>();
    lamp.color = Rgb(0xffb020);
    auto& animator = frame.Add<Animator>();
    animator.clips = {Arrival()};
    animator.Play(Arrival()->name);
    // The centre goes through the frame's turn, so on the right it lies at x = 7.1; a half turn
    // leaves the size as it is. This is the place at rest, even while the crane is still arriving.
    return {frame.local.ToWorld(kLoadCenter), kLoadSize};
}

}  // namespace vandrell::art
