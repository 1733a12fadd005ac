/*
 * Follows the traffic classes on an otherwise empty road, from placement and lane changes to
 * fleeing, crashes and gunfire. LittleRoad::Add attaches a class with its box, bodywork and skins
 * and runs one step, so a vehicle already has its lane when a test receives it. Messages then
 * steer it: Choosen makes it the suspect and Smashed wrecks it, and what it sends in return is
 * read from the road's log. Ordinary traffic comes towards positive z, while the player and a
 * suspect head for negative z. Distances such as 500 or 900 keep the player away from a vehicle
 * that is tested alone.
 */
#include "world/little_road.h"

namespace vandrell {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The rate divides the player's speed: 5 gives 60 / 5 = 12 units/s towards the player, and 1 gives
// the full 60. Scene10 and PatrolScene10 run the same class at rates 2 and 5, so the scene's
// prefix matters as well as its number.
TEST(Traffic, EachKindMeetsThePlayerAtItsLevelsRateAndReportsOncePassed) {
    const struct {
        TrafficClass kind;
        const char* scene;
        double rate, lane, passedAt;
        Message<Ref<Object>> report;
    } cases[] = {
        {As<Cardamage2>, "Scene03", 5, 2.1, 15, msg::GotAway},
        {As<Cardamage2>, "Scene10", 2, 2.1, 15, msg::GotAway},
        {As<Cardamage2>, "PatrolScene10", 5, 2.1, 15, msg::GotAway},
        {As<TruckDamage2>, "Scene07", 3, 2.5, 15, msg::GotAwayBus},
        {As<BusDamage2>, "Scene33", 5, 2.1, 15, msg::GotAwayBus},
        {As<Cardamage3>, "Scene16", 1.5, 2.1, 10, msg::GotAway},
        {As<TruckDamage3>, "Scene21", 1, 3.5, 10, msg::GotAwayBus},
        {As<BusDamage3>, "Scene13", 2, 3.5, 10, msg::GotAwayBus},
        {As<CardamageBoat>, "Scene40", 4, 3.5, 15, msg::GotAway},
        {As<TruckDamageBoat>, "Scene45", 3, 3.5, 15, msg::GotAwayBus},
        {As<BusDamageBarge>, "Scene37", 5, 3.5, 15, msg::GotAwayBus},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.scene);
        LittleRoad road(each.scene);
        const auto vehicle = road.Add(each.kind, 40);
        EXPECT_NEAR(road.SpeedOf(*vehicle.object), kPlayerSpeed / each.rate, 1e-6);
        EXPECT_NEAR(std::abs(vehicle.object->Position().x), each.lane, 1e-9);

        // Lead is how far the vehicle is behind the player before a step, and leadBefore is the
        // same one step earlier. When the report ends the loop, the limit must lie between the
        // two, which ties the report to the first step begun beyond it. The bound of 50 ends the
        // loop if no report comes.
        double lead = 0, leadBefore = 0;
        while (road.Count(each.report) == 0 && lead < 50) {
            leadBefore =
                std::exchange(lead, vehicle.object->Position().z - road.Player().Position().z);
            road.Step();
        }
        EXPECT_GT(lead, each.passedAt);
        EXPECT_LE(leadBefore, each.passedAt);
        EXPECT_THAT(road.Errors(), IsEmpty());
    }
}

TEST(Traffic, GivesWayOnceForEachPlacementButNeverAsTheSuspect) {
    LittleRoad road;
    const auto car = road.Add(As<Cardamage2>, 500);
    const Lane first = car.traffic.TheLane();
    Send(car.object, msg::GiveWay);
    // Has to be ignored, or the car would return to its first lane.
    Send(car.object, msg::GiveWay);
    road.Run(1);
    EXPECT_NEAR(car.object->Position().x, LaneX(Other(first)), 0.01);

    // A new placement allows one more change. The lane value switches while the message is
    // handled, so no run is needed before reading it; only the position takes time to follow.
    Send(car.object, msg::SetMyNewPos, -900);
    const Lane second = car.traffic.TheLane();
    Send(car.object, msg::GiveWay);
    EXPECT_EQ(car.traffic.TheLane(), Other(second));

    Send(car.object, msg::SetMyNewPos, -900);
    Send(car.object, msg::Choosen);
    const Lane third = car.traffic.TheLane();
    Send(car.object, msg::GiveWay);
    EXPECT_EQ(car.traffic.TheLane(), third);
}

