/*
 * Runs the vehicle-side half of a run: it routes messages into it, sets it up, and steps it frame
 * by frame. The creation step has to come before the start step, since the choice of the level's
 * row and win panel rests on the level and the online flag found there. After that the frame step
 * turns the `chasing` flag into flames, speed and lights, clears the way during a yield, and
 * counts the trip. The `smashed` flag cuts across all this: it stops the kicks and pins the
 * vehicle to its lane.
 */
#include "pursuit/run.h"

#include <algorithm>

#include "core/keys.h"
#include "core/messages.h"
#include "core/progress.h"
#include "core/screens.h"
#include "core/tags.h"
#include "platform/audio/mixer.h"
#include "platform/physics/body.h"
#include "platform/prefs/prefs.h"
#include "platform/render/particles.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

constexpr double kLightPeriod = 1;    // s
constexpr double kFlamePeriod = 0.1;  // s
constexpr double kSkidDelay = 0.3;    // s

// A first clear always shows an unlock panel, on the last level of a state too. No level has a
// finish line to win by, so a level without a panel could not be won on its first play, and the
// state after it would never open.
Message<> WinPanelFor(const Level& level, const Prefs& prefs) {
    // The key's presence alone decides, whatever number of stars is stored under it.
    if (prefs.Has(level.StarKey())) return msg::ShowNewStars;
    return level.PlaceInState() == kLevelsPerState ? msg::ShowUnlockedState
                                                   : msg::ShowUnlockedLevel;
}

}  // namespace

// The vehicle, the rig and the rules are held by reference, so they must outlive the run. The
// chain of traffic begins at the rules' z: the first placement is measured from 33 for the boat,
// and from 220 where the rules keep the default.
Run::Run(Behaviour& vehicle, VehicleRig& rig, const VehicleRules& rules, Ledger ledger,
         std::function<void(bool)> showInvisible)
    : PrevCarPos(rules.chainStart),
      vehicle_(vehicle),
      rig_(rig),
      rules_(rules),
      ledger_(ledger),
      showInvisible_(std::move(showInvisible)) {}

// Appends the shared operations to the vehicle's own. The table belongs to no single run: each
// handler keeps a copy of `runOf` and looks up the run of whichever behaviour the message reaches.
// `std::invoke` lets member functions and lambdas be added in the same way.
Operations Run::WithShared(const Finder& runOf, const VehicleRules& rules, Operations own) {
    const auto add = [&](auto name, auto action) {
        own.push_back(On(name, [=](Behaviour& self) { return std::invoke(action, runOf(self)); }));
    };
    const auto addWith = [&]<class Arg>(Message<Arg> message, auto action) {
        // Unlike `add`, this drops the action's result, so an action with an argument must start
        // any sequence itself, as the one for AlertClicked does.
        own.push_back(
            On(message, [=](Behaviour& self, Arg arg) { std::invoke(action, runOf(self), arg); }));
    };

    add(msg::TutorialClicked, &Run::TutorialClicked);
    add(msg::ContinuePlaying, &Run::ContinuePlaying);
    add(msg::MakeCoins, &Run::MakeCoins);
    add(msg::MakeInvisible, [](Run& run) { run.MakePickup(run.rig_.PickUpInvisible); });
    if (rules.hasYield) add(msg::MakeYield, [](Run& run) { run.MakePickup(run.rig_.PickUpYield); });
    if (rules.placesTraffic) {
        addWith(msg::GotAwayBus, &Run::Recycle);
        add(msg::MakeNewBus, &Run::MakeNewBus);
        add(msg::MakeNewTruck, &Run::MakeNewTruck);
    }
    // Counting and paying are separate: this message only raises the number of smashes, while
    // HitCar brings the money.
    add(msg::CarDamaged, [](Run& run) { ++run.ledger_.carsleft; });
    add(msg::SaveCash, [](Run& run) { run.SaveCash(); });
    addWith(msg::HitCar, [](Run& run, int points) { run.PayWithPopup("Smashed $", points); });
    addWith(msg::AddCash, [](Run& run, int dollars) {
        if (!run.IsPhotonCopy) run.Pay(dollars);
    });
    addWith(Message<int>{"SetEnableUserInput"}, [](Run& run, int on) { run.queryUserInput = on; });

    add("MenuClicked", [](Run& run) {
        run.LeaveWithClick();
        run.vehicle_.TheWorld().LoadScene(screen::Menu);
    });
    add("RestartClicked", [](Run& run) {
        run.LeaveWithClick();
        return run.Restart();
    });
    add("PromptCancelled", [](Run& run) { run.vehicle_.Use<Mixer>().SetPaused(false); });
    addWith(Message<std::string>{"AlertClicked"}, [](Run& run, const std::string& button) {
        if (button != "OK") return;
        run.SaveCash();
        run.vehicle_.Start(run.LoadSoon(std::string(screen::Menu)));
    });
    return own;
}

// A scene whose name is no level's leaves `level_` empty, so later steps test it before use.
void Run::Create() {
    body_ = Owner().Get<Body>();
    engineSound_ = Owner().Get<AudioSource>();
    online_ = vehicle_.SceneName() == screen::Scene01Photon;
    // Online the other player's car comes when it will, and must not end a tutorial's pause.
    if (!online_) vehicle_.TheWorld().SetTimeScale(1);
    level_ = FindLevel(vehicle_.SceneName());
}

