/*
 * Runs the workshop scenes, and small worlds built on the spot, to check the AI driver, a floating
 * hull, the chase cameras and the developer keys and dragging. Tests that need a finished scene
 * load it through Workshop, which adds typing and projection onto the screen to TestGame. Those
 * about an obstacle, a car on its roof or missing wheels pass a function that builds just what
 * they need. The tests then move time on by steps or seconds and read positions, velocities,
 * recorded errors or screen places, so limits are given as tolerances.
 */
#include <gmock/gmock.h>

#include "core/layers.h"
#include "core/messages.h"
#include "online/fed_car.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "scenes/catalog.h"
#include "scenes/levels/items.h"
#include "scenes/workshop/circuit.h"
#include "support/test_game.h"
#include "world/developer_aids.h"
#include "world/floating_hull.h"

namespace vandrell {
namespace {

using testing::IsEmpty;

class Workshop : public TestGame {
public:
    explicit Workshop(const std::string& scene) : TestGame(MakeGame({}), scene) {}

    // The step after the press lets the game see the key down, and the one after the release lets
    // it see the key up. Without the second, typing the same key twice could look like one long
    // press.
    void Type(char key) {
        Use<Input>().PressKey(Key{key});
        Step();
        Use<Input>().ReleaseKey(Key{key});
        Step();
    }
    /// Where a point of the world shows, in shares of the screen; far outside it when behind.
    Vec2 Shows(const Vec3& point) {
        // Shares on the screen run from 0 to 1, so -9 fails any check that a point is in view. The
        // 16:9 shape agrees with the 1280 by 720 pixels used for dragging below.
        return MainCamera(TheWorld())->ViewPointOf(point, 16.0 / 9).value_or(Vec2(-9));
    }
};

double UpOf(const Object& car) {
    return car.Up().y;
}

TEST(AICar, LapsTheCircuitThreeTimesAmongItsRivals) {
    Workshop game("WorkshopCircuit");
    const auto& driver = *game.Named("PoliceCar").Get<AICar_Script>();
    const auto& waypoints = game.Named("Waypoints").Children();
    int passed = 0, heading = 0;
    double widest = 0;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            // std::exchange stores the present waypoint and returns the one from the step before,
            // so `passed` grows by one whenever the driver turns to another.
            passed += std::exchange(heading, driver.currentWaypoint) != driver.currentWaypoint;
            // The way from the grid to the first waypoint is left out, since its length says
            // nothing about keeping to the track.
            if (passed == 0) return false;
            widest =
                std::max(widest, glm::distance(driver.Target(), waypoints[heading]->Position()));
            return passed == 3 * std::ssize(waypoints);
        },
        200));
    EXPECT_LT(widest, 55) << "it left the track, or missed a waypoint";
    EXPECT_THAT(game.Errors(), IsEmpty());
}

TEST(AICar, SteersRoundAnObstacleWhicheverWayItDrives) {
    for (const double yaw : {0, 90, 180}) {
        for (const bool looksOut : {true, false}) {
            // The same turn is applied to the car, its goal and the place of the drums, so each
            // yaw repeats one scene in another direction of the world.
            const Quat turn = Euler(0, yaw, 0);
            TestGame game([&](World& world) {
                AddBox(world.Create("Ground"), {{0, -5, 0}, {2000, 10, 2000}}, kAllLayers);
                Object& waypoints = world.Create("Waypoints");
                waypoints.AddChild("Far", turn * Vec3(0, 0, -600));
                Object& car = world.Create("Car");
                car.SetRotation(turn);
                auto& driver = FitDriver(car, art::BuildPoliceCar(car), waypoints);
                // The counterpart: a driver that checks no layers must fail, which proves that the
                // drums really are in its way.
                if (!looksOut) driver.LayersChecked = {};
                // The drums stand 2 beside the straight line, but their box is 3 wide and so
                // reaches to within 0.5 of it. Its footprint is square, so it needs no turning for
                // yaws of 90 and 180.
                Object& drums = world.Create("Drums", turn * Vec3(2, 0, -150));
                drums.layer = layer::Obstacle;
                AddBox(drums, {kAxisY, {3, 2, 3}}, kAllLayers);
            });
            const Body& body = *game.Named("Car").Get<Body>();
            double before = 0, jolt = 0;
            const bool arrived = game.RunUntil(
                [&] {
                    const double speed = glm::length(body.velocity);
                    // The greatest loss of speed within one step. Falling from 20 to 18.5 gives
                    // 1.5, a collision, while ordinary braking has to stay below 1.
                    jolt = std::max(jolt, std::exchange(before, speed) - speed);
                    return glm::distance(body.Owner().Position(), turn * Vec3(0, 0, -600)) < 15;
                },
                40);
            EXPECT_EQ(arrived && jolt < 1, looksOut) << "at a yaw of " << yaw;
        }
    }
}

