/*
 * Builds the things that stand in the way: each Build function hangs meshes on the object it is
 * given and returns a model with a box in that object's frame. The mesh functions take nothing but
 * the builder, so a fixed name is enough to share their result. The boxes of the lane and roadside
 * obstacles are written out by hand and have to be changed with the shapes, while the pane's
 * follows kPane.
 */
#include "art/props/hazards.h"

#include <cstdlib>

#include "art/effects/effects.h"
#include "art/kit/noise.h"
#include "art/kit/store.h"

namespace vandrell::art {
namespace {

// Warning colours glow a little, so that they read at dusk and against the sun.
constexpr Paint kWarningRed{Rgb(0xee2c24), 0.35f, 0.2f};
constexpr Paint kWarningWhite{Rgb(0xf6f6f0), 0.35f, 0.2f};
constexpr Paint kWarningOrange{Rgb(0xff7414), 0.35f, 0.3f};
constexpr Paint kRubber{Rgb(0x26272b), 0, 0.15f};
constexpr Paint kGalvanised{Rgb(0x9aa2ac), 0, 0.5f};

void Tyres(MeshBuilder& b) {
    for (int stack = -1; stack <= 1; ++stack) {
        for (int tier = 0; tier < (stack == 0 ? 5 : 4); ++tier) {
            // With a hash from 0 to 1, a tyre is shifted by up to 0.04 either way, and by the same
            // amount on each build.
            auto tyre =
                b.Push({stack * 0.9f + 0.08f * (Hash(stack, tier) - 0.5f), tier * 0.32f, 0});
            // Above the rubber tier the sum changes by one from stack to stack and from tier to
            // tier, so like colours never meet side by side or one above another.
            b.Use(tier == 0 ? kRubber : (tier + stack) % 2 == 0 ? kWarningRed : kWarningWhite);
            b.Lathe({{0.36f, 0}, {0.46f, 0.08f}, {0.46f, 0.24f}, {0.36f, 0.32f}, {0.24f, 0.3f}},
                    10);
            b.Use(kRubber).Disc({0, 0.3f, 0}, {0, 1, 0}, 0.26f, 10);
        }
    }
}

void Barrier(MeshBuilder& b) {
    constexpr int kStripes = 7;
    constexpr float kStripe = 2.7f / kStripes;
    for (const float y : {0.4f, 0.95f}) {
        for (int i = 0; i < kStripes; ++i) {
            const auto edge = [&](int line, float lean) {
                return (line - kStripes / 2.f) * kStripe + (line % kStripes == 0 ? 0 : lean);
            };
            b.Use(i % 2 == 0 ? kWarningOrange : kWarningWhite);
            b.Extrude({{edge(i, -0.14f), y},
                       {edge(i + 1, -0.14f), y},
                       {edge(i + 1, 0.14f), y + 0.4f},
                       {edge(i, 0.14f), y + 0.4f}},
                      0.05f, 0.12f);
        }
    }
    b.BothSides([&] {
        b.Use(kGalvanised).Beam({1.1f, 0, 0}, {1.1f, 1.45f, 0}, 0.1f);
        b.Use(kRubber).Box({1.1f, 0.06f, 0}, {0.26f, 0.12f, 0.9f});
        b.Use(Rgb(0xffc828), 1).Cylinder({1.1f, 1.58f, -0.06f}, {1.1f, 1.58f, 0.06f}, 0.17f, 10);
    });
}

void Drums(MeshBuilder& b) {
    for (const Vec3f at : {Vec3f(-0.92f, 0, -0.1f), Vec3f(0, 0, 0.12f), Vec3f(0.92f, 0, -0.1f)}) {
        auto drum = b.Push(at);
        b.Use(kRubber).Cylinder({0, 0, 0}, {0, 0.12f, 0}, 0.47f, 10);
        for (int band = 0; band < 5; ++band) {
            const float y = 0.12f + band * 0.27f, radius = 0.42f - band * 0.022f;
            b.Use(band % 2 == 0 ? kWarningOrange : kWarningWhite);
            // Each band narrows by 0.012 and the next starts 0.022 further in, which leaves a step
            // of 0.01 between them.
            b.Tube({0, y, 0}, {0, y + 0.27f, 0}, radius, radius - 0.012f, 10);
        }
    }
}

void BurntShell(MeshBuilder& b) {
    struct Section {
        float z, half, top;
    };
    std::vector<Ring> rings;
    for (const auto& [z, half, top] : {Section{-2.1f, 0.7f, 0.55f},
                                       {-1.8f, 0.88f, 0.72f},
                                       {-0.8f, 0.92f, 0.84f},
                                       {0.2f, 0.92f, 0.8f},
                                       {1.3f, 0.92f, 0.86f},
                                       {2, 0.85f, 0.8f},
                                       {2.1f, 0.76f, 0.6f}}) {
        // The points run up one side and down the other. The rings need the same count and order
        // for the loft to join them.
        rings.push_back({{-half * 0.9f, 0.14f, z},
                         {-half, top * 0.6f, z},
                         {-half * 0.88f, top, z},
                         {0, top + 0.04f, z},
                         {half * 0.88f, top, z},
                         {half, top * 0.6f, z},
                         {half * 0.9f, 0.14f, z}});
    }
    const auto rust = [](int ring, int point) {
        return Paint{Mix(Rgb(0x9a4c24), Rgb(0x3c3230), Hash(ring, point))};
    };
    // The turn is not undone, so the parts that follow lean by the same 4 degrees.
    b.Use(rust(3, 0)).Turn(4, {0, 0, 1}).Loft(rings, {.paintOf = rust});
    b.Use(Rgb(0x141214)).Box({0, 0.87f, 0.25f}, {1.45f, 0.08f, 2});
    b.Use(rust(1, 1)).BevelledBox({0, 1.36f, 0.3f}, {1.4f, 0.08f, 1.35f}, 0.03f);
    b.BothSides([&] {
        b.Use(rust(2, 3));
        for (const Vec2 z : {Vec2(-0.8f, -0.32f), Vec2(0.3f, 0.3f), Vec2(1.35f, 0.92f)}) {
            b.Beam({0.8f, 0.8f, z.x}, {0.65f, 1.36f, z.y}, 0.09f);
        }
        b.Use(Rgb(0x2a2424)).Box({0.36f, 0.98f, 0.25f}, {0.46f, 0.4f, 0.14f});
        b.Box({0.55f, 0.52f, 2.1f}, {0.3f, 0.13f, 0.06f});
        for (const float z : {-1.3f, 1.3f})
            b.Use(kRubber).Cylinder({0.7f, 0.28f, z}, {0.95f, 0.28f, z}, 0.3f);
    });
    b.Use(kGalvanised).Beam({-0.9f, 0.34f, 2.16f}, {0.85f, 0.08f, 2.3f}, 0.13f);
    // Puts the origin at the hinge: the lid runs from there to z = -1.1, and its far edge rises by
    // 1.1 * sin 32 = 0.58. Anything drawn after this would be turned too, so it comes last.
    b.Move({0, 0.88f, -0.85f}).Turn(32, {1, 0, 0});
    b.Use(rust(4, 2)).Box({0, 0, -0.55f}, {1.5f, 0.05f, 1.1f});
}

constexpr Vec2 kPane{3.2f, 2.4f};
constexpr float kPaneFoot = 0.2f;

void PaneStand(MeshBuilder& b) {
    b.BothSides([&] {
        const float x = kPane.x / 2;
        b.Use(kWarningWhite).Beam({x, 0, 0}, {x, kPane.y + kPaneFoot, 0}, 0.08f);
        b.Use(kWarningOrange).TaperedBox({x, 0.16f, 0}, {0.3f, 0.32f, 0.9f}, {0.6f, 0.3f});
    });
    for (const float y : {kPaneFoot, kPaneFoot + kPane.y})
        b.Use(kWarningWhite).Box({0, y, 0}, {kPane.x, 0.07f, 0.07f});
}

// 128 by 96 has the proportions of kPane, 3.2 by 2.4, so the glints are not stretched.
constexpr std::string_view kPaneGlints =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="96">
    <rect width="128" height="96" fill="#8fdcff" fill-opacity=".45"/>
    <path d="M44 0h24L20 96H-4z M76 0h7L35 96h-7z M128 20v18L99 96h-9z" fill="#fff" fill-opacity=".55"/></svg>)";

}  // namespace

