#include "world/ai_car.h"

#include <algorithm>

#include "core/messages.h"
#include "core/tags.h"
#include "platform/base/log.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

constexpr double kArrivalDistance = 10;
constexpr double kAimRate = 2;        // share of the way to the wanted heading, a second
constexpr double kSteepestRoll = 80;  // degrees
constexpr double kRightingLift = 0.5;
constexpr double kDustySlip = 0.5;

/// For the present waypoint and the three after it: beyond this much steering, the throttle comes
/// down to `motor` and the rest of the pedal's travel goes to the brake.
struct Caution {
    double steer;
    double motor;
};
constexpr std::array<Caution, 4> kCautions{{{0.1, 0.2}, {0.3, 0.3}, {0.5, 0.4}, {0.7, 0.5}}};

void CollectBelow(const Object& parent, std::vector<Ref<Object>>& found) {
    for (Object* child : parent.Children()) {
        found.emplace_back(child);
        CollectBelow(*child, found);
    }
}

}  // namespace

const Operations& AICar_Script::Answers() const {
    static const Operations table{
        On("HandbrakeMe", &AICar_Script::HandbrakeMe),
        On("EndRace", &AICar_Script::EndRace),
        On("Detonate", &AICar_Script::Detonate),
    };
    return table;
}

void AICar_Script::OnStart() {
    CollectBelow(*waypointContainer, waypoints_);
    chassis.engine.maxTorque = static_cast<int>(Chance().Real(1000, 1500));
    if (!chassis.SetUp(Owner()) || waypoints_.empty()) SetEnabled(false);
}

void AICar_Script::OnStep() {
    Steer();
    WatchForTrouble();
    chassis.Step(DeltaTime());
    ThrowDust();
}

Vec3 AICar_Script::Relative(std::size_t waypoint) const {
    Vec3 point = waypoints_.at(waypoint)->Position();
    point.y = Owner().Position().y;
    return Owner().WorldPose().ToLocal(point);
}

void AICar_Script::Steer() {
    const auto current = static_cast<std::size_t>(currentWaypoint);
    const double distance = glm::length(Relative(current));
    // The look ahead stops at the end of the list, and what lies beyond keeps its last value.
    for (std::size_t i = 0; i < steers_.size() && current + i < waypoints_.size(); ++i) {
        steers_[i] = -Normalized(Relative(current + i)).x;
    }

    DriveInputs& inputs = chassis.inputs;
    if (const Object* obstacle = NearestObstacle()) {
        inputs.steer = Normalized(Owner().WorldPose().ToLocal(obstacle->Position())).x;
        inputs.motor = 1;
        // The swerve turns from the car's own heading, in degrees. A component of its rotation
        // is no angle: added to degrees, it sent every car the same way, whichever way it drove.
        TurnToward(Euler(0, EulerAngles(Owner().Rotation()).y + 1 - inputs.steer, 0));
    } else {
        inputs.steer = steers_[0];
        WorkPedals();
        const Vec3 back = Owner().Position() - waypoints_[current]->Position();
        TurnToward(LookRotation({back.x, 0, back.z}));
    }
    if (distance < kArrivalDistance) currentWaypoint = (current + 1) % waypoints_.size();
}

const Object* AICar_Script::NearestObstacle() const {
    if (!ObstecleDetectionArea) return nullptr;
    const Vec3 centre = ObstecleDetectionArea->Position();
    const auto found = Use<Physics>().OverlapSphere(centre, _detectionRadius, LayersChecked);
    const auto nearest = std::ranges::min_element(found, {}, [&](const Ref<Collider>& collider) {
        return glm::distance(collider->Owner().Position(), centre);
    });
    return nearest == found.end() ? nullptr : &(*nearest)->Owner();
}

// Each row needs more throttle than it leaves, and the engine lets go of the throttle whenever the
// brake is on. So in a bend a braking step is followed by one at full throttle: the braking comes
// in pulses, which is what the circuit's laps are driven with.
void AICar_Script::WorkPedals() {
    DriveInputs& inputs = chassis.inputs;
    double motor = 1;
    for (std::size_t i = 0; i < kCautions.size(); ++i) {
        const Caution& row = kCautions[i];
        if (std::abs(steers_[i]) > row.steer && inputs.motor > row.motor) motor = row.motor;
    }
    inputs.motor = motor;
    inputs.brake = 1 - motor;
}