TEST(AICar, RightsItselfAfterThreeSecondsOnItsRoofAndDrivesOn) {
    TestGame game([](World& world) {
        Object& waypoints = AddCircuit(world, art::Place::Montana, art::Hour::Day);
        Object& car = world.Create("Car", GridSlot(0) + Vec3(0, 2.5, 0));
        // Rolled half over, so the car drops onto its roof from the 2.5 added to its grid slot.
        car.SetRotation(Euler(0, 0, 180));
        FitDriver(car, art::BuildPoliceCar(car), waypoints);
    });
    const Object& car = game.Named("Car");
    game.Run(3.2);
    EXPECT_GT(UpOf(car), 0.9);
    game.Run(6);
    EXPECT_GT(UpOf(car), 0.99);
    // The circuit sets off towards negative z, so this shows that the car drove on and did not
    // merely land on its wheels.
    EXPECT_LT(car.Position().z, -30);
}

TEST(AICar, TheArrowLeavesARetiredCarForAnotherAndOutlivesThemAll) {
    Workshop game("WorkshopCircuit");
    Object& arrow = game.Named("Compass");
    game.Run(1);
    for (int round = 0; round < 5; ++round) {
        // Once the rivals are gone, the remaining rounds send NextCar alone, which tries the arrow
        // with no rival to turn to. Five rounds suffice for up to five rivals.
        if (Object* rival = game.TheWorld().FindNamed("Rival")) Send(rival, Message<>{"EndRace"});
        Send(arrow, msg::NextCar);
        game.Run(5.1);
    }
    EXPECT_EQ(game.TheWorld().FindNamed("Rival"), nullptr);
    EXPECT_THAT(game.Errors(), IsEmpty());
}

TEST(AICar, NamesEachWheelThatItLacksAndStaysParked) {
    TestGame game([](World& world) {
        Object& waypoints = world.Create("Waypoints");
        waypoints.AddChild("Waypoint", {0, 0, -50});
        Object& car = world.Create("Car");
        car.Add<Body>();
        auto& driver = car.Add<AICar_Script>();
        driver.waypointContainer = waypoints;
        // Two of the four wheels are given, so the front right and the back left are missing, and
        // the same message is expected twice.
        driver.chassis.wheelFL = car.AddChild("FrontLeft");
        driver.chassis.wheelBR = car.AddChild("BackRight");
    });
    game.Step();
    EXPECT_THAT(game.Errors(),
                testing::ElementsAre("You need to assign all four wheels for the car script!",
                                     "You need to assign all four wheels for the car script!"));
    EXPECT_FALSE(game.The<AICar_Script>().IsEnabled());
}

/// Counts the dust that an AI car's wheels throw as it is born, wheel by wheel: front left, front
/// right, back left, back right.
class DustCount {
public:
    explicit DustCount(const AICar_Script& car) : car_(car) {}

    std::array<int, 4> Over(TestGame& game, double seconds) const {
        std::array<int, 4> count{};
        const auto& wheels = car_.chassis.Wheels();
        for (int frame = 0; frame < RoundToInt(seconds / kTick); ++frame) {
            game.Step();
            for (const Particle& dust : car_.groundDustEffect->Particles()) {
                // Dust lives on for many frames, but its age is 0 only in the step that made it,
                // so each particle is counted once.
                if (dust.age > 0) continue;
                // A particle does not tell which wheel threw it. At birth it is still close to its
                // source, so the nearest wheel is taken, and its place in Wheels() is the index of
                // the count.
                const auto nearest = std::ranges::min_element(wheels, {}, [&](const WheelData& w) {
                    return glm::distance(w.graphic->Position(), dust.position);
                });
                ++count.at(nearest - wheels.begin());
            }
        }
        return count;
    }

private:
    // Held by reference, so the car has to outlive the count.
    const AICar_Script& car_;
};

// On the dusty circuit the police car's back wheels, which the engine drives, spin as it sets off,
// and they are the ones that its handbrake holds: both times the dust comes from them alone.
TEST(AICar, ThrowsDustFromTheWheelsThatSpinOrAreHeld) {
    using testing::ElementsAre;
    using testing::Gt;
    Workshop game("WorkshopCircuit");
    Object& car = game.Named("PoliceCar");
    const DustCount dust(*car.Get<AICar_Script>());
    EXPECT_THAT(dust.Over(game, 1), ElementsAre(0, 0, Gt(20), Gt(20))) << "setting off";
    // This second goes uncounted, to give the car time to change up and the wheels time to stop
    // spinning.
    game.Run(1);
    EXPECT_THAT(dust.Over(game, 1), ElementsAre(0, 0, 0, 0)) << "in a higher gear";
    Send(car, Message<>{"HandbrakeMe"});
    EXPECT_THAT(dust.Over(game, 0.5), ElementsAre(0, 0, Gt(10), Gt(10))) << "under the handbrake";
}

