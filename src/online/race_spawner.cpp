#include "online/race_spawner.h"

#include <algorithm>
#include <utility>

#include "car/car.h"
#include "core/messages.h"
#include "core/online_rules.h"
#include "core/screens.h"
#include "core/tags.h"
#include "online/matchmaking.h"
#include "platform/audio/mixer.h"
#include "platform/base/log.h"
#include "platform/net/network.h"
#include "platform/physics/body.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

// Of 13 draws, 7 give a slow arrow and the rest a speed arrow.
constexpr int kArrowDraws = 13, kSlowDraws = 7;

/// From the race's start to the first state of the other player's car, which the other game
/// streams as its own race starts: a slow load and a lossy line take a few seconds of it. Past
/// this, nothing is coming.
constexpr std::chrono::seconds kOtherCarPatience{10};
// The host hears the guest's car before its own race starts. The guest waits for a host whose
// race never comes longer than the server gives that host from the guest racing, with a second
// for the server's sweep and the way back, so that the server has judged the host first.
static_assert(kOtherCarPatience > kMatchDeadlines.streamingToRace + kMatchDeadlines.hostToRace +
                                      std::chrono::seconds(1));
/// A longer wait between two frames is this game standing still itself, stopped or held by a
/// tool, and not the other's silence: a game at a tenth of a core waits a tenth of a second.
constexpr std::chrono::seconds kLongestFrame{1};

constexpr double kGlideRate = 4;      // shares of the remaining way a second
constexpr double kJumpDistance = 15;  // units

std::string PathOf(const NetTemplate& kind) {
    return std::string(kNetTemplateFolder) + kind.name;
}

}  // namespace

const Operations& PhotonInstansiatePoliceCar::Answers() const {
    static const Operations table{On(msg::MakeArrowsAt, &PhotonInstansiatePoliceCar::MakeArrows)};
    return table;
}

void PhotonInstansiatePoliceCar::OnCreate() {
    for (const NetTemplate* kind :
         {&PoliceCar, &PlayerCar, &PhotonPolice, &SlowArrow, &SpeedArrow}) {
        Net().Offer(PathOf(*kind), kind->build);
    }

    const bool master = opened_ = Net().IsMaster();
    Object& car = master ? CreateAt(PoliceCar, *PoliceCarPos) : CreateAt(PlayerCar, *PlayerCarPos);
    ownCar_ = car.Get<Car>();
    Equip(car);
    if (master) Send(car, msg::LoadOriginalCarsPhotonNotMaster, Owner());
    Send(SceneCamera, msg::SetTargetCar, car);
    Send(CarNGUIGO, msg::SetPlayerCar, car);
    if (!master) Send(car, msg::LoadOriginalCarsPhotonNotMaster, Owner());
    log::Debug("{} = {}", master ? "Counter01" : "Counter02", ++counter_);
}

// The opponent may have gone in the second before the load, when nothing here could hear of it.
void PhotonInstansiatePoliceCar::OnStart() {
    lastFrame_ = WallClock::now();
    otherCarDue_ = lastFrame_ + kOtherCarPatience;
    if (Net().WasLost() || Net().Players().size() < 2) BackToMatchmaking();
}

// The other game may still be in the room, and so never be reported gone: one that has frozen,
// or that streams its car for a moment and then stands still, sends nothing more, but its
// connection holds. A touch with a car that has stopped counts for nothing, and the police cannot
// win by distance, so such a race would never end. It ends with no result, as when the other
// player leaves. The guest streams its car before the host's race loads, so the host counts from
// the last state that came in the matchmaking screen. A race already decided is left to its
// tally.
void PhotonInstansiatePoliceCar::OnFrame() {
    const WallClock::time_point now = WallClock::now();
    if (now - std::exchange(lastFrame_, now) > kLongestFrame) wentOn_ = now;
    const auto other = std::ranges::find_if(Net().Players(), [this](const RoomPlayer& player) {
        return player.id != Net().LocalPlayer();
    });
    if (other == Net().Players().end()) return;
    const std::optional<WallClock::time_point> heard = Net().StatesCameFrom(other->id);
    if (!heard) {
        if (now < otherCarDue_) return;
        log::Info("The other player's car never came");
        BackToMatchmaking("Your opponent never showed up.");
    } else if (now - std::max(*heard, wentOn_) >= kRivalSilence && ownCar_ &&
               !ownCar_->TheRun().smashed) {
        log::Info("The other player's car has sent nothing for {} ms",
                  std::chrono::duration_cast<std::chrono::milliseconds>(now - *heard).count());
        BackToMatchmaking("Your opponent stopped racing.");
    }
}

// A tutorial may be holding time and sound, and no menu would let them go.
void PhotonInstansiatePoliceCar::OnDestroy() {
    TheWorld().SetTimeScale(1);
    Use<Mixer>().SetPaused(false);
}

Object& PhotonInstansiatePoliceCar::CreateAt(const NetTemplate& kind, const Object& place) {
    return Net().Create(PathOf(kind), place.Position(), place.Rotation());
}