TEST(Suspect, ShowsItsMarkerAndFleesAtItsKindsPace) {
    // The share is taken of the player's speed and points away from the player: 0.4 gives -24
    // units/s, and 1 gives -60, at which the player gains nothing.
    const struct {
        TrafficClass kind;
        const char* scene;
        double share;
    } cases[] = {{As<Cardamage2>, "Scene01", 0.4},
                 {As<Cardamage2>, "Scene12", 1},
                 {As<Cardamage3>, "Scene19", 0.5},
                 {As<CardamageBoat>, "Scene37", 0.8}};
    for (const auto& each : cases) {
        LittleRoad road(each.scene);
        const auto car = road.Add(each.kind, 300);
        EXPECT_FALSE(car.traffic.marker.arrow->IsEnabled());
        Send(car.object, msg::Choosen);
        EXPECT_TRUE(car.traffic.marker.arrow->IsEnabled() &&
                    car.traffic.marker.FlashRed->IsActive());
        EXPECT_EQ(road.Named("Camera2").Parent(), car.object.Get());
        EXPECT_NEAR(road.SpeedOf(*car.object), -each.share * kPlayerSpeed, 1e-6) << each.scene;
    }
}

// Calls 21 apart each get a fresh answer. With {2, false} two dashes give 5 and 4, then the pace
// stays at 2; with {1, true} it weakens to 3 and then begins again at 5.
TEST(Suspect, DashesGetWeakerAndRunOutExceptInCrimeFighting) {
    const auto paces = [](SpeedUps speedUps) {
        std::vector<double> seen;
        for (int dash = 0; dash < 4; ++dash) seen.push_back(speedUps.Pace(21.0 * dash, 30, 5));
        return seen;
    };
    EXPECT_THAT(paces({2, false}), ElementsAre(5, 4, 2, 2));
    EXPECT_THAT(paces({1, true}), ElementsAre(5, 4, 3, 5));

    // The middle argument must be below 50 for a dash to start: 50 gives 2 and 49 gives 5. After
    // Moved(101) the pace is back at 2.
    SpeedUps speedUps(3, false);
    EXPECT_EQ(speedUps.Pace(0, 50, 5), 2);
    EXPECT_EQ(speedUps.Pace(1, 49, 5), 5);
    speedUps.Moved(101);
    EXPECT_EQ(speedUps.Pace(2, 101, 5), 2);
}

TEST(Suspect, SwervesRoundATruckInItsLane) {
    LittleRoad road;
    const auto suspect = road.Add(As<Cardamage2>, 300);
    const auto truck = road.Add(As<TruckDamage2>, 400);
    LittleRoad::PutInLane(suspect, truck.traffic.TheLane());
    Send(suspect.object, msg::Choosen);
    // The suspect covers 0.4 * 60 * 4 = 96 of the 100 units between them and the truck comes to
    // meet it, so they pass within this time. An unsmashed truck then shows that the suspect went
    // round it.
    road.Run(4);
    EXPECT_LT(suspect.object->Position().z, truck.object->Position().z);
    EXPECT_FALSE(truck.traffic.damage.IsSmashed());
}

