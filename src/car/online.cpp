/*
 * Connects the car to the online game. OnlineAnswers maps each message to what the car does: store
 * an object it is handed, raise a flag that other methods test, load a model, or start an ending.
 * A losing car goes through LongOnlineEnd, with wreck, fire and tally, and the other one through
 * ShortOnlineEnd. Both do nothing once the run is smashed, so messages that arrive late or twice
 * do not end it again.
 */
#include "car/car.h"
#include "core/keys.h"
#include "core/messages.h"
#include "core/progress.h"
#include "core/tags.h"
#include "platform/base/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/stand_in.h"

namespace vandrell {
namespace {

void Keep(Ref<Object>& field, const Ref<Object>& value, std::string_view name) {
    field = value;
    log::Debug("Sat {}", name);
}

}  // namespace

// Handlers take the car as an argument and capture nothing. Those that return a Sequence hand back
// an ending that runs over many steps; the others finish at once.
Operations Car::OnlineAnswers() {
    using Given = const Ref<Object>&;
    return {
        On(msg::SetCamera, [](Car& car, Given it) { Keep(car.rig.camera1, it, "Camera"); }),
        On(msg::SetPoliceCar, [](Car& car, Given it) { Keep(car.PoliceCar, it, "PoliceCar"); }),
        On(msg::SetSirenSound,
           [](Car& car, Given it) { Keep(car.rig.sirensnd, it, "SirenSound"); }),
        On(msg::SetCarNGUI, [](Car& car, Given it) { Keep(car.rig.CarNGUI, it, "CarNGUI"); }),
        On(msg::SetSeparateAudio,
           [](Car& car, Ref<Component> source) {
               // A component of another kind gives null here, which clears whatever was set
               // before.
               car.rig.SeparateAudio = dynamic_cast<AudioSource*>(source.Get());
           }),
        On(msg::PhotonCopyDisablePhysics, [](Car& car) { car.run_.IsPhotonCopy = true; }),
        On(msg::CanMakeArrows, [](Car& car) { car.isAbleToMakeArrows_ = true; }),
        On(msg::StartPhotonRace, [](Car& car) { car.canStartRaceNow_ = true; }),
        On(msg::LoadOriginalCarsPhotonMaster,
           [](Car& car) { car.LoadOnlineModel(key::EnemyCar, "EnemyCar"); }),
        On(msg::LoadOriginalCarsPhotonNotMaster,
           [](Car& car, Given spawner) {
               // MakeArrows sends its online arrows through this object.
               car.photonInstantiator_ = spawner;
               car.LoadOnlineModel(key::MyPatrol, "PlayerCar");
           }),
        On(msg::DetonatePhotonAll, [](Car& car) { return car.LongOnlineEnd(false); }),
        On("DetonatePhotonPlayer", [](Car& car) { return car.LongOnlineEnd(true); }),
        On(msg::DetonatePhotonPlayerLost, [](Car& car) { return car.LongOnlineEnd(false); }),
        On(msg::DetonatePhotonOther, [](Car& car) { return car.ShortOnlineEnd(false); }),
        On(msg::DetonatePhotonPolice, [](Car& car) { return car.ShortOnlineEnd(true); }),
    };
}

void Car::LoadOnlineModel(std::string_view key, std::string_view logName) {
    const Prefs& prefs = Use<Prefs>();
    log::Debug("{}01 {}", logName, prefs.GetInt(key));
    ShowCivilianModel(StoredCivilianModel(prefs, key));
    if (mycars_ != 0) log::Debug("{}02 {}", logName, prefs.GetInt(key));
    // Must follow the model's loading, since SetWheels takes tuning and stance from mycars_ and
    // mounts the colliders where the wheel graphics are.
    SetWheels();
}

bool Car::IsLeftByItsOwner(const Object& other) {
    // The other peer's cars and roadblocks drive on by their last news when its game has died.
    const StandIn* copy = other.Get<StandIn>();
    // An object without a StandIn is an ordinary one, and touching it counts. On true, OnContact
    // drops the whole contact.
    if (!copy || !copy->IsGone()) return false;
    log::Debug("A touch with {} counts for nothing: its owner has gone quiet", other.name);
    return true;
}

void Car::EndGamePhotonSuspectGotCought() {
    // The car tagged Player is the one that loses, whichever of the two noticed the touch. Both
    // endings report the collision.
    Start(Owner().tag == tag::Player ? LongOnlineEnd(true) : ShortOnlineEnd(true));
}

// For the car that lost: it burns, and the tally runs.
Sequence Car::LongOnlineEnd(bool reportCollision) {
    if (run_.smashed) co_return;
    Wreck();
    run_.TellTagged(tag::Cars, msg::StopAll);
    co_await Wait{kGameOverDelay};

    CatchFire();
    // The report waits until the car burns, and goes out before the tally. ShortOnlineEnd, which
    // has no delay before it, reports at once.
    if (reportCollision) Send(rig.CarNGUI, msg::GameOverPhotonPlayerCollision, Owner().tag);
    co_await TallyAndRest();
}

// For the other one: it only stops.
Sequence Car::ShortOnlineEnd(bool reportCollision) {
    if (run_.smashed) co_return;
    run_.Halt();
    run_.Sounds().Stop();
    if (reportCollision) Send(rig.CarNGUI, msg::GameOverPhotonPlayerCollision, Owner().tag);
    run_.Sounds().PlayOnce(rig.FinishFireWorksSND);
    co_await Rest();
}

}  // namespace vandrell
