/*
 * Keeps the road ahead filled and picks whom to chase. A placed or recycled car becomes the
 * candidate, choosing turns the candidate into the suspect, and a smash leads to the next
 * placement. New and recycled vehicles draw their z from one shared chain, so each must take its
 * place through it.
 */
#include "core/layers.h"
#include "core/messages.h"
#include "core/tags.h"
#include "platform/base/log.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "pursuit/run.h"

namespace vandrell {
namespace {

constexpr double kYieldReach = 100;

}  // namespace

// The candidate stays in `CurCar` as well, so both references name the same car until another
// candidate replaces it.
bool Run::ChooseSuspect() {
    if (smashed || !CurCar) return false;
    SetSiren(true);
    SendSilent(CurCar, msg::Choosen);
    CurCarChoosen = CurCar;
    chasing = true;
    return true;
}

void Run::StopChasing() {
    // The old suspect stays recorded, but IsChased also tests this flag and so no longer matches
    // it.
    chasing = false;
    SetSiren(false);
}

// Each placement starts from the last one, so the traffic is one chain wherever the player is.
double Run::NextPlacement() {
    // Ahead is toward -z: from 220 a drawn gap of 40 gives 180, and the next gap is taken from
    // there.
    const double z = PrevCarPos - DrawGap(row_.MakeCarRate, vehicle_.Chance());
    log::Debug("CarPos.z {}   PrePos {}", z, PrevCarPos);
    return PrevCarPos = z;
}

Object& Run::Place(const Template& kind, double lane) {
    // Only z and x are rewritten, so the height set by the scene holds for all new traffic.
    rig_.CarPos.z = NextPlacement();
    rig_.CarPos.x = LaneX(DrawLane(vehicle_.Chance()), lane);
    Object& placed = vehicle_.TheWorld().Spawn(kind, rig_.CarPos);
    // Traffic created during invisibility has to be told of it separately, as it was not there
    // when the spell began.
    if (invisible_ && rules_.ghost == Ghost::Traffic) SendSilent(placed, msg::ActInvisible);
    return placed;
}

Object& Run::PlaceCar() {
    return Place(rig_.CarTemplate, rules_.lane);
}

void Run::LogPlacement(std::string_view operation) const {
    const Vec3& place = rig_.CarPos;
    log::Debug("{} CarPos = ({:.1f}, {:.1f}, {:.1f})", operation, place.x, place.y, place.z);
}

Sequence Run::MakeNew() {
    // The goal is checked first, and the win sequence must finish before the next car is placed.
    if (ReachGoal()) co_await CallWinGame();
    CurCar = PlaceCar();
    LogPlacement("MakeNew");
}

void Run::MakeNewBus() {
    Place(rig_.Bus, rules_.heavyLane);
    LogPlacement("MakeNewBus");
}

void Run::MakeNewTruck() {
    Place(rig_.Truck, rules_.heavyLane);
    LogPlacement("MakeNewTruck");
}

void Run::Recycle(const Ref<Object>& passed) {
    // Uses up a link of the chain and sends only the z; no lane is drawn here.
    SendSilent(passed, msg::SetMyNewPos, NextPlacement());
}

void Run::RecycleCar(const Ref<Object>& passed) {
    // During a chase the candidate is left alone.
    if (!chasing) CurCar = passed;
    Recycle(passed);
}

void Run::ClearTheWay() {
    Vec3 from = Owner().Position();
    from.y = rules_.yieldRayHeight;
    // The ray starts at the vehicle's own x, so it finds only what lies straight ahead, up to 100
    // units away.
    const auto hit =
        vehicle_.Use<Physics>().CastRay(from, -kAxisZ, kYieldReach, layer::kSeenByRays);
    if (hit && (hit->object->tag == tag::Cars || hit->object->tag == tag::Buses)) {
        SendSilent(hit->object, msg::GiveWay);
    }
}

void Run::TellTagged(std::string_view tag, Message<> message) const {
    for (const Ref<Object>& each : vehicle_.TheWorld().AllTagged(tag)) SendSilent(each, message);
}

void Run::TellTraffic(Message<> message) const {
    TellTagged(tag::Cars, message);
    TellTagged(tag::Buses, message);
}

Sequence Run::Impact(ImpactStyle style, Ref<Object> other) {
    // The other object must exist, as its position is read at the moment of the call.
    return PlayImpact(rig_, Owner(), style, other->Position(), other);
}

}  // namespace vandrell