TEST(Crash, ARammedCarIsDentedLosesItsWheelsAndSlidesOffUnreported) {
    LittleRoad road;
    const auto car = road.Add(As<Cardamage2>, 30);
    const MeshRef whole = car.traffic.vehicle[0]->GetMesh();
    const Ref<Object> wheel = car.object->AddChild("Wheel", {1, 0.5, 1});
    car.traffic.damage.MyWheels = {wheel};
    car.traffic.damage.dent.demolutionRange = 1.5;
    // The lane is drawn, so the player takes its x from the car to be sure of hitting it.
    road.Player().SetX(car.object->Position().x);

    ASSERT_TRUE(road.RunUntil([&] { return car.traffic.damage.IsSmashed(); }, 2));
    // A dent puts a new mesh on the renderer, so comparing pointers is enough.
    EXPECT_NE(car.traffic.vehicle[0]->GetMesh(), whole);
    EXPECT_EQ(wheel->Parent(), nullptr);
    road.Run(2);
    // The player weighs 3000 against the car's 30 and must keep more than 57 of its 60 units/s.
    EXPECT_GT(-road.Player().Get<Body>()->velocity.z, 0.95 * kPlayerSpeed);
    EXPECT_GT(LaneX(car.traffic.TheLane(), car.object->Position().x), 6.9);
    EXPECT_EQ(road.Count(msg::GotAway), 0);
    road.Run(3.1);
    EXPECT_FALSE(car.object || wheel);
    EXPECT_THAT(road.Errors(), IsEmpty());
}

TEST(Crash, ASmashPaysOnceByThePlayersSpeedAndShowsTheSmashedTwinOfItsSkin) {
    LittleRoad road;
    const auto car = road.Add(As<Cardamage2>, 900);
    const auto& skins = car.traffic.mycolors;
    // A reference, so it shows the texture worn after the smash, while the twin is copied
    // beforehand. The twin sits 13 places further on in the 26 skins, which requires an undamaged
    // car to wear one of the first 13.
    const TextureRef& worn = car.traffic.vehicle[0]->material.texture;
    const TextureRef twin = *(std::ranges::find(skins, worn) + 13);
    Send(car.object, msg::Smashed);
    Send(car.object, msg::Smashed);

    std::vector<std::string> names;
    for (const auto& sent : road.Messages()) names.push_back(sent.name);
    // The closing Smashed is the second message sent by the test; nothing follows it, so it had no
    // effect.
    EXPECT_THAT(names, ElementsAre("Smashed", "CarDamaged", "HitCar", "NextCar", "Smashed"));
    EXPECT_THAT(road.Arguments(msg::HitCar), ElementsAre(60));
    EXPECT_EQ(worn, twin);
    EXPECT_EQ(car.object->tag, tag::Smashed);
    road.Run(3.1);
    EXPECT_FALSE(car.object);
}

TEST(Crash, AnInvisiblePlayerPassesThroughTrafficButStillKnocksTheSuspect) {
    for (const bool chosen : {false, true}) {
        LittleRoad road;
        const auto car = road.Add(As<Cardamage2>, 60);
        Send(car.object, msg::ActInvisible);
        if (chosen) Send(car.object, msg::Choosen);
        // The boxes are 4 long, so centres 3 apart overlap by 1 and contact is certain unless it
        // is ignored.
        road.Player().SetPosition(car.object->Position() + Vec3(0, 0, 3));
        road.Step(3);
        EXPECT_EQ(car.traffic.damage.IsSmashed(), chosen);
    }
}

TEST(Crash, WhatACarRunsIntoAsksForItsReplacement) {
    const struct {
        TrafficClass kind;
        const char* request;
        std::string_view tag;
    } cases[] = {{As<Cardamage2>, "Destroyed", tag::Smashed},
                 {As<Cardamage3>, "MakeNew", tag::Smashed},
                 {As<TruckDamage2>, "MakeNewTruck", tag::Smashed},
                 {As<BusDamage3>, "MakeNewBus", tag::Smashed},
                 {As<BusDamageBarge>, "MakeNewBus", tag::Buses}};
    for (const auto& each : cases) {
        LittleRoad road;
        const auto victim = road.Add(each.kind, 500);
        // At 3.9 the two boxes overlap by 0.1, enough for a contact without the player, which is
        // why no HitCar may follow. The first message logged has to be the request itself.
        Object& car = road.TheWorld().Create("Car", victim.object->Position() + Vec3(0, 0, 3.9));
        AddSolid(car, tag::Cars, 30);
        road.Step(2);
        ASSERT_FALSE(road.Messages().empty()) << each.request;
        EXPECT_EQ(road.Messages().front().name, each.request);
        EXPECT_EQ(victim.object->tag, each.tag);
        EXPECT_EQ(road.Count(msg::HitCar), 0);
    }
}

