/*
 * Builds the vehicle models and checks what the game relies on: sound meshes, box sizes, dents,
 * skins and moving parts. ForEach walks the table of kinds, builds each model on a new object in
 * the fixture's world and hands kind, object and result to a check. The later tests call single
 * builders, and step the world where an animation has to be watched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "art/vehicles/boats.h"
#include "art/vehicles/cars.h"
#include "art/vehicles/heavy.h"
#include "art/vehicles/helicopters.h"
#include "art/vehicles/motorbikes.h"
#include "support/test_game.h"

namespace vandrell::art {
namespace {

struct Kind {
    const char* name;
    // The result is converted to VehicleModel, so a builder whose result also serves as a
    // CarModel, such as BuildCivilianCar, fits the same table.
    std::function<VehicleModel(Object&, int)> build;
    // ForEach builds the numbers from 0 to models - 1.
    int models;
    int triangleBudget;
    // Kinds with false here are passed over by the test of dents.
    bool dents;
};

const Kind kKinds[] = {
    {"police car", BuildPoliceCar, 1, 3500, true},
    {"civilian car", BuildCivilianCar, kCivilianCars, 3800, true},
    {"pursuer", BuildPursuer, kPursuers, 3800, true},
    {"traffic", [](Object& car, int i) { return BuildTrafficCar(car, i); }, kTrafficShapes, 1300,
     true},
    {"patrol", BuildPoliceTrafficCar, kPoliceTrafficKinds, 1500, true},
    {"truck", BuildTruck, kTrucks, 1200, true},
    {"bus", BuildBus, kBuses, 1200, true},
    {"police boat", BuildPoliceBoat, 1, 3500, false},
    {"traffic boat", BuildTrafficBoat, kTrafficBoats, 1200, false},
    {"work boat", BuildWorkBoat, kWorkBoats, 1200, false},
    {"barge", BuildBarge, kBarges, 1200, false},
    {"motorbike", BuildPoliceBike, 1, 3500, false},
    {"helicopter", BuildHelicopter, kHelicopters, 3500, false},
};

class Models : public testing::Test {
protected:
    Object& Fresh() { return game_.TheWorld().Create("Vehicle"); }

    // An ASSERT that fails inside check leaves only that call, so the remaining models are still
    // tried; the trace tells which one failed.
    void ForEach(const std::function<void(const Kind&, Object&, const VehicleModel&)>& check) {
        for (const Kind& kind : kKinds) {
            for (int i = 0; i < kind.models; ++i) {
                SCOPED_TRACE(testing::Message() << kind.name << " " << i);
                Object& vehicle = Fresh();
                check(kind, vehicle, kind.build(vehicle, i));
            }
        }
    }

    TestGame game_{[](World&) {}};
};

TEST_F(Models, AreSoundMeshesWithinTheirBudgets) {
    ForEach([](const Kind& kind, Object& vehicle, const VehicleModel&) {
        int triangles = 0, broken = 0;
        for (const auto& part : vehicle.GetInTree<MeshRenderer>()) {
            // Only active parts count towards the budget, but the vertices of inactive ones are
            // checked as well.
            if (part->Owner().IsActive()) triangles += std::ssize(part->GetMesh()->indices) / 3;
            for (const Vertex& v : part->GetMesh()->vertices) {
                // Put as a negated "all is well" so that a NaN, which fails both comparisons,
                // counts as broken. Asking for a length of 10 or more would let it through.
                broken +=
                    !(std::abs(glm::length(v.normal) - 1) < 0.01f && glm::length(v.position) < 10);
            }
        }
        EXPECT_LE(triangles, kind.triangleBudget);
        EXPECT_EQ(broken, 0);
    });
}

TEST_F(Models, FitALaneAndStandInTheWayOfTheGamesRays) {
    ForEach([](const Kind&, Object&, const VehicleModel& model) {
        EXPECT_LT(model.box.size.x, 3.4);
        // With the next check this makes the box cover the heights from 0.5 to 1.2, so a level ray
        // in that band passes neither under nor over it.
        EXPECT_LT(model.box.center.y - model.box.size.y / 2, 0.5);
        EXPECT_GT(model.box.Top(), 1.2);
    });
}

TEST_F(Models, HaveBodyworkWithinReachOfADentAtEitherEnd) {
    ForEach([](const Kind& kind, Object&, const VehicleModel& model) {
        if (!kind.dents) return;
        // The blow lands in the middle of the box's end faces: a box 4 long is struck 2 from its
        // centre, once on each side.
        for (double end : {-0.5, 0.5}) {
            const Vec3f blow(model.box.center + Vec3(0, 0, model.box.size.z * end));
            // A dent moves vertices, so a large flat panel without any near the blow would stay
            // whole. Eight must lie within 80% of the range, not just at its edge.
            EXPECT_GE(std::ranges::count_if(model.body->GetMesh()->vertices,
                                            [&](const Vertex& v) {
                                                return glm::distance(v.position, blow) <
                                                       kDentRange * 0.8;
                                            }),
                      8);
        }
    });
}

TEST_F(Models, AModelNumberOutOfRangeGivesTheFirst) {
    for (const Kind& kind : kKinds) {
        const VehicleModel first = kind.build(Fresh(), 0);
        // One number below the range and one above it; both must give the body mesh and texture of
        // model 0.
        for (int model : {-1, 99}) {
            const VehicleModel built = kind.build(Fresh(), model);
            EXPECT_EQ(built.body->GetMesh(), first.body->GetMesh()) << kind.name;
            EXPECT_EQ(built.body->material.texture, first.body->material.texture) << kind.name;
        }
    }
}

TEST_F(Models, CivilianCarsDifferAndStandOnWheelsOfTheSizeTheyAreSprungFor) {
    std::set<MeshRef> bodies;
    for (int i = 0; i < kCivilianCars; ++i) {
        const CarModel car = BuildCivilianCar(Fresh(), i);
        bodies.insert(car.body->GetMesh());
        // Models 2, 4 and 9 stand on larger wheels. The hub must be one radius above the road and
        // the mesh must reach down by as much, so the tyre touches y = 0: for model 9, 0.85 -
        // 0.85.
        const double radius = i == 9 ? 0.85 : i == 2 || i == 4 ? 0.68 : 0.56;
        for (const auto& wheel : car.wheelRenderers) {
            EXPECT_NEAR(wheel->Owner().Position().y, radius, 1e-6) << i;
            EXPECT_NEAR(wheel->GetMesh()->boundsMin.y, -radius, 0.03) << i;
        }
    }
    // The set keeps equal entries once, so two cars sharing a body would leave it short.
    EXPECT_EQ(bodies.size(), kCivilianCars);
}

TEST_F(Models, APursuersLightsFlashInTurn) {
    const CarModel car = BuildPursuer(Fresh(), 0);
    int redFrames = 0;
    for (int frame = 0; frame < 120; ++frame) {
        game_.Step();
        // The light that is on stands above y = 1 and the other does not, so exactly one may be up
        // in any frame.
        const bool red = car.redLight->Position().y > 1, blue = car.blueLight->Position().y > 1;
        ASSERT_NE(red, blue);
        redFrames += red;
    }
    // A light that never changed would give 0 or 120. Even turns give about 60, and 48 to 72 is
    // accepted because the frames need not hold whole cycles.
    EXPECT_NEAR(redFrames, 60, 12);
}

TEST_F(Models, RotorsTurnEvenlyAcrossTheEndOfTheirLoop) {
    Object& heli = Fresh();
    Animator& animator = *BuildHelicopter(heli, 0).animator;
    animator.wrap = Wrap::Loop;
    animator.SetSpeed("HeliProp", 5);
    animator.Play("HeliProp");
    const Object& rotor = *heli.FindChild("Rotor");
    for (int frame = 0; frame < 60; ++frame) {
        const Vec3 before = rotor.Forward();
        game_.Step();
        // A pause or jump where the clip wraps would show as one odd step. At 17.6 degrees a
        // frame, 60 frames cover 1056 degrees, nearly three turns.
        ASSERT_NEAR(AngleBetween(before, rotor.Forward()), 17.6, 0.5);
    }
}

TEST(Skins, EveryIndexThatTheGameUsesHasOne) {
    const std::pair<std::vector<TextureRef>, int> sets[] = {
        {PoliceSkins(), 12},     {TrafficSkins(), 26}, {PoliceTrafficSkins(), 26},
        {PoliceBoatSkins(), 5},  {VesselSkins(), 2},   {PoliceBikeSkins(), 6},
        {SuspectBikeSkins(), 14}};
    for (const auto& [skins, count] : sets) {
        EXPECT_EQ(std::ssize(skins), count);
        EXPECT_EQ(std::ranges::count(skins, nullptr), 0);
    }
}

}  // namespace
}  // namespace vandrell::art
