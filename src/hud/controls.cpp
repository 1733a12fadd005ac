// Taps and swipes, the glide into the lane, and the weapon buttons.
#include "core/keys.h"
#include "core/messages.h"
#include "hud/car_ngui.h"
#include "hud/touch_zones.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/world.h"
#include "platform/ui/ui.h"

namespace vandrell {
namespace {

/// Pixels in one drag step, so a slow drag never steers.
constexpr float kSwipeStep = 10;

}  // namespace

void CarNGUI::OnEnable() {
    Input& input = Use<Input>();
    gestures_ = {
        input.FingerDown.Subscribe([this](int finger, Vec2 at) { FingerDown(finger, at); }),
        input.FingerUp.Subscribe([this](int finger, Vec2, double) { FingerUp(finger); }),
        input.FingerDrag.Subscribe([this](int, Vec2, Vec2 movement) { FingerDrag(movement); }),
    };
}

void CarNGUI::OnDisable() {
    gestures_.clear();
}

// Worked out for each touch, because the window may have been resized.
TouchZones CarNGUI::Zones() const {
    const Device& device = Use<Device>();
    if (HaveTricks) return TouchZones::WithTricks(device);
    if (CrimeFighting) return TouchZones::WithGuns(device);
    return TouchZones::Plain(device, 3 * screenHeight);
}

void CarNGUI::FingerDown(int finger, Vec2 position) {
    // A touch on a button is meant for the button alone.
    if (!TakesTouches() || Use<Ui>().WidgetAt(position)) return;
    const TouchZones zones = Zones();
    if (const auto lane = zones.LaneAt(position)) Steer(*lane);
    if (zones.Fires(position) && !shootingFinger_) {
        shootingFinger_ = finger;
        Send(Player, msg::StartShooting);
    }
}

void CarNGUI::FingerUp(int finger) {
    if (shootingFinger_ != finger) return;
    shootingFinger_.reset();
    Send(Player, msg::StopShooting);
}

void CarNGUI::FingerDrag(Vec2 movement) {
    const std::int64_t frame = TheWorld().Frame();
    if (std::abs(movement.x) < kSwipeStep || swipedInFrame_ == frame || !TakesTouches()) return;
    swipedInFrame_ = frame;
    Steer(movement.x > 0 ? Lane::Right : Lane::Left);
}

void CarNGUI::Steer(Lane lane) {
    if (lane == lane_) return;
    Send(Player, lane == Lane::Left ? msg::GoLeft : msg::GoRight);
    lane_ = lane;
}

// A vehicle that has been pushed beyond its lane is not pulled back.
void CarNGUI::OnStep() {
    if (IsFrozen()) return;
    const double x = Player->Position().x;
    if (LaneX(lane_, x) < laneOffset_) {
        Player->SetX(Lerp(x, LaneX(lane_, laneOffset_), changelanespeed_));
    }
    MoveGauge();
}

void CarNGUI::UnlockOwnedWeapons() {
    const auto unlock = [this](std::string_view key, Object& button, Sprite& lamp) {
        if (!Use<Prefs>().Has(key)) return false;
        Ref(button.Get<Button>())->SetEnabled(true);
        lamp.color.a = 1;
        return true;
    };
    ownsWeapon_[1] = unlock(key::Weapon02, *Weapon02Sprite, *Weapon02Indicator);
    ownsWeapon_[2] = unlock(key::Weapon03, *Weapon03Sprite, *Weapon03Indicator);
}

void CarNGUI::SetWeapon(int weapon) {
    Send(Player, msg::SetWeapon, weapon);
    const std::array pictures{Weapon01, Weapon02, Weapon03};
    const std::array lamps{Weapon01Indicator, Weapon02Indicator, Weapon03Indicator};
    for (int i = 0; i < kWeapons; ++i) {
        const bool chosen = i + 1 == weapon;
        pictures[i]->SetActive(chosen);
        if (ownsWeapon_[i]) lamps[i]->color = chosen ? kChosenLamp : kIdleLamp;
    }
    chimes_->PlayOnce(WeaponChangeSound);
}

}  // namespace vandrell