TEST(UnderFire, EachKindTakesItsNumberOfShots) {
    const struct {
        TrafficClass kind;
        const char* scene;
        bool chosen;
        std::string_view shot;
        int shots;
        std::string_view outcome;
    } cases[] = {
        {As<Cardamage2>, "CrimeFightingScene01", true, tag::Bullet, 4, "EndChaseCrimeFighting"},
        {As<Cardamage2>, "CrimeFightingScene01", false, tag::Rocket, 1, "EndCrimeFighting"},
        {As<TruckDamage2>, "CrimeFightingScene09", false, tag::Bullet, 5, "EndCrimeFighting"},
        {As<BusDamage2>, "Scene01", false, tag::Rocket, 2, "MakeExplosion"},
        {As<Cardamage3>, "Scene13", true, tag::Bullet, 2, "MakeNew"},
        {As<Cardamage3>, "Scene19", true, tag::Bullet, 4, "MakeNew"},
        {As<Cardamage3>, "Scene19", true, tag::Rocket, 1, "MakeNew"},
        {As<Cardamage3>, "Scene16", false, tag::Rocket, 4, ""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(fmt::format("{} {}", each.scene, each.shot));
        LittleRoad road(each.scene);
        const auto target = road.Add(each.kind, 900);
        if (each.chosen) Send(target.object, msg::Choosen);
        int shots = 0;
        // The cap of 9 ends the loop for a target that never breaks, and the count then fails the
        // comparison below.
        for (; !target.traffic.damage.IsSmashed() && shots < 9; ++shots) {
            road.Shoot(*target.object, each.shot);
        }
        EXPECT_EQ(shots, each.shots);
        // An empty outcome means that nothing at all was sent, as for the car in Scene16 that
        // takes four rockets.
        EXPECT_EQ(road.Messages().empty() ? "" : road.Messages().back().name, each.outcome);
        if (each.outcome == "MakeNew") {
            EXPECT_THAT(road.Arguments(msg::HitCar), ElementsAre(10));
        }
    }
}

TEST(Dent, FallsOffWithDistanceAndLeavesSharedMeshesWhole) {
    LittleRoad road;
    Object& object = road.TheWorld().Create("Car", {0, 0, -100});
    MeshRenderer& bodywork = AddBodywork(object);
    const MeshRef shared = bodywork.GetMesh();
    Deformer dent;
    dent.Prepare(object);

    // The car's back is at z = -100 + 2 = -98, so this point lies 0.25 behind it. Without force
    // the renderer must keep the shared mesh; the copy is made only for a real dent.
    dent.OnMeshForce({0, 1, -97.75}, 0);
    EXPECT_EQ(bodywork.GetMesh(), shared);
    dent.OnMeshForce({0, 1, -97.75}, 40);
    // Vertices come in columns of three heights: 31 = 3 * 10 + 1 is x = 0, y = 1, and 46 = 3 * 15
    // + 1 is x = 0.5, y = 1. The first is pushed in by 0.75, the second not at all.
    constexpr int kMiddle = 31, kHalfAUnitAside = 46;
    EXPECT_NEAR(bodywork.GetMesh()->vertices[kMiddle].position.z, 2 - 0.75, 1e-6);
    EXPECT_EQ(bodywork.GetMesh()->vertices[kHalfAUnitAside].position, Vec3f(0.5, 1, 2));
    EXPECT_EQ(shared->vertices[kMiddle].position.z, 2);
}

}  // namespace
}  // namespace vandrell
