/*
 * Bobs arrows and markers between two heights, both through `Bob::Advance`. An online arrow is
 * moved and timed by its owner alone; the copy glides to the last position that `ReadState`
 * unpacked.
 */
#include "world/arrows.h"

#include "core/screens.h"
#include "platform/net/network.h"

namespace vandrell {
namespace {

constexpr double kArrowSink = 1.1;
constexpr double kArrowSwing = 0.2;
constexpr double kArrowLifetime = 20;
constexpr double kOnlineArrowLifetime = 40;
constexpr double kCopyGlideRate = 4;  // shares of the remaining way a second
constexpr double kMarkerSpeed = 5;

}  // namespace

void Bob::Advance(Object& object, double distance) {
    const double height = object.Position().y;
    if (forward && height > end) return object.Move(-kAxisY * distance);
    // The turn at the top costs a step without a move. Either end may be overrun by up to one
    // step.
    forward = height >= start;
    if (!forward) object.Move(kAxisY * distance);
}

void ArrowBounce::OnStart() {
    const double middle = Owner().Position().y - kArrowSink;
    // Made at height 2, it bobs between 1.1 and 0.7, and sinks there first because it starts above
    // the top.
    bob_ = {middle + kArrowSwing, middle - kArrowSwing};
    if (SceneName() != screen::Scene01Photon) return Owner().DestroyAfter(kArrowLifetime);
    isCopy_ = !IsOwnedHere();
    if (!isCopy_) Start(RemoveEverywhere());
}

Sequence ArrowBounce::RemoveEverywhere() {
    co_await Wait{kOnlineArrowLifetime};
    Net().Destroy(Owner());
}

void ArrowBounce::OnStep() {
    if (isCopy_) {
        Owner().SetPosition(Lerp(Owner().Position(), curPos_, DeltaTime() * kCopyGlideRate));
    } else {
        bob_.Advance(Owner(), DeltaTime() * speed / 2);
    }
}

void ArrowControl::OnStart() {
    const double height = Owner().Position().y;
    // It starts below both heights, so the first call clears `forward` and it climbs.
    bob_ = {height + 4, height + 2, true};
}

void ArrowControl::OnFrame() {
    bob_.Advance(Owner(), DeltaTime() * kMarkerSpeed);
}

}  // namespace vandrell