// Call it after Create. The smash counter is reset because it outlives the level. The cars are
// counted once, here, so those placed later do not raise the number needed for three stars.
void Run::Begin() {
    haveMusic_ = Stored().GetBool(key::HaveMusic);
    GetUpgradeValues();
    SetCarRateTripDistance();
    ledger_.Cash = startCash_ = banked_ = LoadCash(Stored());
    ledger_.carsleft = 0;
    cars_ = static_cast<int>(vehicle_.TheWorld().AllTagged(tag::Cars).size());
    // Without this the first trip count would include the distance from the world's origin to the
    // starting place.
    lastPosition_ = Owner().Position();
    rig_.groundDustEffect->Get<ParticleEmitter>()->emitting = false;
}

// A scene that is neither a level nor the online one keeps the default row and has no win panel.
void Run::SetCarRateTripDistance() {
    if (level_) {
        row_ = level_->Row();
        winPanel_ = WinPanelFor(*level_, Stored());
    } else if (online_) {
        row_ = kOnlineRow;
        winPanel_ = msg::ShowNewStars;
    }
}

void Run::Frame() {
    if (!IsPatrol()) {
        KickWithChase();
        BlinkSirenLights();
    }
    if (YieldForMe) ClearTheWay();
    if (queryUserInput) {
        CountTrip();
        if (rig_.flying && vehicle_.Now() > nextFlameBurst_) {
            nextFlameBurst_ = vehicle_.Now() + kFlamePeriod;
            rig_.accelerationfire->Emit();
        }
    }
    // A copy knows of no lane: the other peer says where it stands.
    if (smashed && !IsPhotonCopy) Owner().SetX(LaneX(LeftOrRight, rules_.lane));
}

// The flame's enabled state doubles as the memory of whether the kick was given, so each change of
// `chasing` alters the speed once: a z velocity of -20 becomes -25 when a chase opens and returns
// to -20 when it closes. Switching the flames elsewhere while the run goes on would bring another
// kick at the next frame.
void Run::KickWithChase() {
    if (smashed || rig_.turbo1->IsEnabled() == chasing) return;
    ShowFlames(chasing);
    Kick(chasing ? kChaseKick : -kChaseKick);
}

// Out of a chase both lights are put out at every call, but the timer and the colour are kept. If
// red came on at 11 s and the chase ended at 11.4 s, a new one at 11.6 s stays dark until 12 s
// have passed, and then begins with blue.
void Run::BlinkSirenLights() {
    if (chasing && vehicle_.Now() <= nextLightSwitch_) return;
    rig_.bluelight->SetActive(chasing && blueIsNext_);
    rig_.redlight->SetActive(chasing && !blueIsNext_);
    if (!chasing) return;
    nextLightSwitch_ = vehicle_.Now() + kLightPeriod;
    blueIsNext_ = !blueIsNext_;
}

// Adds up the path, sideways movement included. The sum stays unrounded and only the shown trip is
// rounded, so errors do not pile up: 3.27 units become 32.7, then 33, then 3.3.
void Run::CountTrip() {
    const Vec3 position = Owner().Position();
    distanceTravelled_ += glm::distance(position, lastPosition_);
    lastPosition_ = position;
    trip_ = RoundToInt(distanceTravelled_ / kTripUnit * 10) / 10.0;
}

// After a smash the rotation is left to the physics, so the wreck can tumble.
void Run::HoldUpright() {
    if (!smashed) Owner().SetRotation(kNoRotation);
}

void Run::ClampToRoad() {
    Owner().SetX(std::clamp(Owner().Position().x, -rules_.lane, rules_.lane));
}

// Records the lane and starts the effects, but does not move the vehicle. The early return keeps a
// repeated request from replaying the flame and the sounds.
bool Run::ChangeLane(Lane lane) {
    if (lane == LeftOrRight) return false;
    LeftOrRight = lane;
    rig_.accelerationfire->Emit();
    SteadyEngineSound();
    Sounds().PlayOnce(rig_.accelerationexplode);
    vehicle_.Start(ChangePosition());
    return true;
}

Sequence Run::ChangePosition() {
    rig_.groundDustEffect->Get<ParticleEmitter>()->Emit();
    co_await Wait{kSkidDelay};
    Sounds().PlayOnce(rig_.carskid);
}

void Run::Kick(double faster) {
    // Travel is toward -z, so going faster means a smaller z velocity.
    body_->velocity.z -= faster;
}

void Run::Approach(double speed) {
    // The last step may overshoot by less than one: at 19.5 with a limit of 20 it ends at 20.5.
    if (!smashed && -body_->velocity.z < speed) Kick(1);
}

void Run::ShowFlames(bool shown) {
    rig_.turbo1->SetEnabled(shown);
    rig_.turbo2->SetEnabled(shown);
}

void Run::SetCenterOfMassHeight(double height) {
    const Vec3 center = body_->LocalCenterOfMass();
    body_->centerOfMass = Vec3(center.x, height, center.z);
}

Body& Run::TheBody() const {
    return *body_;
}

Prefs& Run::Stored() const {
    return vehicle_.Use<Prefs>();
}

}  // namespace vandrell
