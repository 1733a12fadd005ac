/*
 * Builds the things that float over the road, and the marker over a suspect's vehicle. Mesh
 * functions shape each one around the origin, and layers of one outline get smaller as they get
 * thicker, so that each inner colour stands proud of its border. The public builders attach the
 * meshes through AddPickup, which sets what pickups share, and two of them add a pulse. The marker
 * goes its own way, with an unlit arrow and a separate flare.
 */
#include "art/props/pickups.h"

#include <cmath>

#include "art/effects/sprites.h"
#include "art/kit/store.h"
#include "platform/render/particles.h"

namespace vandrell::art {
namespace {

constexpr Color kWhite = Rgb(0xffffff);
/// Pickups are first seen 170 to 350 units off, where their true size would be three pixels.
constexpr double kReadableFrom = 70;

// The name serves both as the child's name and as the key of the cached mesh, so two different
// shapes must not share one.
MeshRenderer& AddPickup(Object& parent, const char* name,
                        const std::function<void(MeshBuilder&)>& build) {
    MeshRenderer& renderer = AddMesh(parent, name, CachedMesh(name, build));
    renderer.receivesShadow = false;
    renderer.holdsSizeFrom = kReadableFrom;
    return renderer;
}

/// Rings that swell around a pickup, so that it shows even when it is turned edge on.
void AddPulse(Object& pickup, Color color) {
    auto& pulse = pickup.AddChild("Pulse").Add<ParticleEmitter>();
    // At a rate of 4 and a life of 0.6, about 2.4 rings are alive at a time, so one swells while
    // another fades.
    pulse.look = {.texture = sprite::Halo(),
                  .rate = 4,
                  .life = {0.6f, 0.6f},
                  .size = {2.2f, 2.2f},
                  .growth = 1.6f,
                  .born = color.WithAlpha(1.3f),
                  .dying = color.WithAlpha(0),
                  .fadeIn = 0.2f,
                  .attached = true};
    pulse.emitting = true;
}

// Stands on the plane z = 0 and rises to `depth`. The last ten points of the bend are the first
// ten negated, so a point must be moved together with its partner ten places on, or the S grows
// lopsided. The upright bar reaches 0.49 each way, past the bend's 0.37.
void DollarSign(MeshBuilder& b, float depth) {
    const Outline bend{{-0.24f, 0.27f},  {-0.1f, 0.37f},   {0.12f, 0.37f},   {0.27f, 0.25f},
                       {0.25f, 0.07f},   {0.08f, -0.04f},  {-0.08f, -0.1f},  {-0.1f, -0.19f},
                       {0, -0.23f},      {0.16f, -0.16f},  {0.24f, -0.27f},  {0.1f, -0.37f},
                       {-0.12f, -0.37f}, {-0.27f, -0.25f}, {-0.25f, -0.07f}, {-0.08f, 0.04f},
                       {0.08f, 0.1f},    {0.1f, 0.19f},    {0, 0.23f},       {-0.16f, 0.16f}};
    b.Extrude(bend, 0, depth);
    b.Box({0, 0, depth / 2}, {0.09f, 0.98f, depth});
}

void Coin(MeshBuilder& b) {
    // Lathed about y, which is level once the object's z points up.
    b.Use(Rgb(0xffd426), 0.7f, 0.7f)
        .Lathe({{0.62f, -0.08f},
                {0.68f, -0.14f},
                {0.8f, -0.12f},
                {0.8f, 0.12f},
                {0.68f, 0.14f},
                {0.62f, 0.08f}},
               16, Shading::Flat);
    // From here on the builder's z lies along the lathe's axis and its y along the object's z, so
    // the signs stand upright once BuildCoin has turned the coin.
    b.Turn(90, {1, 0, 0});
    for (const float yaw : {0.f, 180.f}) {
        auto face = b.Push({}, yaw);
        // Closes the hole that the lathe leaves inside radius 0.62. At 0.66 the disc's edge is
        // buried in the sloping rim, which has risen to 0.12 there, so no gap shows. The sign then
        // rises to 0.14, level with the crest of the rim.
        b.Use(Rgb(0xf4a810), 0.8f, 0.4f).Disc({0, 0, 0.08f}, {0, 0, 1}, 0.66f, 16);
        b.Use(Rgb(0xfff8c0), 0.85f, 0.4f);
        DollarSign(b, 0.14f);
    }
}

void YieldSign(MeshBuilder& b) {
    const auto triangle = [](float size) {
        Outline corners;
        // Three corners at -90, 30 and 150 degrees, each cut off by a pair of points 6 degrees to
        // either side. The point is at the bottom.
        for (const float degrees : {-96.f, -84.f, 24.f, 36.f, 144.f, 156.f}) {
            corners.push_back(
                Vec2(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))) * size +
                Vec2(0, 0.2f));
        }
        return corners;
    };
    b.Use(kWhite, 0.7f).Extrude(triangle(1.15f), -0.08f, 0.08f);
    b.Use(Rgb(0xf0202c), 0.7f, 0.4f).Extrude(triangle(1.04f), -0.11f, 0.11f);
    b.Use(kWhite, 0.85f).Extrude(triangle(0.56f), -0.14f, 0.14f);
}

