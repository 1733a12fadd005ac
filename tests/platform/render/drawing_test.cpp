/*
 * Renders small scenes offscreen and checks the colours of single pixels in the captured picture.
 * The fixture sets up a camera under a plain sky, and the tests add boxes, lights or overlays.
 * Draw steps the game, renders the world and reads the picture back; DrawnAt does the same and
 * returns the pixel where a world point appears. Each call renders anew, so a change made through
 * a held reference shows in the next one.
 */
#include <gtest/gtest.h>

#include "art/kit/store.h"
#include "platform/render/camera.h"
#include "platform/render/lighting.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "platform/render/text3d.h"
#include "platform/window/window.h"
#include "support/test_game.h"

namespace vandrell {
namespace {

constexpr IVec2 kSize{320, 240};
constexpr Color kRed = Rgb(0xff0000), kGreen = Rgb(0x00ff00), kBlue = Rgb(0x0000ff);

/// A camera at (0, 3, 0) that looks down the road, under a blue sky.
class Drawing : public testing::Test {
protected:
    Drawing() {
        camera.Add<Camera>();
        // The half turn makes the camera face negative z: boxes at z -10 are in view, those at z
        // 20 lie behind it.
        camera.SetRotation(Euler(0, 180, 0));
        sky.zenith = sky.horizon = kBlue;
        sky.sunGlow.a = 0;
    }

    MeshRenderer& Box(const Vec3& at, Vec3f size, const Material& material) {
        art::MeshBuilder builder;
        builder.Box({}, size);
        return art::AddMesh(world.Create("Box", at), "Mesh", builder.Share(), Vec3(0), material);
    }
    Image Draw(const std::vector<ScreenQuad>& overlay = {}) {
        game.Step();
        stats = renderer.Draw(world, overlay, kSize, 1);
        return renderer.Capture();
    }
    Rgba8 DrawnAt(const Vec3& point) {
        // The share counts y upwards from the bottom while image rows count down from the top,
        // hence 1 - share.y below. The result is dereferenced unchecked, so the camera must be
        // able to project the point.
        const Vec2 share = *camera.Get<Camera>()->ViewPointOf(point, 1.0 * kSize.x / kSize.y);
        return Draw().At(share.x * kSize.x, (1 - share.y) * kSize.y);
    }

