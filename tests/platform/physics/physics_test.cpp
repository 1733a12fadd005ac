/*
 * Runs small scenes of boxes, cars and wheels in a stepped test world and checks the resulting
 * motion, contacts, triggers and queries. The fixture lays the ground and builds each box with a
 * Witness, which records the callbacks its object receives. Tests set up bodies, advance the game,
 * then read the Witness and the body.
 */
#include "platform/physics/physics.h"

#include <gtest/gtest.h>

#include "platform/physics/wheel_collider.h"
#include "support/test_game.h"

namespace vandrell {
namespace {

struct Witness final : Behaviour {
    std::vector<Contact> contacts;
    int ends = 0;
    int triggers = 0;

    void OnContact(const Contact& contact) override { contacts.push_back(contact); }
    void OnContactEnd(Object&) override { ++ends; }
    void OnTrigger(Object&) override { ++triggers; }
};

// Holds references into the world, so it may be used only while its object lives.
struct Box {
    Object& object;
    Collider& collider;
    Body& body;
    Witness& seen;
};

class PhysicsTest : public testing::Test {
protected:
    Box AddBox(const Vec3& position, double mass = 30) {
        Object& object = game.TheWorld().Create("box", position);
        Box box{object, object.Add<Collider>(), object.Add<Body>(), object.Add<Witness>()};
        // With the centre 1.1 up, a box spans 0.3 to 1.9 above its position and 2.5 either way
        // along z.
        box.collider.size = {2, 1.6, 5};
        box.collider.center = {0, 1.1, 0};
        box.body.mass = mass;
        box.body.useGravity = false;
        return box;
    }
    Box AddCar(const Vec3& position) {
        Box car = AddBox(position, 3000);
        car.body.useGravity = true;
        car.body.centerOfMass = Vec3(0, 0.65, 0);
        for (const Vec3 at : {Vec3(1, 0.5, 2), Vec3(-1, 0.5, 2), Vec3(1, 0.5, -2), {-1, 0.5, -2}}) {
            auto& wheel = car.object.AddChild("wheel", at).Add<WheelCollider>();
            wheel.spring = 2000;
            wheel.damper = 1000;
        }
        return car;
    }

