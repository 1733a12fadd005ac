/*
 * Tests the actors of a level on the empty LittleRoad: a fleeing bike, roadside props, a pursuing
 * police car, arrows, guns and glass. A test builds its objects by hand, moves them or sends them
 * messages, runs the road for a set time, then reads positions and the log of sent messages. The
 * player starts at x = 20 and drives towards negative z at 60 units/s, so "ahead" means a smaller
 * z, and objects near x = 0 are passed without contact.
 */
#include "platform/render/text3d.h"
#include "world/arrows.h"
#include "world/little_road.h"
#include "world/props.h"
#include "world/pursuer.h"
#include "world/rewards.h"
#include "world/suspect_bike.h"

namespace vandrell {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Payout builder given to the parked car and the glass. The tests find what it built by the name
// Amount and read the sum from its Text3D.
void BuildAmount(Object& object) {
    object.name = "Amount";
    object.Add<Text3D>();
    object.Add<AudioSource>();
    object.Add<Points3DControl>();
}

// Marker, skins and clips are attached before the closing step, so the bike's first update finds
// them in place. The reference is good only while the bike exists; a test that lets it escape has
// to keep a Ref instead.
BadBoyDamage& AddSuspectBike(LittleRoad& road, double z) {
    Object& object = road.TheWorld().Create("Suspect", {0, 0, z});
    AddSolid(object, tag::BadGuy, 30);
    auto& bike = object.Add<BadBoyDamage>();
    FitMarker(object, bike.marker);
    bike.Bike = bike.Guy = AddBodywork(object);
    bike.mycolors = Skins(14);
    bike.MyAnimation = object.Add<Animator>();
    for (const char* name : {"Bike2Drive", "Bike2Left", "Bike2Right", "Bike2Crash"}) {
        bike.MyAnimation->clips.push_back(
            std::make_shared<AnimationClip>(AnimationClip{name, 1, {}}));
    }
    road.Step();
    return bike;
}

TEST(SuspectBike, DodgesObstaclesAndEscapesOnceWhenOvertaken) {
    LittleRoad road("Scene25");
    const Ref<BadBoyDamage> bike = AddSuspectBike(road, -40);
    EXPECT_NEAR(road.SpeedOf(bike->Owner()), -0.75 * kPlayerSpeed, 1e-6);
    const Lane first = bike->TheLane();
    AddSolid(road.TheWorld().Create("Drums", {LaneX(first), 0, -130}), tag::Obstacle, 30);
    road.Run(0.5);
    EXPECT_TRUE(bike->MyAnimation->IsPlaying("Bike2Drive"));
    ASSERT_TRUE(road.RunUntil([&] { return bike->TheLane() != first; }, 1));
    EXPECT_TRUE(bike->MyAnimation->IsPlaying(first == Lane::Left ? "Bike2Right" : "Bike2Left"));

    // The bike flees at 45 units/s, so the player gains 15 and closes the 40 units in about 2.7 s.
    // These 4 s reach past that moment, so a second report would show up too.
    road.Run(4);
    EXPECT_EQ(road.Count(msg::BadGuyGotAway), 1);
    EXPECT_FALSE(bike);
    EXPECT_THAT(road.Errors(), IsEmpty());
}

TEST(SuspectBike, ASmashPaysOnceAndIsNoEscape) {
    LittleRoad road("Scene22");
    BadBoyDamage& bike = AddSuspectBike(road, -5);
    Send(bike.Owner(), msg::Smashed);
    Send(bike.Owner(), msg::Smashed);
    road.Run(4);
    EXPECT_THAT(road.Arguments(msg::HitCar), ElementsAre(60));
    // Counts cannot be negative, so a sum of 0 rules out both messages.
    EXPECT_EQ(road.Count(msg::NextCar) + road.Count(msg::BadGuyGotAway), 0);
}

TEST(Roadside, AParkedCarPaysForItsFirstRamOnlyAndMoreForTheBestPoliceCar) {
    const auto paid = [](int model) {
        LittleRoad road("Scene01", {{"MyTruck", model}});
        Object& parked = road.TheWorld().Create("Parked", {20, 0, -10});
        AddSolid(parked, "", 30);
        auto& car = parked.Add<CarDamageAband>();
        car.Points3D = BuildAmount;
        // Built by hand at z = -8, the near face of a box 4 long centred on -10, so that the same
        // ram can be delivered twice without driving there.
        const Contact ram{road.Player(), {20, 0, -8}, -kAxisZ, {0, 0, -60}};
        road.Step();
        car.OnContact(ram);
        car.OnContact(ram);
        EXPECT_EQ(road.Named("Amount").Get<Text3D>()->text,
                  fmt::format("${}", road.Arguments(msg::AddCash).at(0)));
        return road.Arguments(msg::AddCash);
    };
    EXPECT_THAT(paid(9), ElementsAre(140));
    EXPECT_THAT(paid(10), ElementsAre(160));
    EXPECT_THAT(paid(20), ElementsAre(140));
}

TEST(Roadside, AnObstacleDrawsItsSideOnceEachTimeItIsPassed) {
    LittleRoad road;
    Object& drums = road.TheWorld().Create("Drums", {0, 0, -10});
    AddSolid(drums, tag::Obstacle, 30);
    drums.Add<ObstacleDamageWheel>();
    for (int lap = 0; lap < 2; ++lap) {
        drums.SetZ(road.Player().Position().z - 10);
        road.Run(0.6);
        // The player is now 36 - 10 = 26 units past, and the draw has to come within the next 12.
        // After the second reset x must stay 0 for a whole second, so one pass gives one draw.
        drums.SetX(0);
        road.Run(0.2);
        EXPECT_DOUBLE_EQ(std::abs(drums.Position().x), kRoadLane);
        drums.SetX(0);
        road.Run(1);
        EXPECT_EQ(drums.Position().x, 0);
    }
}

TEST(Pursuer, ShowsItsLevelsModelTailsThePlayerAndSwingsPastAfterACrash) {
    LittleRoad road("PatrolScene03");
    road.Player().SetX(-kRoadLane);
    Object& object = road.TheWorld().Create("Police", {0, 0, 30});
    AddSolid(object, tag::Cars, 30);
    auto& police = object.Add<PoliceBhindPlayer>();
    for (int i = 0; i < 3; ++i) {
        police.PoliceCars.emplace_back(object.AddChild("Model").Add<WheelsRotate>().Owner());
        police.PoliceCars.back()->SetActive(i == 0);
    }
    road.Run(1);
    EXPECT_TRUE(police.PoliceCars[2]->IsActive() && !police.PoliceCars[0]->IsActive());

    // Stopping the player gives the pursuer a fixed point to settle at: 12 units behind is 12
    // further along positive z.
    road.Player().Get<Body>()->velocity = Vec3(0);
    Send(object, msg::DistanceTimer, 12);
    road.Run(2);
    EXPECT_LT(glm::distance(object.Position(), road.Player().Position() + kAxisZ * 12.0), 0.1);

    // With 3 it no longer stays behind but ends about 5.5 units ahead, in the lane opposite the
    // player's and turned by 45 degrees.
    Send(object, msg::DistanceTimer, 3);
    road.Run(3);
    EXPECT_NEAR(object.Position().x, kRoadLane, 0.2);
    EXPECT_NEAR(road.Player().Position().z - object.Position().z, 5.5, 1);
    EXPECT_NEAR(EulerAngles(object.Rotation()).y, 45, 0.01);
    EXPECT_FALSE(police.PoliceCars[2]->Get<WheelsRotate>()->IsEnabled());
}

TEST(Arrows, SinkIntoReachBobThereAndGo) {
    LittleRoad road;
    const Ref<Object> arrow =
        road.TheWorld().Create("Arrow", {0, 2.5, 0}).Add<ArrowBounce>().Owner();
    road.Run(5);
    // Both start outside the possible range, so the first step replaces them. Once down from 2.5,
    // the arrow swings 0.2 to either side of 1.4.
    double low = 9, high = 0;
    for (int i = 0; i < 300; ++i) {
        road.Step();
        low = std::min(low, arrow->Position().y);
        high = std::max(high, arrow->Position().y);
    }
    EXPECT_NEAR(low, 1.2, 0.01);
    EXPECT_NEAR(high, 1.6, 0.01);
    road.Run(10.1);
    EXPECT_FALSE(arrow);
}

TEST(Guns, FireAtTheirIntervalUntilStoppedAndBulletsGoBeforeRockets) {
    LittleRoad road;
    Object& mount = road.TheWorld().Create("Gun");
    mount.Add<AudioSource>();
    auto& gun = mount.Add<GunControl>();
    int bullets = 0, rockets = 0;
    gun.Bullet = [&](Object&) { ++bullets; };
    gun.Rocket = [&](Object&) { ++rockets; };
    road.Step();

    Send(mount, msg::StartShootingEvery, 0.5);
    Send(mount, msg::StartShootingRocket, 0.5);
    // The first shot goes at once, so 0, 0.5, 1.0 and 1.5 make four within 1.9 s.
    road.Run(1.9);
    Send(mount, msg::StopShooting);
    road.Run(2);
    EXPECT_EQ(bullets, 4);
    EXPECT_EQ(rockets, 0);
    Send(mount, msg::StartShootingRocket, 0.9);
    road.Run(1);
    EXPECT_EQ(rockets, 2);
}

TEST(Glass, PaysTheVehicleThatBreaksItOnce) {
    LittleRoad road;
    Object& pane = road.TheWorld().Create("Pane");
    pane.Add<AudioSource>();
    pane.Add<GlassBreakControl>().points3d = BuildAmount;
    const Ref<Object> breaker = road.Tagged(tag::Player);
    Send(pane, msg::BreakGlass, breaker);
    Send(pane, msg::BreakGlass, breaker);
    EXPECT_THAT(road.Arguments(msg::AddCash), ElementsAre(75));
    EXPECT_EQ(road.Named("Amount").Get<Text3D>()->text, "$75");
    road.Run(3.1);
    EXPECT_FALSE(road.TheWorld().FindNamed("Pane") || road.TheWorld().FindNamed("Amount"));
}

TEST(Props, AMotionConstraintWorksAlongTheObjectsOwnAxes) {
    LittleRoad road;
    Object& crate = road.TheWorld().Create("Crate");
    crate.SetRotation(Euler(0, 90, 0));
    Body& body = AddSolid(crate, "", 1);
    body.velocity = {3, 4, 5};
    // A false flag leaves its axis free. After the quarter turn the crate's own z lies along world
    // x, so the 3 survives while the 4 and the 5 are removed.
    crate.Add<ConstrainMotion>().zMotion = false;
    road.Step();
    EXPECT_LT(glm::distance(body.velocity, Vec3(3, 0, 0)), 1e-6);
}

}  // namespace
}  // namespace vandrell
