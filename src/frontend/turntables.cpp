/*
 * Turns the front-end showpieces a little each frame, scaled by the frame's length so that the
 * speed does not depend on the frame rate. Lights swap on their own timer, and the reset message
 * puts a car or bike back to the rotation it had saved.
 */
#include "frontend/turntables.h"

#include "core/messages.h"

namespace vandrell {
namespace {

// Degrees a second.
constexpr double kTurntableSpeed = 15;
constexpr double kTrinketSpeed = 100;

}  // namespace

void ShowroomLights::SwapWhenDue(double now) {
    if (now <= nextFire2) return;
    // Counted from now, not from the missed due time, so a long frame causes one swap and no
    // burst: a swap at 10.2 allows the next after 10.9.
    nextFire2 = now + fireRate2;
    bluelight->SetTreeActive(blueIsNext_);
    redlight->SetTreeActive(!blueIsNext_);
    blueIsNext_ = !blueIsNext_;
}

const Operations& MenuTruckRotate::Answers() const {
    static const Operations table{On(
        msg::ResetRotation, [](MenuTruckRotate& self) { self.Owner().SetRotation(self.myrot); })};
    return table;
}

void MenuTruckRotate::OnFrame() {
    if (IsPolice) lights.SwapWhenDue(Now());
    Owner().Turn(kTurntableSpeed * DeltaTime(), RotationAxe);
}

const Operations& MenuBikeRotate::Answers() const {
    static const Operations table{
        On(msg::ResetRotation, [](MenuBikeRotate& self) { self.Owner().SetRotation(self.myrot); })};
    return table;
}

void MenuBikeRotate::OnFrame() {
    lights.SwapWhenDue(Now());
    Owner().Turn(kTurntableSpeed * DeltaTime(), kAxisY);
}

void MenuHeliRotate::OnFrame() {
    lights.SwapWhenDue(Now());
    Owner().Turn(kTurntableSpeed * DeltaTime(), kAxisY);
}

void CoinMenuControl::OnFrame() {
    Owner().Turn(-kTrinketSpeed * DeltaTime(), kAxisZ);
}

void PickupMenuControl::OnFrame() {
    Owner().Turn(kTrinketSpeed * DeltaTime(), kAxisY);
}

}  // namespace vandrell
