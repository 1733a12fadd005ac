/*
 * Handles parked cars, roadside obstacles and spinning wheels. The two obstacle behaviours differ
 * in their distance from the middle of the road and hand their start, steps and contacts to an
 * Obstacle, which must be started first because Step reads the player found in Start. A rammed
 * obstacle is thrown aside, while a parked car stays put and pays once.
 */
#include "world/roadside.h"

#include "core/keys.h"
#include "core/messages.h"
#include "core/progress.h"
#include "core/tags.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/world.h"
#include "world/rewards.h"

namespace vandrell {
namespace {

constexpr double kRedrawBehind = 30;
constexpr double kRearmAhead = 1;
constexpr KnockStyle kThrownAside{.lift = 5};

// One template serves both behaviours because each has a public member named obstacle; each type
// gets its own static table.
template <class T>
const Operations& ObstacleAnswers() {
    static const Operations table{
        On(msg::StopAll, [](T& self) { self.obstacle.damage.Halt(); }),
        On("EndRace", [](T& self) { self.obstacle.damage.Burn(); }),
    };
    return table;
}

}  // namespace

void CarDamageAband::OnStart() {
    player_ = TheWorld().FindTagged(tag::Player);
    dent.Prepare(Owner());
    myweight_ = 2000 - 100 * StoredModel(Use<Prefs>(), key::MyTruck, kPoliceCarModels);
}

void CarDamageAband::OnContact(const Contact& contact) {
    if (contact.other->tag != tag::Player) return;
    // Later rams only make a sound: no dent, no glass and no pay.
    if (GivenPoints) return Crash(crashsmall);

    if (glassbreak) glassbreak->Emit();
    const double strength = ImpactStrength(Owner(), contact, myweight_);
    dent.OnMeshForce(contact.point, strength);
    // Pays two dollars per unit of strength, rounded after doubling: 12.3 gives 25.
    const int points = RoundToInt(2 * strength);
    GivenPoints = true;
    Send(player_, msg::AddCash, points);
    Send(player_, msg::CarDamaged);
    FloatAmount(Points3D, Owner(), points);
    Crash(crashbig);
}

void CarDamageAband::Crash(const SoundRef& sound) {
    // Both sounds share one cooldown, so a light touch right after the first ram stays silent.
    if (crashSound_.Take(Now(), kCrashSoundGap)) Ref(Owner().Get<AudioSource>())->PlayOnce(sound);
}

void Obstacle::Start() {
    side_ = PlaceInDrawnLane(behaviour_.Owner(), offset_);
    player_ = PlayerVehicle::Find(behaviour_.TheWorld());
    damage.Prepare();
}

void Obstacle::Step() {
    const double behind = player_.Lead(behaviour_.Owner());
    // The flag allows one draw per pass; without it the obstacle would hop between lanes at each
    // step while it is more than 30 behind. At 31 behind it draws, and only when it is carried to
    // more than 1 ahead can it draw again.
    if (behind > kRedrawBehind && !damage.IsSmashed() && !changedposition_) {
        changedposition_ = true;
        side_ = PlaceInDrawnLane(behaviour_.Owner(), offset_);
    } else if (behind < -kRearmAhead) {
        changedposition_ = false;
    }
}

void Obstacle::Touched(const Contact& contact) {
    if (contact.other->tag != tag::Player || damage.IsSmashed()) return;
    damage.DamageCar(kThrownAside, side_, contact);
    damage.Burn();
}

const Operations& ObstacleDamageCarCase::Answers() const {
    return ObstacleAnswers<ObstacleDamageCarCase>();
}

const Operations& ObstacleDamageWheel::Answers() const {
    return ObstacleAnswers<ObstacleDamageWheel>();
}

void WheelsRotate::OnFrame() {
    // A wheel that has flown off is soon gone.
    for (const auto& wheel : MyWheels) {
        if (wheel) wheel->Turn(speed * DeltaTime(), kAxisX);
    }
}

}  // namespace vandrell
