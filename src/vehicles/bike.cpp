/*
 * Drives the bike through a run, with much of the work left to run_. OnStart prepares it and
 * starts Mount, which holds the bike in place through the mounting and engine sounds and then sets
 * startNow_. Until then OnFrame does not speed it up and Steer refuses lane changes. From there
 * OnFrame keeps the rider's looping clip going, around the lean clips that Steer starts.
 */
#include "vehicles/bike.h"

#include "core/keys.h"
#include "core/messages.h"
#include "core/progress.h"
#include "core/tags.h"
#include "platform/physics/body.h"
#include "platform/prefs/prefs.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

// Model 3 rides at 50 + 3 * 10 = 80 units/s.
constexpr double kBaseSpeed = 50, kSpeedPerModel = 10;  // units/s
constexpr int kEngineClip = 9;
constexpr double kLeanClipSpeed = 4;

}  // namespace

const Operations& Bike::Answers() const {
    static const Operations table =
        Run::Answers(&Bike::run_, kBikeRules,
                     {
                         On(msg::GoLeft, [](Bike& bike) { bike.Steer(Lane::Left); }),
                         On(msg::GoRight, [](Bike& bike) { bike.Steer(Lane::Right); }),
                         On(msg::NextCar, &Bike::NextCar),
                         On(msg::BadGuyGotAway, &Bike::GotAway),
                         On("ClickedTrick01", [](Bike& bike) { bike.PressTrick(0); }),
                         On("ClickedTrick02", [](Bike& bike) { bike.PressTrick(1); }),
                         On("ClickedTrick03", [](Bike& bike) { bike.PressTrick(2); }),
                         On("MakeNewObstacle", &Bike::MakeNewObstacle),
                         On("EndGameAfterWinning", &Bike::EndGameAfterWinning),
                     });
    return table;
}

void Bike::OnStart() {
    run_.Begin();
    if (!run_.HaveMusic()) run_.EngineSound().Stop();
    // Read before WearSkin, which uses the model as the index of its texture.
    mycars_ = StoredModel(Use<Prefs>(), key::MyBike, kBikeModels);
    WearSkin(false);
    run_.SetCenterOfMassHeight(cogY);
    run_.BeginTutorials();
    Start(Mount());
    run_.SchedulePickups();
}

Sequence Bike::Mount() {
    Body& body = run_.TheBody();
    AudioSource& engine = run_.EngineSound();
    // Holds height and forward place while the rider mounts; x stays free. This sequence later
    // releases z alone.
    body.frozenPosition = {.y = true, .z = true};
    body.frozenRotation = kFreezeAll;
    const double mounting = helianimation->Length("BikeMount");
    const double starting = StartEngine->Seconds();

    Animate("BikeMount", Wrap::Once, 1);
    co_await Wait{mounting};
    engine.PlayOnce(StartEngine);
    co_await Wait{starting};
    engine.Play();
    // The clip's length is waited out twice: with 2 s to mount and 1.5 s to start, the ride begins
    // after 5.5 s.
    co_await Wait{mounting};

    body.frozenPosition.z = false;
    startNow_ = true;
    Send(rig.CarNGUI, msg::BikeChaseStarted);
    engine.Stop();
    engine.clip = rig.policechatter.at(kEngineClip);
    engine.Play();
    Animate("BikeDrive", Wrap::Loop, kRidingClipSpeed);
    Start(NextCar());
}

void Bike::OnFrame() {
    if (startNow_) run_.Approach(kBaseSpeed + kSpeedPerModel * mycars_);
    run_.Frame();
    if (run_.smashed || !startNow_) return;
    if (!run_.chasing) CountTrickSeconds();

    // A lean plays out first; a loop set now would fade it away on the next frame.
    if (helianimation->IsPlaying("BikeLeft") || helianimation->IsPlaying("BikeRight")) return;
    if (run_.chasing) {
        Animate("BikeNitro", Wrap::Loop, kRidingClipSpeed);
    } else if (!stunt_) {
        Animate("BikeDrive", Wrap::Loop, kRidingClipSpeed);
    }
}

void Bike::OnStep() {
    run_.HoldUpright();
    run_.ClampToRoad();
}

void Bike::Steer(Lane lane) {
    // ChangeLane is tried last, so a refused press never reaches it, and the lean follows only
    // when it says yes.
    if (!startNow_ || run_.smashed || stunt_ || !run_.ChangeLane(lane)) return;
    Animate(lane == Lane::Left ? "BikeLeft" : "BikeRight", Wrap::Once, kLeanClipSpeed);
}

void Bike::Animate(std::string_view clip, Wrap wrap, double speed) {
    helianimation->wrap = wrap;
    helianimation->SetSpeed(clip, speed);
    helianimation->CrossFade(clip);
}

void Bike::WearSkin(bool invisible) {
    carbody->material.texture = MyMaterial.at(invisible ? kInvisibleSkin : mycars_);
}

// One gap beyond the obstacle that is farthest from the bike.
void Bike::MakeNewObstacle() {
    // With Target() at z = 0 and obstacles at -40 and -90, the one at -90 is chosen; a gap of 30
    // puts the new one at -120. The height is copied and the lane drawn afresh. With no obstacle
    // to go by, nothing is spawned.
    std::optional<Vec3> place;
    double farthest = 0;
    for (const Ref<Object>& obstacle : TheWorld().AllTagged(tag::Obstacle)) {
        const double distance = std::abs(obstacle->Position().z - Target().z);
        if (distance <= farthest) continue;
        farthest = distance;
        place = obstacle->Position();
    }
    if (!place) return;
    place->z -= DrawGap(run_.Row().MakeCarRate, Chance());
    place->x = LaneX(DrawLane(Chance()), kTruckLane);
    TheWorld().Spawn(ObstacleLeft, *place);
}

}  // namespace vandrell