    Window window{"Test", kSize, WindowMode::Offscreen};
    Renderer renderer;
    DrawStats stats;
    TestGame game{[](World&) {}};
    // world, camera and sky refer to things inside game, so they must stay declared after it.
    World& world = game.TheWorld();
    Object& camera = world.Create("Camera", {0, 3, 0});
    Sky& sky = world.Create("Sky").Add<Sky>();
};

/// The largest difference in any channel.
int Apart(Rgba8 a, Rgba8 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

int PixelsApart(const Image& a, const Image& b) {
    int count = 0;
    // Both pictures must have the same size, since b is read by a's index.
    for (std::size_t i = 0; i < a.pixels.size(); ++i) count += Apart(a.pixels[i], b.pixels[i]) > 6;
    return count;
}

#define EXPECT_COLOR(pixel, color) EXPECT_LE(Apart(pixel, Pack(color)), 3)

TEST_F(Drawing, PlusXIsOnTheLeftAndNearThingsHideFarOnes) {
    Box({4, 3, -10}, Vec3f(2), {.color = kRed, .lit = false});
    Box({0, 3, -20}, {60, 4, 1}, {.color = kGreen, .lit = false});
    Box({0, 3, 20}, Vec3f(2), {});
    const Image picture = Draw();
    EXPECT_COLOR(picture.At(70, 120), kRed);
    EXPECT_COLOR(picture.At(250, 120), kGreen);
    EXPECT_COLOR(picture.At(160, 10), kBlue);

    const int calls = stats.drawCalls;
    Box({0, 3, 30}, Vec3f(2), {});
    Box({0, 3, -700}, Vec3f(2), {});
    Draw();
    EXPECT_EQ(stats.drawCalls, calls) << "what is behind or beyond the fog costs nothing";
}

TEST_F(Drawing, AnEditedMeshChangesOnlyItsOwnObject) {
    MeshRenderer& dented = Box({4, 3, -10}, Vec3f(2), {.color = kRed, .lit = false});
    Box({-4, 3, -10}, Vec3f(2), dented.material).SetMesh(dented.GetMesh());
    // The two boxes share one mesh until the first edit. Each pass lifts the first box by 2, its
    // centre going from 3 to 5 and then 7, while the second must stay at 3.
    for (const double y : {5.0, 7.0}) {
        Draw();
        for (Vertex& vertex : dented.EditMesh().vertices) vertex.position.y += 2;
        dented.EditMesh().RecomputeBounds();
        EXPECT_COLOR(DrawnAt({4, y, -9}), kRed);
        EXPECT_COLOR(DrawnAt({4, 3, -9}), kBlue);
        EXPECT_COLOR(DrawnAt({-4, 3, -9}), kRed);
    }
}

TEST_F(Drawing, MaterialsBlendAsTheyAsk) {
    Material& material =
        Box({0, 3, -10}, Vec3f(2), {.color = kRed.WithAlpha(0.5f), .lit = false}).material;
    // With half alpha over blue, see-through keeps half of each (80, 00, 80), additive puts half
    // the red on top of the full blue (80, 00, ff), and opaque ignores alpha.
    for (const auto& [blend, expected] : {std::pair(Blend::Opaque, kRed),
                                          {Blend::SeeThrough, Rgb(0x800080)},
                                          {Blend::Additive, Rgb(0x8000ff)}}) {
        material.blend = blend;
        EXPECT_COLOR(DrawnAt({0, 3, -9}), expected);
    }
}

TEST_F(Drawing, AShadowFallsAwayFromTheSunAndCanBeSwitchedOff) {
    Box({0, -0.5, -20}, {80, 1, 80}, {});
    Box({0, 4, -12}, Vec3f(2), {});
    Sun& sun = world.Create("Sun").Add<Sun>();
    sun.Owner().SetRotation(Euler(45, 90, 0));
    // The sun slants at 45 degrees, so the box at height 4 throws its shadow 4 units sideways, to
    // x 4; the point at x -4 stays lit.
    const Rgba8 open = DrawnAt({-4, 0, -12});
    EXPECT_GT(open.r - DrawnAt({4, 0, -12}).r, 60);
    sun.castsShadows = false;
    EXPECT_LE(Apart(DrawnAt({4, 0, -12}), open), 3);
}

TEST_F(Drawing, ThePictureIsTheSameFarDownTheRoad) {
    constexpr double kFar = -61.0 * 17 * 100;  // whole tiles of both layers of waves
    for (const double z : {0.0, kFar}) {
        Box({0, -0.5, z}, {200, 1, 200}, {.color = Rgb(0x1479a8), .water = true});
        // Near z -103700 a float moves in steps of 1/128, so the odd 0.001 survives there only in
        // double precision.
        Box({1.003, 2, z - 4.001}, Vec3f(1), {});
    }
    game.Run(1);
    // Stops the waves, because Draw steps the game and both pictures must show the same moment.
    world.SetTimeScale(0);
    const Image near = Draw();
    camera.SetZ(kFar);
    EXPECT_LT(PixelsApart(near, Draw()), 20);

    world.SetTimeScale(1);
    game.Run(0.5);
    EXPECT_GT(PixelsApart(near, Draw()), 5000) << "the water moves";
}

TEST_F(Drawing, ABackdropOutlastsTheFogAndNeverComesNearer) {
    Box({0, 100, -2000}, {400, 200, 10}, {.color = kRed, .lit = false}).backdrop =
        Backdrop{.haze = 0.5f};
    const Image before = Draw();
    EXPECT_COLOR(DrawnAt({0, 120, -2000}), Rgb(0x800080));
    camera.SetZ(-5000);
    EXPECT_EQ(PixelsApart(before, Draw()), 0);
}

TEST_F(Drawing, LoopedSceneryAndAMarkerShowFromFarOff) {
    Box({4, 3, -10}, Vec3f(2), {.color = kGreen, .lit = false}).loopLength = 2822;
    Box({0, 3, -7000}, Vec3f(2), {.color = kRed, .lit = false, .fogged = false}).holdsSizeFrom = 24;
    camera.SetZ(-2 * 2822);
    EXPECT_COLOR(DrawnAt({4, 3, -2 * 2822 - 9}), kGreen);
    EXPECT_COLOR(DrawnAt({0, 3, -7000}), kRed);
}

TEST_F(Drawing, AnInsetShowsItsOwnViewOverWhateverIsNear) {
    Box({0, 3, -1.2}, {9, 9, 1}, {.color = kRed, .lit = false});
    Box({0, 0, 50}, Vec3f(9), {.color = kGreen, .lit = false});
    // The inset covers columns 160 to 288 and, as its y counts from the bottom, rows 24 to 120
    // from the top. Its centre is pixel (224, 72).
    world.Create("Inset", {0, 0, 20}).Add<Camera>().inset = Rect{0.5f, 0.5f, 0.4f, 0.4f};
    const Image picture = Draw();
    EXPECT_COLOR(picture.At(224, 72), kGreen);
    EXPECT_COLOR(picture.At(170, 30), kBlue);
    EXPECT_COLOR(picture.At(100, 72), kRed);
}

TEST_F(Drawing, ParticlesFlaresAndTextShow) {
    Object& thing = world.Create("Thing", {0, 3, -10});
    // Compares a picture with the component to one without it, and leaves it disabled so that it
    // cannot affect the next check.
    const auto shows = [&](Component& component) {
        const Image with = Draw();
        component.SetEnabled(false);
        return PixelsApart(with, Draw()) > 100;
    };
    auto& emitter = thing.Add<ParticleEmitter>();
    emitter.burstOnCreate = true;
    EXPECT_TRUE(shows(emitter));
    EXPECT_TRUE(shows(thing.Add<LensFlare>()));
    Box({0, 3, -5}, {9, 9, 1}, {});
    auto& text = thing.Add<Text3D>();
    text.text = "Cash $75";
    EXPECT_TRUE(shows(text)) << "text is drawn over what stands in front of it";
}

TEST_F(Drawing, OverlayPicturesAreUprightExactAndHaveNoDarkFringe) {
    Image image(4, 2, Rgb(0, 0));
    image.At(0, 0) = Pack(kRed);
    image.At(3, 1) = Pack(kGreen);
    const auto texture = std::make_shared<Texture>(Texture{image});
    const Image picture = Draw({{.rect = {0, 0, 4, 2}, .texture = texture},
                                {.rect = {100, 100, 80, 40}, .texture = texture}});
    EXPECT_COLOR(picture.At(0, kSize.y - 2), kRed);
    EXPECT_COLOR(picture.At(1, kSize.y - 2), kBlue);
    EXPECT_COLOR(picture.At(3, kSize.y - 1), kGreen);
    // This quad is enlarged 20 times, so column 120 lies midway between the red texel and a
    // transparent one. Red and blue should add up to 255; mixing in the transparent texel's black
    // would give about 191.
    const Rgba8 edge = picture.At(120, 105);
    EXPECT_NEAR(edge.r + edge.b, 255, 3);
}

}  // namespace
}  // namespace vandrell