TEST(FloatingHull, DroppedAskewItSettlesLevelAtItsWaterline) {
    Workshop game("WorkshopShowroom");
    const Object& hull = game.Named("Hull");
    game.Run(15);
    EXPECT_NEAR(hull.Position().y, FloatingGameEntity::kWaterHeight, 0.02);
    EXPECT_GT(UpOf(hull), 0.999);
    // A hull that still bobs also passes through its waterline, so the height alone would not show
    // that it has settled.
    EXPECT_LT(glm::length(hull.Get<Body>()->velocity), 0.02);
    EXPECT_THAT(game.Errors(), IsEmpty());
}

TEST(DampedCameras, FollowTheirCarAndRunTheirEndScreensByTouch) {
    const struct {
        const char* scene;
        double buttonsAfter;
        const char* button;
        const char* leadsTo;
    } cases[] = {{"WorkshopCircuit", 11, "menu", "Menu"},
                 {"WorkshopStraight", 6, "restart", "WorkshopStraight"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.scene);
        Workshop game(each.scene);
        // A Ref, because it turns empty when its object is destroyed: the checks below use it to
        // tell whether the scene has been left.
        const Ref<Object> camera = game.Named("Camera");
        const auto tap = [&](const char* name) {
            game.Tap(game.Named(name).Get<ScreenTexture>()->inset.Center());
        };
        for (int second = 0; second < 60; ++second) {
            game.Run(1);
            const Vec2 car = game.Shows(game.Named("PoliceCar").Position());
            ASSERT_TRUE(Rect(0.2, 0.05, 0.6, 0.6).Contains(car)) << "after " << second << " s";
        }
        tap("CameraView");
        EXPECT_EQ(camera->Get<Camera>()->fieldOfView, 40);

        Send(camera, msg::rotate);
        // Stops one second before the buttons are due. Both taps that follow must do nothing: the
        // button may not leave the scene yet, and CameraView may no longer change the view.
        game.Run(each.buttonsAfter - 1);
        tap(each.button);
        tap("CameraView");
        // Carries the time to half a second beyond buttonsAfter, for example 10 + 1.5 against 11
        // on the circuit, so the same button now has to work.
        game.Run(1.5);
        ASSERT_TRUE(camera);
        EXPECT_EQ(camera->Get<Camera>()->fieldOfView, 40);
        EXPECT_GE(game.Named("gameover").Get<ScreenTexture>()->color.a, 0.5);
        tap(each.button);
        game.Run(0.6);
        // WorkshopStraight leads back to itself, so its name alone could not show a restart. The
        // old camera being gone does.
        EXPECT_FALSE(camera);
        EXPECT_EQ(game.TheWorld().SceneName(), each.leadsTo);
        EXPECT_THAT(game.Errors(), IsEmpty());
    }
}

TEST(DeveloperAids, KeysSwitchModelsAndOneBeyondTheLastDoesNothing) {
    Workshop game("WorkshopShowroom");
    const auto& stand = game.The<CycleCarsAlternative>();
    const struct {
        char key;
        int model;
        bool police;
    } steps[] = {
        {'p', 2, true}, {'p', 2, false}, {'6', 5, false}, {'=', 5, false}, {' ', 0, false}};
    // Each step starts from the state that the one before left. Thus 'p' keeps model 2 and
    // switches between its police and plain forms, '6' picks index 5, and '=' has to leave that as
    // it is.
    for (const auto& step : steps) {
        game.Type(step.key);
        for (int i = 0; i < std::ssize(stand.cars); ++i) {
            EXPECT_EQ(stand.cars[i]->IsActive(), i == step.model && !step.police) << step.key;
            // Both lists are checked at every index, so a car left showing beside the chosen one
            // fails too. The police list has to be at least as long as the plain one.
            EXPECT_EQ(stand.carsPolice[i]->IsActive(), i == step.model && step.police) << step.key;
        }
    }
}

TEST(DeveloperAids, ADragKeepsItsGrip) {
    Workshop game("WorkshopShowroom");
    const Object& crate = game.The<DragTransform>().Owner();
    const auto pixel = [&] { return game.Shows(crate.Position()) * Vec2(1280, 720); };
    // The finger lands 8 and 6 pixels off the crate's middle. If the crate jumped to the finger it
    // would end 10 pixels from where it should, far beyond the 0.1 allowed.
    const Vec2 start = pixel(), grip(8, 6), pull(100, 50);
    game.Use<Input>().PressFinger(0, start + grip);
    game.Step();
    game.Use<Input>().MoveFinger(0, start + grip + pull);
    game.Step();
    game.Use<Input>().LiftFinger(0);
    game.Step();
    // Moves the finger to the corner after it was lifted, so a drag that had not ended would take
    // the crate along.
    game.Use<Input>().MoveFinger(0, Vec2(0));
    game.Step();
    EXPECT_LT(glm::distance(pixel(), start + pull), 0.1);
}

}  // namespace
}  // namespace vandrell
