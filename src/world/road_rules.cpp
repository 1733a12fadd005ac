/*
 * Holds the rules for lanes, wrecks, payouts and suspects that the vehicles on the road share. The
 * functions keep no state of their own: PlaceInDrawnLane returns the lane it drew, and the caller
 * stores it for later calls to KeepLane and WreckSlide::Step. Those two cover a fixed share of the
 * remaining way at each call, so their pace depends on being called once per physics step.
 */
#include "world/road_rules.h"

#include <cmath>

#include "core/layers.h"
#include "core/levels.h"
#include "core/messages.h"
#include "core/tags.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

// Each call leaves 0.8 of the gap to the lane's centre: 4 units off becomes 3.2, then 2.56.
constexpr double kLaneKeepingShare = 0.2;
constexpr double kLookoutHeight = 1;

}  // namespace

int StateIndex(std::string_view scene, int firstLevel, int states) {
    const auto level = FindLevel(scene);
    if (!level || level->mode != Mode::Pursuit || level->number < firstLevel) return -1;
    // Integer division rounds toward zero, so without the check above a level just short of
    // firstLevel could come out as state 0 instead of none.
    const int index = (level->number - firstLevel) / kLevelsPerState;
    return index < states ? index : -1;
}

PlayerVehicle PlayerVehicle::Find(const World& world) {
    Object* player = world.FindTagged(tag::Player);
    return {player, player ? player->Get<Body>() : nullptr};
}

Lane PlaceInDrawnLane(Object& object, double offset) {
    const Lane lane = DrawLane(object.TheWorld().Chance());
    object.SetX(LaneX(lane, offset));
    return lane;
}

void KeepLane(Object& object, Lane lane, double offset) {
    object.SetX(Lerp(object.Position().x, LaneX(lane, offset), kLaneKeepingShare));
}

void StandUpright(Object& object, Body& body, double rideHeight) {
    object.SetRotation(kNoRotation);
    object.SetY(rideHeight);
    body.velocity = body.angularVelocity = Vec3(0);
}

void WreckSlide::Step(Object& wreck, Lane lane) const {
    if (edge <= 0) return;
    double x = wreck.Position().x;
    // LaneX here turns the position into a distance toward the wreck's own side. With edge 10 and
    // share 0.1, a wreck at 4 on the positive side moves to 4.6.
    if (LaneX(lane, x) < edge) x = Lerp(x, LaneX(lane, edge), share);
    // The knock throws it sideways far faster than it slides, and nothing at the roadside stops a
    // wreck that is driven through: the throw ends here.
    if (std::abs(x) >= edge) {
        x = std::copysign(edge, x);
        if (Body* body = wreck.Get<Body>()) body->velocity.x = 0;
    }
    wreck.SetX(x);
}

int SmashPoints(const Body& body) {
    return RoundToInt(std::abs(body.velocity.z));
}

void ReportSmash(const Ref<Object>& vehicle, int points) {
    SendSilent(vehicle, msg::CarDamaged);
    SendSilent(vehicle, msg::HitCar, points);
    SendSilent(vehicle, msg::NextCar);
}

std::string_view TagAhead(const Object& object, double reach) {
    if (reach <= 0) return {};
    Vec3 eye = object.Position();
    eye.y = kLookoutHeight;
    const auto hit =
        object.TheWorld().Use<Physics>().CastRay(eye, -kAxisZ, reach, layer::kSeenByRays);
    // The ray starts at the object's own position and may meet its own collider, which must not
    // count as something ahead.
    if (!hit || hit->object.Get() == &object) return {};
    return hit->object->tag;
}

void SuspectMarker::Show(Object& suspect, const Vec3& cameraOffset) const {
    FlashRed->SetActive(true);
    arrow->SetEnabled(true);
    suspect.TheWorld().Spawn(Camera2, suspect.Position() + cameraOffset).SetParent(&suspect);
}

void SuspectMarker::Hide() const {
    FlashRed->SetActive(false);
    arrow->SetEnabled(false);
}

}  // namespace vandrell
