/*
 * Builds a wheel from a graphic and a collider, and keeps the two apart afterwards. Mount sets
 * both up, Roll turns just the graphic, and IsGrounded asks just the collider.
 */
#include "car/wheel.h"

#include "platform/base/log.h"
#include "platform/physics/wheel_collider.h"

namespace vandrell {

WheelData WheelData::Mount(Object& car, const Ref<Object>& graphic, const Suspension& suspension,
                           const WheelFit& fit) {
    WheelData wheel{
        .maxSteerAngle = fit.maxSteerAngle, .powered = fit.powered, .handbraked = fit.handbraked};
    if (!graphic) {
        log::Error("You need to assign all four wheels for the car script!");
        return wheel;
    }
    // A graphic in the wrong place is logged, but the wheel is still mounted and works.
    if (!graphic->IsBelow(car)) {
        log::Error("Wheels need to be children of the Object with the car script");
    }
    Object& hub = car.AddChild("WheelCollider");
    hub.SetPosition(graphic->Position());
    auto& collider = hub.Add<WheelCollider>();
    collider.radius = suspension.radius;
    collider.suspensionDistance = suspension.distance;
    collider.spring = suspension.spring;
    collider.damper = suspension.damper;
    wheel.coll = collider;
    wheel.graphic = graphic;
    wheel.originalRotation = graphic->local.rotation;
    return wheel;
}

void WheelData::Roll(double rpm, double seconds, double steer) {
    // At 600 rpm a step of 0.02 s turns 72 degrees. From 30 that gives -42, which glm::mod brings
    // round to 318.
    rotation = glm::mod(rotation - rpm / 60 * 360 * seconds, 360.0);
    if (!graphic) return;
    // Starting from the original rotation each time keeps rounding errors from building up in the
    // graphic.
    graphic->local.rotation = Euler(rotation, maxSteerAngle * steer, 0) * originalRotation;
}

bool WheelData::IsGrounded() const {
    return coll && coll->IsGrounded();
}

}  // namespace vandrell