    TestGame game{[](World& world) {
        // Centred at -5 and 10 high, so its top lies at y = 0.
        world.Create("ground", {0, -5, 0}).Add<Collider>().size = {100, 10, 100000};
    }};
};

TEST_F(PhysicsTest, AnOverloadedCarRestsOnItsStopsAndRollsFreely) {
    const Box car = AddCar({0, 0.4, -40000});
    car.body.velocity.z = -60;
    game.Run(5);
    EXPECT_NEAR(car.object.Position().y, 0, 0.005);
    EXPECT_NEAR(car.body.velocity.z, -60, 0.01);
    EXPECT_NEAR(car.object.Up().y, 1, 1e-4);
    EXPECT_TRUE(game.The<WheelCollider>().IsGrounded());
}

TEST_F(PhysicsTest, ARamIsReportedOnceToEachSideAndBarelySlowsTheHeavyCar) {
    const Box car = AddCar({0, 0, 0});
    // The gap between the facing sides is 20.3 - 5 = 15.3, which the car covers in about 0.26 s,
    // well within the limit of 1.
    const Box light = AddBox({0, 0, -20.3});
    car.body.velocity.z = -60;
    ASSERT_TRUE(game.RunUntil([&] { return !light.seen.contacts.empty(); }, 1));

    const Contact hit = light.seen.contacts[0];
    EXPECT_EQ(hit.other, Ref(car.object));
    // The normal points from the other object towards the one being told, so the car sees the
    // opposite sign below.
    EXPECT_NEAR(hit.normal.z, -1, 1e-3);
    EXPECT_NEAR(hit.relativeVelocity.z, -60, 0.1);
    EXPECT_NEAR(light.object.WorldPose().ToLocal(hit.point).z, 2.5, 0.05);
    // Momentum shared without bounce: 60 * 3000 / 3030 is about 59.4.
    EXPECT_NEAR(car.body.velocity.z, -59.4, 0.2);

    // Becoming a trigger ends the solid contact, which the car must hear of once.
    light.collider.isTrigger = true;
    game.Step(3);
    ASSERT_EQ(car.seen.contacts.size(), 1u);
    EXPECT_NEAR(car.seen.contacts[0].normal.z, 1, 1e-3);
    EXPECT_EQ(car.seen.ends, 1);
}

TEST_F(PhysicsTest, BodiesPlacedInsideEachOtherTouchButDoNotDrift) {
    const Box a = AddBox({0, 0, 0}), b = AddBox({0, 0, -10});
    game.Run(10);
    // The boxes are 5 deep, so this overlaps them by 0.02, which must not turn into speed.
    b.object.SetZ(-4.98);
    game.Run(1);
    EXPECT_EQ(a.seen.contacts.size(), 1u);
    EXPECT_LT(glm::length(a.body.velocity), 1e-9);
}

TEST_F(PhysicsTest, TriggersNoticeTriggersButNotWhatTheyAreToldToIgnore) {
    const Box ghost = AddBox({0, 0, 0}), coin = AddBox({0, 0, -10});
    const Box masked = AddBox({0, 0, -20}), ignored = AddBox({0, 0, -30});
    // The ghost passes all three boxes within the second, but only the coin may count.
    ghost.collider.isTrigger = coin.collider.isTrigger = coin.body.kinematic = true;
    masked.collider.touches = {};
    ignored.collider.Ignore(ghost.collider);
    ghost.body.velocity.z = -60;
    game.Run(1);
    EXPECT_EQ(ghost.seen.triggers, 1);
    EXPECT_EQ(coin.seen.triggers, 1);
    EXPECT_DOUBLE_EQ(ghost.body.velocity.z, -60);
}

TEST_F(PhysicsTest, ASweptShotNeverMissesAndHitsOnce) {
    const Box target = AddBox({0, 0, -50});
    for (int i = 1; i <= 40; ++i) {
        // Starts 1.2 apart vary where in a step each shot arrives. From the 38th on, the shot's
        // front is already past the target's near face at -47.5.
        const Box shot = AddBox({0, 1, -1.2 * i}, 1);
        shot.body.swept = true;
        shot.body.velocity.z = -400;
        // Gone before the 0.4 run ends, so no earlier shot can add to the next count.
        shot.object.DestroyAfter(0.3);
        game.Run(0.4);
        ASSERT_EQ(std::ssize(target.seen.contacts), i);
    }
    EXPECT_NEAR(target.seen.contacts[0].point.z, -47.5, 1e-6);
    EXPECT_EQ(target.body.velocity, Vec3(0));
}

TEST_F(PhysicsTest, QueriesSeeWhereThingsAreNowAndRaysSkipWhatTheyStartIn) {
    const Box own = AddBox({0, 0, 0}), pickup = AddBox({0, 0, -10}), ahead = AddBox({9, 0, 0});
    pickup.object.layer = Layer{4};
    ahead.collider.isTrigger = true;
    game.Step();
    // Moved with no step afterwards, so the queries must not rely on positions from the last step.
    ahead.object.SetPosition({0, 0, -30});

    const auto& physics = game.Use<Physics>();
    const LayerMask mask = LayerMask::AllBut(Layer{4});
    // The ray starts inside `own`, the mask drops `pickup`, and `ahead` is hit although it is a
    // trigger, its near face at -30 + 2.5 = -27.5.
    const RayHit hit = physics.CastRay({0, 1, 0}, -kAxisZ, 100, mask).value();
    EXPECT_EQ(hit.object, Ref(ahead.object));
    EXPECT_NEAR(hit.distance, 27.5, 1e-9);
    EXPECT_EQ(hit.normal, kAxisZ);
    EXPECT_FALSE(physics.CastLine({0, 1, 0}, {0, 1, -27}, mask));
    // The sphere reaches down to 1.5, below the top of `own` at 1.9 but clear of the ground.
    EXPECT_EQ(physics.OverlapSphere({0, 3, 0}, 1.5, kAllLayers), std::vector{Ref(own.collider)});
}

}  // namespace
}  // namespace vandrell
