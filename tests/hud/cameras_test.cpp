#include <gtest/gtest.h>

#include "core/messages.h"
#include "hud/damped_cameras.h"
#include "hud/overlays.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "support/level_game.h"
#include "support/test_game.h"

namespace vandrell {
namespace {

/// A camera of that class, and an object for it to follow.
template <class T>
class CameraGame : public TestGame {
public:
    explicit CameraGame(const std::function<void(T&, Object& target)>& fit,
                        const std::string& scene = "Test")
        : TestGame(
              [fit](World& world) {
                  Object& camera = world.Create("Camera", {1, 14, 0});
                  camera.Add<Camera>();
                  camera.Add<AudioSource>();
                  fit(camera.Add<T>(), world.Create("Target", {0, 0, -100}));
              },
              {}, scene),
          camera(Named("Camera")),
          target(Named("Target")) {}

    Vec3 Offset() const { return camera.Position() - target.Position(); }

    Object& camera;
    Object& target;
};

TEST(ChaseCamera, PullsBackForThreeSecondsAndReturnsWithoutMovingSideways) {
    CameraGame<CameraControl> game(
        [](auto& control, Object& target) { control.rig.target = target; });
    game.target.SetX(2.1);
    Send(game.camera, msg::AdjustSmoothTime);
    game.Run(3);
    EXPECT_NEAR(game.Offset().z, 29, 0.21);
    game.Run(4);
    EXPECT_LT(glm::distance(game.camera.Position(), Vec3(1, 14, -89)), 1e-6);

    for (const double view : {50, 60, 50, 40, 50}) {
        Send(game.camera, Message<>{"AdjustZoom"});
        EXPECT_EQ(game.camera.Get<Camera>()->fieldOfView, view);
    }
    game.TheWorld().SetTimeScale(0.01);
    Send(game.camera, msg::rotate);
    EXPECT_EQ(game.TheWorld().TimeScale(), 1);
}

TEST(ChaseCamera, TheHelicoptersSinksAfterACrash) {
    CameraGame<CameraControlScene013> game(
        [](auto& control, Object& target) { control.rig.target = target; });
    Send(game.camera, msg::GoDown);
    game.Step(100);
    EXPECT_NEAR(game.camera.Position().y, 7.66, 0.01);
}

template <class T>
void FitEndScreen(T& control, Object& target) {
    control.target = target;
    EndScreen& screen = control.screen;
    for (auto* picture : {&screen.gameover, &screen.totaldamage, &screen.menu, &screen.restart,
                          &screen.CameraView, &screen.stars}) {
        Object& object = target.TheWorld().Create("Picture");
        *picture = object.Add<ScreenTexture>();
        object.Add<GUIControl>();
    }
}

TEST(SpringCamera, SettlesBehindAndAboveAndIsPulledInByAWall) {
    CameraGame<SpringFollowCamera> game(FitEndScreen<SpringFollowCamera>);
    game.Run(14);
    EXPECT_NEAR(glm::length(game.Offset() * Vec3(1, 0, 1)), 4, 0.01);
    EXPECT_NEAR(game.Offset().y, 1, 0.01);
    EXPECT_NEAR(EulerAngles(game.camera.Rotation()).x, 14.04, 0.1);

    game.TheWorld().Create("Wall", {0, 0, -97}).Add<Collider>().size = {20, 20, 1};
    game.The<SpringFollowCamera>().lineOfSightMask = kAllLayers;
    game.Step();
    EXPECT_NEAR(game.Offset().z, 2.5, 0.01);
}

// The rating banks the run's takings by adding them: what else was paid in meanwhile stays.
TEST(SpringCamera, ItsRatingAddsTheRunsTakingsToTheBalance) {
    LevelGame game("Scene01", {{"MyCash", 250}});
    Object& camera = game.TheWorld().Create("Spring");
    camera.Add<Camera>();
    camera.Add<AudioSource>();
    FitEndScreen(camera.Add<SpringFollowCamera>(), game.Player());
    game.Step();
    Send(game.Player(), msg::AddCash, 100);
    game.Stored().AddInt("MyCash", 1000);  // A video's reward, or another game's win.
    Send(camera, Message<int>{"TotalDamage"}, 2);
    EXPECT_EQ(game.Stored().GetInt("MyCash"), 1350);
}

TEST(RoadCamera, FollowsDownNoLowerThanItsFloorAndRecordsStars) {
    CameraGame<CameraControlScene031> game(FitEndScreen<CameraControlScene031>, "Scene30");
    Send(game.camera, msg::followdown);
    Send(game.camera, Message<int>{"TotalDamage"}, 2);
    game.Run(8);
    EXPECT_LT(glm::distance(game.Offset(), Vec3(1, 2.199, 16)), 0.01);
    EXPECT_EQ(game.Stored().GetInt("MontanaLevel3Stars"), 2);
}

template <class Fader>
ScreenTexture& AddFaded(World& world) {
    auto& picture = world.Create("Picture").Add<ScreenTexture>();
    picture.color.a = 0;
    picture.Owner().Add<Fader>();
    return picture;
}

TEST(Overlays, EachFaderRunsItsCourse) {
    const struct {
        ScreenTexture& (*add)(World&);
        const char* message;  // sent after 0.25 s
        float before, soonAfter, later;
    } cases[] = {{AddFaded<GUIControl>, "FadeIn", 0, 0.25, 0.5},
                 {AddFaded<GUIControlTricks>, "FadeOut", 0.25, 0, 0},
                 {AddFaded<GUIControlInOut>, "", 0.25, 0.5, 0.06},
                 {AddFaded<GUIControlInOutDemand>, "FadeIn", 0, 0.25, 0.3},
                 {AddFaded<SpeedBlurControl>, "Fadein", 0.04, 0.42, 0.33}};
    for (const auto& each : cases) {
        TestGame game([&](World& world) { each.add(world); });
        const float& alpha = game.The<ScreenTexture>().color.a;
        SCOPED_TRACE(game.Named("Picture").Components().back()->ClassName());
        game.Run(0.25);
        EXPECT_NEAR(alpha, each.before, 0.04);
        SendSilent(game.Named("Picture"), Message<>{each.message});
        game.Run(0.25);
        EXPECT_NEAR(alpha, each.soonAfter, 0.04);
        game.Run(0.48);
        EXPECT_NEAR(alpha, each.later, 0.04);
    }
}

TEST(Overlays, AreScaledToTheScreenAndThenButtonsAreDoubled) {
    TestGame game([](World& world) {
        Object& layout = world.Create("Layout");
        layout.Add<GUITextureAutoResolutionAdjust>();
        auto& square = world.Create("Square").Add<ScreenTexture>();
        square.inset = {96, 280, 48, 48};
        auto& button = world.Create("Button").Add<ScreenTexture>();
        button.inset = {0, 20, 96, 48};
        layout.Add<ButtonsCorrect>().Buttons = {button};
    });
    game.Step();
    const Rect square = game.Named("Square").Get<ScreenTexture>()->inset;
    const Rect button = game.Named("Button").Get<ScreenTexture>()->inset;
    EXPECT_EQ(Vec3f(square.x, square.y, square.height), Vec3f(256, 630, 128));
    EXPECT_EQ(Vec3f(button.y, button.width, button.height), Vec3f(90, 512, 216));
}

}  // namespace
}  // namespace vandrell
