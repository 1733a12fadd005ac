/*
 * Puts coins and pickups on the road ahead of a vehicle and applies whatever it drives into. The
 * saved upgrades set how often each kind comes and how long its effect lasts, so GetUpgradeValues
 * has to run before SchedulePickups. Enter sorts triggers by tag: it pays cash, starts a timed
 * effect, breaks glass or wins the game. The timed effects are coroutines that keep a flag raised
 * while they last. Ahead means towards negative z throughout.
 */
#include "core/messages.h"
#include "core/progress.h"
#include "core/tags.h"
#include "core/upgrades.h"
#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/physics/collider.h"
#include "platform/render/text3d.h"
#include "platform/scene/world.h"
#include "pursuit/run.h"

namespace vandrell {
namespace {

constexpr int kCoinsInWave = 5;
constexpr double kCoinSpacing = 20;
constexpr double kSinglePickupOffset = 70;  // beyond the rules' lead
constexpr double kPopupAhead = 40;

// An indicator blinks through the last six seconds of its pickup.
constexpr int kBlinks = 12;
constexpr double kBlinkStep = 0.5;  // s

}  // namespace

// Copies the values, so an upgrade bought later counts only after another call.
void Run::GetUpgradeValues() {
    const Prefs& prefs = Stored();
    coinsHowOften_ = upgrade::CoinInterval.Value(prefs);
    coinsValue_ = upgrade::CoinValue.Value(prefs);
    invisibleHowOften_ = upgrade::InvisibleInterval.Value(prefs);
    invisibleDuration_ = upgrade::InvisibleDuration.Value(prefs);
    yieldHowOften_ = upgrade::YieldInterval.Value(prefs);
    yieldDuration_ = upgrade::YieldDuration.Value(prefs);
    log::Debug(
        "YieldDuration: {} PickUpYieldHowOften: {} InvisibleDuration: {} "
        "PickUpInvisibleHowOften: {} CoinsValue: {} CoinsHowOften: {}",
        yieldDuration_, yieldHowOften_, invisibleDuration_, invisibleHowOften_, coinsValue_,
        coinsHowOften_);
}

void Run::SchedulePickups() {
    // The interval is passed twice, so whichever comes first, the first wave is a full interval
    // away.
    vehicle_.Repeat(msg::MakeCoins, coinsHowOften_, coinsHowOften_);
    vehicle_.Repeat(msg::MakeInvisible, invisibleHowOften_, invisibleHowOften_);
    if (rules_.hasYield && !IsPatrol()) {
        vehicle_.Repeat(msg::MakeYield, yieldHowOften_, yieldHowOften_);
    }
}

// The first repeat to come round after a crash ends up here, cancels the repeats and tells its
// caller to spawn nothing. The copy of another player's car never spawns pickups either.
bool Run::CancelRepeatsIfOver() {
    if (smashed || IsPhotonCopy) vehicle_.CancelRepeats();
    return smashed || IsPhotonCopy;
}

// Pickups of all kinds take turns between the two lanes.
Vec3 Run::NextPickupPlace() {
    // Each call changes the lane, so a wave must ask only once: MakeCoins lays all its coins from
    // one base.
    pickupLane_ = Other(pickupLane_);
    return {LaneX(pickupLane_, rules_.lane), rules_.pickupHeight,
            Owner().Position().z - rules_.pickupLead};
}

void Run::MakeCoins() {
    // Coins held back by a yield keep their repeat, and come again once the yield is over.
    if (CancelRepeatsIfOver() || (YieldForMe && rules_.yieldPausesCoins)) return;
    ShowTutorial(msg::ShowTutorial02);
    const Vec3 base = NextPickupPlace();
    // Counting from 1 puts the coins 20, 40, 60, 80 and 100 beyond the base.
    for (int coin = 1; coin <= kCoinsInWave; ++coin) {
        vehicle_.TheWorld().Spawn(rig_.Coins, base - kAxisZ * (coin * kCoinSpacing));
    }
}

void Run::MakePickup(const Template& kind) {
    if (CancelRepeatsIfOver()) return;
    // At 70 it lies level with the gap between the third and fourth coins of a wave laid from the
    // same spot.
    vehicle_.TheWorld().Spawn(kind, NextPickupPlace() - kAxisZ * kSinglePickupOffset);
}

void Run::Enter(Object& trigger) {
    // For things that are used up: the trigger is destroyed, so it cannot be collected twice.
    // Glass and the finish stay and get a message instead.
    const auto take = [&](const SoundRef& sound) {
        Sounds().PlayOnce(sound);
        trigger.Destroy();
    };
    if (trigger.tag == tag::Coin) {
        take(rig_.CoinSound);
        PayWithPopup("Cash $", coinsValue_);
    } else if (trigger.tag == tag::PickUpYield && rules_.hasYield) {
        take(rig_.PickUpSound);
        Popup("Yield");
        vehicle_.Start(YieldEffect());
    } else if (trigger.tag == tag::PickUpInvisible) {
        take(rig_.PickUpSound);
        Popup("Invisible");
        vehicle_.Start(Invisibility());
    } else if (trigger.tag == tag::Glass) {
        SendSilent(trigger, msg::BreakGlass, Ref<Object>(Owner()));
    } else if (trigger.tag == tag::Finish) {
        SendSilent(trigger, msg::EmitFireWorks);
        // Wins at once, without the two seconds that CallWinGame waits.
        WinGame();
    }
}

void Run::Pay(int dollars) {
    ledger_.Cash = SafeSum(ledger_.Cash, dollars);
    // Kept apart from the balance: the tally shows this sum, and online it rebuilds the balance
    // from it.
    CashEarned = SafeSum(CashEarned, dollars);
    Send(rig_.CarNGUI, msg::GotCash, dollars);
}

void Run::PayWithPopup(std::string_view caption, int dollars) {
    Popup(fmt::format("{}{}", caption, dollars));
    Pay(dollars);
}

void Run::Popup(std::string text) {
    Vec3 place = Owner().Position() - kAxisZ * kPopupAhead;
    // Rules that set no height leave the text at the vehicle's own.
    place.y = rules_.popupHeight.value_or(place.y);
    Object& popup = vehicle_.TheWorld().Spawn(rig_.Points3D, place, rig_.camera1->Rotation());
    popup.Get<Text3D>()->text = std::move(text);
}

// Lasts `seconds` in all: 10 means 4 steady and 6 blinking. Even steps hide and odd ones show, so
// the loop ends on show and the last line hides for good. Fewer than 6 seconds would make the
// steady part negative.
Sequence Run::BlinkOut(Message<> show, Message<> hide, int seconds) {
    const double steady = seconds - kBlinks * kBlinkStep;
    co_await Wait{steady};
    for (int blink = 0; blink < kBlinks; ++blink) {
        Send(rig_.CarNGUI, blink % 2 == 0 ? hide : show);
        co_await Wait{kBlinkStep};
    }
    Send(rig_.CarNGUI, hide);
}

Sequence Run::YieldEffect() {
    YieldForMe = true;
    Send(rig_.CarNGUI, msg::ShowYield);
    co_await BlinkOut(msg::ShowYield, msg::HideYield, yieldDuration_);
    YieldForMe = false;
}

// Depending on the rules, either the traffic is told to act differently or the vehicle's own
// collider changes in SetInvisibleLook. The flag falls last, once the look and the traffic are
// back to normal.
Sequence Run::Invisibility() {
    invisible_ = true;
    SetInvisibleLook(true);
    Send(rig_.CarNGUI, msg::ShowInvisible);
    if (rules_.ghost == Ghost::Traffic) TellTraffic(msg::ActInvisible);
    co_await BlinkOut(msg::ShowInvisible, msg::HideInvisible, invisibleDuration_);
    SetInvisibleLook(false);
    if (rules_.ghost == Ghost::Traffic) TellTraffic(msg::ActNormal);
    invisible_ = false;
}

void Run::SetInvisibleLook(bool invisible) {
    // A trigger reports contacts but does not block, so the vehicle passes through things.
    // Run::End also calls this with false, which makes the collider solid again before the effect
    // has run out.
    Owner().Get<Collider>()->isTrigger = invisible && rules_.ghost == Ghost::Vehicle;
    // The helicopter has no shaders of its own: its model changes itself.
    if (rig_.shader1) rig_.shader1->SetActive(!invisible);
    if (rig_.shader2) rig_.shader2->SetActive(invisible);
    if (showInvisible_) showInvisible_(invisible);
}

}  // namespace vandrell