void AICar_Script::TurnToward(const Quat& rotation) {
    Owner().SetRotation(glm::slerp(Owner().Rotation(), rotation, kAimRate * DeltaTime()));
}

void AICar_Script::WatchForTrouble() {
    const auto lasts = [this](double& seconds, bool trouble, double patience) {
        seconds = trouble ? seconds + DeltaTime() : 0;
        if (seconds <= patience) return;
        seconds = 0;
        Owner().SetRotation(LookRotation(Owner().Forward()));
        Owner().Move(kAxisY * kRightingLift);
        Body& body = *Owner().Get<Body>();
        body.velocity = body.angularVelocity = Vec3(0);
    };
    lasts(secondsAirborne_, !chassis.onGround, resetTime3);
    const double roll = EulerAngles(Owner().local.rotation).z;
    lasts(secondsRolled_, roll > kSteepestRoll && roll < 360 - kSteepestRoll, resetTime);
}

void AICar_Script::ThrowDust() {
    if (!groundDustEffect) return;
    for (std::size_t i = 0; i < chassis.Wheels().size(); ++i) {
        const auto& ground = chassis.Wheels()[i].coll->Ground();
        const double excess = chassis.Slip(i) - kDustySlip;
        if (excess <= 0 || !ground || !ground->object || ground->object->tag != tag::Dusty)
            continue;
        Object& dust = groundDustEffect->Owner();
        dust.SetPosition(ground->point);
        const Vec3 velocity = Owner().Get<Body>()->velocity * 0.5;
        groundDustEffect->look.velocity = glm::conjugate(dust.Rotation()) * velocity;
        groundDustEffect->Emit(RoundToInt(excess * 3));
    }
}

Sequence AICar_Script::HandbrakeMe() {
    chassis.inputs.handbrake = 1;
    co_await Wait{1};
    chassis.inputs.handbrake = 0;
}

void AICar_Script::EndRace() {
    constexpr double kLingers = 5;
    Ref(Owner().Get<Body>())->velocity = Vec3(0);
    chassis.inputs = {};
    SetEnabled(false);
    for (const WheelData2& wheel : chassis.Wheels()) {
        if (wheel.coll) wheel.coll->Owner().SetActive(false);
    }
    Owner().DestroyAfter(kLingers);
}

void AICar_Script::Detonate() {
    constexpr double kBlownUp = 5;
    Owner().SetRotation(LookRotation(-Owner().Forward()));
    Owner().Move(kAxisY * kBlownUp);
}

const Operations& ShowDirection2::Answers() const {
    static const Operations table{
        On(msg::NextCar,
           [](ShowDirection2& arrow) { arrow.Choose("New Car Length", "New Car is"); }),
    };
    return table;
}

void ShowDirection2::OnStart() {
    Choose("Car Length", "current car is");
}

void ShowDirection2::Choose(std::string_view countLine, std::string_view choiceLine) {
    std::vector<AICar_Script*> cars;
    for (const auto& object : TheWorld().Objects()) {
        auto* driver = object->IsActive() ? object->Get<AICar_Script>() : nullptr;
        if (driver) cars.push_back(driver);
    }
    std::vector<AICar_Script*> others = cars;
    std::erase(others, target_.Get());
    if (!others.empty() && !(target_ && target_->IsEnabled())) {
        target_ = others[Chance().Int(0, static_cast<int>(others.size()))];
    }
    log::Debug("{} {}", countLine, cars.size());
    log::Debug("{} {}", choiceLine, std::ranges::find(cars, target_.Get()) - cars.begin());
}

void ShowDirection2::OnFrame() {
    if (!target_ || !car) return;
    Vec3 direction = target_->Target() - car->Position();
    direction.y = 0;
    if (glm::dot(direction, direction) >= 0.1) Owner().SetRotation(LookRotation(direction));
}

}  // namespace vandrell