void Ghost(MeshBuilder& b) {
    b.Use(Rgb(0xe6dcff), 0.55f, 0.5f)
        .Lathe({{0, 0.95f},
                {0.3f, 0.88f},
                {0.54f, 0.66f},
                {0.65f, 0.3f},
                {0.67f, -0.2f},
                {0.76f, -0.62f},
                {0, -0.45f}},
               16);
    // Runs over the whole mesh so far, so it must come before the faces are added, or they would
    // lose their dark colour.
    for (Vertex& vertex : b.Vertices()) {
        Vec3f& at = vertex.position;
        // Just the hem at -0.62 is low enough to move. With 16 sides, neighbours are 22.5 degrees
        // apart and 8 * 22.5 = 180, so they move opposite ways and make a zigzag. With 8 sides
        // they would all move alike.
        if (at.y < -0.6f) at.y += 0.13f * std::cos(8 * std::atan2(at.z, at.x));
        vertex.color = Pack(Mix(Rgb(0xa060ff), kWhite, glm::smoothstep(-0.8f, 0.5f, at.y)));
    }
    for (const float yaw : {0.f, 180.f}) {
        auto face = b.Push({}, yaw);
        b.Use(Rgb(0x24124a), 1).BothSides([&] {
            b.Ellipsoid({0.22f, 0.36f, 0.56f}, {0.13f, 0.19f, 0.08f}, 8);
        });
        b.Ellipsoid({0, -0.04f, 0.63f}, {0.12f, 0.13f, 0.06f}, 8);
    }
}

/// Three chevrons that lean back, so that they read from the road and from above.
void Chevrons(MeshBuilder& b, Color color, float pointing) {
    // A `pointing` of -1 mirrors the stack top to bottom, and 1 leaves it. The lean is outside the
    // scale, so it is the same for both.
    b.Turn(-28, {1, 0, 0}).Scale({1, pointing, 1});
    const auto chevron = [](float y, float rim) {
        const float width = 0.95f + rim;
        return Outline{
            {0, y + 0.46f + rim}, {width, y - 0.06f + rim / 2},    {width, y - 0.4f - rim * 1.6f},
            {0, y + 0.1f - rim},  {-width, y - 0.4f - rim * 1.6f}, {-width, y - 0.06f + rim / 2}};
    };
    for (int i = 0; i < 3; ++i) {
        // At this spacing the white rims stay apart: one peaks at y + 0.52, and the next begins at
        // y + 0.55 + 0.1 - 0.06 = y + 0.59. The colour brightens toward the point, from 0.8 to 1.
        const float y = 0.55f * (i - 1);
        b.Use(kWhite, 0.9f).Extrude(chevron(y, 0.06f), -0.06f, 0.06f);
        b.Use(color.Scaled(0.8f + 0.1f * i), 0.85f).Extrude(chevron(y, 0), -0.1f, 0.1f);
    }
}

// The white layer's tip is at 0.15 - 0.1 * 1.5 = 0, which puts the point at the origin; the dark
// border dips 0.09 below it.
void MarkerArrow(MeshBuilder& b) {
    const auto arrow = [](float rim) {
        const float head = 0.85f + rim * 2.3f, shaft = 0.36f + rim, neck = 1.1f + rim,
                    top = 1.85f + rim;
        return Outline{{0, 0.15f - rim * 1.5f}, {head, neck},   {shaft, neck}, {shaft, top},
                       {-shaft, top},           {-shaft, neck}, {-head, neck}};
    };
    b.Use(Rgb(0x30040a)).Extrude(arrow(0.16f), -0.04f, 0.04f);
    b.Use(kWhite).Extrude(arrow(0.1f), -0.08f, 0.08f);
    // Marks where the red layer begins, so that the gradient leaves the two borders as they are.
    // It runs from the tip up to the top at 1.85.
    const std::size_t first = b.Vertices().size();
    b.Extrude(arrow(0), -0.14f, 0.14f);
    for (std::size_t i = first; i < b.Vertices().size(); ++i) {
        Vertex& vertex = b.Vertices()[i];
        vertex.color = Pack(Mix(Rgb(0xe8001c), Rgb(0xff4a2c), vertex.position.y / 1.85f));
    }
}

}  // namespace

void BuildCoin(Object& coin) {
    // Replaces the object's rotation, so a turn set before this call is lost.
    coin.local.rotation = Euler(-90, 0, 0);
    AddPickup(coin, "CoinModel", Coin);
}

void BuildYieldPickup(Object& pickup) {
    AddPickup(pickup, "YieldModel", YieldSign);
    AddPulse(pickup, Rgb(0xffe04a));
}

void BuildInvisiblePickup(Object& pickup) {
    AddPickup(pickup, "GhostModel", Ghost);
    AddPulse(pickup, Rgb(0xb878ff));
}

void BuildSlowArrow(Object& arrow) {
    AddPickup(arrow, "SlowArrowModel", [](MeshBuilder& b) { Chevrons(b, Rgb(0xff1c28), -1); });
}

void BuildSpeedArrow(Object& arrow) {
    AddPickup(arrow, "SpeedArrowModel", [](MeshBuilder& b) { Chevrons(b, Rgb(0x1888ff), 1); });
}

SuspectMarker AddSuspectMarker(Object& vehicle, const Vec3& roof) {
    // Neither light nor fog changes the arrow's colours, so it stays vivid far off.
    MeshRenderer& arrow = AddMesh(vehicle, "MarkerArrow", CachedMesh("marker arrow", MarkerArrow),
                                  roof, {.lit = false, .fogged = false});
    arrow.castsShadow = false;
    arrow.holdsSizeFrom = 24;
    // A sibling of the arrow, so that it stays on the roof while the arrow bobs.
    auto& flash = vehicle.AddChild("FlashRed", roof).Add<LensFlare>();
    flash.color = Rgb(0xff1420);
    flash.size = 4.2;
    return {arrow, flash};
}

}  // namespace vandrell::art