void PhotonInstansiatePoliceCar::Equip(Object& car) const {
    Send(car, msg::SetSirenSound, SirenSound);
    Send(car, msg::SetCarNGUI, CarNGUIGO);
    Send(car, msg::SetSeparateAudio, SeparateAudio);
    Send(car, msg::SetCamera, SceneCamera);
}

void PhotonInstansiatePoliceCar::CanStartChase() {
    // Once, however many cars the other peer sees fit to create.
    if (std::exchange(chaseStarted_, true)) return;
    chaseStartedAt_ = WallClock::now();
    const Ref<Object> suspect = TheWorld().FindTagged(tag::Player);
    const Ref<Object> police = TheWorld().FindTagged(tag::PlayerPolice);
    for (const Ref<Object>& car : {suspect, police}) {
        if (car) Send(car, msg::StartPhotonRace);
    }
    if (Net().IsMaster()) return;

    for (const Ref<Object>& place : PhotonPolicePos) {
        Object& parked = CreateAt(PhotonPolice, *place);
        Send(parked, msg::SetPlayer, suspect);
        Send(parked, msg::SetPolicePlayer, police);
    }
}

void PhotonInstansiatePoliceCar::MakeArrows(Vec3 position) {
    // A peer that claims to be far ahead has every roadblock passed, for an arrow, in every step.
    if (!Net().MayCreate()) return;
    const bool slow = Chance().Int(0, kArrowDraws) < kSlowDraws;
    Net().Create(PathOf(slow ? SlowArrow : SpeedArrow), position);
}

void PhotonInstansiatePoliceCar::OnFocus(bool focused) {
    if (focused) return;
    log::Debug("focus = {}", focused);
    BackToMatchmaking();
}

// A broken connection also reports the other player gone; the matchmaking screen tells that itself.
// A rival who goes before the race is under way has walked out of it, and whoever opened it is
// keen to race: it opens a new one as soon as it is back, as it does when a guest goes before the
// race has loaded.
void PhotonInstansiatePoliceCar::OnPlayerLeft(const RoomPlayer& /*player*/) {
    const bool early =
        !chaseStarted_ || WallClock::now() - chaseStartedAt_ < kMatchDeadlines.underWay;
    SelectControl2NGUIPhoton::OpensAtOnce = early && opened_ && Net().IsConnected();
    BackToMatchmaking(Net().IsConnected() ? "Your opponent left the race." : "");
}

// The server took this player for one that walked out of the match, as a game that stops in the
// race's first seconds does.
void PhotonInstansiatePoliceCar::OnPutOutOfRoom() {
    BackToMatchmaking(RoomRefusalText(Net().RoomRefusal()));
}

void PhotonInstansiatePoliceCar::OnQuit() {
    Net().HangUp();
}

void PhotonInstansiatePoliceCar::BackToMatchmaking(std::string why) {
    if (std::exchange(goingBack_, true)) return;
    Net().HangUp(std::move(why));
    TheWorld().LoadScene(screen::Sellect2Photon);
}

void PhotonPlayerCar::OnCreate() {
    spawner_ = TheWorld().Find<PhotonInstansiatePoliceCar>();
    correctPlayerPos_ = Owner().Position();
    if (SceneName() != screen::Scene01Photon) return;

    IsMyCar = IsOwnedHere();
    log::Debug("{} is {}", Owner().tag, IsMyCar ? "my own car" : "a copy");
    if (!IsMyCar) {
        Send(Owner(), msg::PhotonCopyDisablePhysics);
        spawner_->Equip(Owner());
        Send(Owner(), msg::LoadOriginalCarsPhotonMaster);
    } else if (!Net().IsMaster()) {
        Send(Owner(), msg::CanMakeArrows);
    }
}

void PhotonPlayerCar::OnStart() {
    if (!IsMyCar) spawner_->CanStartChase();
}

void PhotonPlayerCar::OnStep() {
    if (IsMyCar) return;
    const Vec3 position = Owner().Position();
    const Vec3 predicted = correctPlayerPos_ + currentVelocity_ * (Now() - updateTime_);
    const bool near = glm::distance(position, correctPlayerPos_) < kJumpDistance;
    Owner().SetPosition(near ? Lerp(position, predicted, kGlideRate * DeltaTime())
                             : correctPlayerPos_);
    // The glide alone trails by a quarter of the speed. Above 65 units/s that is past the jump
    // distance, and the copy would leap forward twice a second.
    Ref(Owner().Get<Body>())->velocity = currentVelocity_;
}

// A car that a tutorial holds keeps its velocity, but for the other player it stands still.
NetState PhotonPlayerCar::WriteState() const {
    return {Owner().Position(), Ref(Owner().Get<Body>())->velocity * TheWorld().TimeScale()};
}

void PhotonPlayerCar::ReadState(const NetState& state) {
    if (Unpack(state, correctPlayerPos_, currentVelocity_)) updateTime_ = Now();
}

}  // namespace vandrell