ObstacleModel BuildLaneObstacle(Object& obstacle, int kind) {
    // Needs one builder for each of the kLaneObstacles kinds; a missing one would be a null
    // pointer.
    constexpr void (*kBuilders[kLaneObstacles])(MeshBuilder&){Tyres, Barrier, Drums};
    // Takes any int. The remainder comes first, because the absolute value of the lowest int would
    // overflow. With 3 kinds, -4 gives 1.
    kind = std::abs(kind % kLaneObstacles);
    MeshRenderer& body =
        AddMesh(obstacle, "ObstacleModel",
                CachedMesh("lane obstacle " + std::to_string(kind), kBuilders[kind]));
    body.drawDistance = 320;
    return {body, {{0, 0.8, 0}, {2.6, 1.6, 1}}};
}

// The box is 1.4 high, which is the top of the roof plate at 1.36 + 0.04.
ObstacleModel BuildRoadsideObstacle(Object& obstacle) {
    MeshRenderer& body = AddMesh(obstacle, "ShellModel", CachedMesh("burnt shell", BurntShell));
    body.drawDistance = 320;
    return {body, {{0, 0.7, 0}, {1.9, 1.4, 4.3}}};
}

GlassPaneModel BuildGlassPane(Object& pane) {
    const Vec3 middle{0, kPaneFoot + kPane.y / 2, 0};
    AddMesh(pane, "PaneStand", CachedMesh("pane stand", PaneStand));
    AddMesh(pane, "Pane", CachedMesh("pane", [](MeshBuilder& b) { b.Panel({}, kPane); }), middle,
            {.texture = SvgTexture("pane", kPaneGlints, {128, 96}),
             .blend = Blend::SeeThrough,
             .lit = false,
             .twoSided = true});
    GlassPaneModel model{.box = {middle, {kPane.x, kPane.y, 1}}};
    // One for the middle of each half of the pane, a half being 1.6 wide.
    for (const double x : {-0.8, 0.8})
        model.shards.emplace_back(AddEffect(pane, Effect::Glass, middle + kAxisX * x));
    return model;
}

}  // namespace vandrell::art
