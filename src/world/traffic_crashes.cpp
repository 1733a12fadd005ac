// Traffic that is rammed, shot or run into.
#include <algorithm>

#include "core/messages.h"
#include "core/tags.h"
#include "platform/base/log.h"
#include "world/traffic.h"

namespace vandrell {
namespace {

// What a shot from the helicopter counts, of the hits that wreck a car.
constexpr int kHitsToWreck = 8;
// At a rate of 4 the suspect is wrecked by two bullets, at 3 by three (9 passes 8) and at 2 by
// four.
constexpr ByState<int> kChoosenHitRate{13, 3, {4, 3, 2}, 0};
// At 1, 2 and 3 it takes eight, four and three bullets. A rocket counts no more than a bullet
// against these cars.
constexpr ByState<int> kNotChoosenHitRate{13, 3, {1, 2, 3}, 0};
constexpr KnockStyle kShotDown{.keepsHeight = true, .lift = 5, .turnsTrigger = true};

}  // namespace

// The order of the tests matters. Kinds that count hits take shots and ramming alike to CountHit.
// For the others a shot goes no further than the second branch, even if it does no harm. A chosen
// suspect ignores traffic cars that touch it.
void Traffic::Touched(const Contact& contact) {
    const std::string& other = contact.other->tag;
    const bool shot = other == tag::Bullet || other == tag::Rocket;
    if (kind_.underFire == UnderFire::CountsHits && (shot || other == tag::Player)) {
        CountHit(contact);
    } else if (shot) {
        if (kind_.underFire == UnderFire::LosesHealth) LoseHealth(contact);
    } else if (other == tag::Player) {
        DamageCar(contact);
    } else if (other == tag::Cars && !gotChoosen_) {
        PileInto(contact);
    }
}

void Traffic::Entered(const Object& other) {
    if (!gotChoosen_ || other.tag != tag::Player) return;
    KnockStyle style = kind_.route.knock;
    // Smashed() times the removal by goneAfterSmash, so the knock's own timer is dropped. This is
    // done on a copy, as the kind is shared.
    if (kind_.end.goneAfterSmash) style.lifetime.reset();
    damage.KnockThrough(style, lane_, other);
    EndRace();
}

void Traffic::DamageCar(const Contact& contact) {
    damage.DamageCar(kind_.route.knock, lane_, contact);
    EndRace();
}

void Traffic::EndRace() {
    damage.Burn();
    // The maximum keeps a race that is already in a later state from being set back.
    race_ = std::max(race_, Race::Ended);
    if (gotChoosen_ && kind_.end.drivenThrough) damage.SetTrigger(true);
}

void Traffic::Smashed() {
    // However often the message comes, the smash pays once and the removal is set once.
    if (GivenPoints) return;
    Self().tag = tag::Smashed;
    WearSmashedSkin();
    GivenPoints = true;
    // A car that the helicopter shoots down pays by the speed of its own wreck.
    const Body& measured = kind_.underFire == UnderFire::CountsHits ? *body_ : *player_.body;
    if (kind_.scores) ReportSmash(player_.object, SmashPoints(measured));
    if (kind_.end.goneAfterSmash) Self().DestroyAfter(*kind_.end.goneAfterSmash);
}

void Traffic::LoseHealth(const Contact& contact) {
    const bool bullet = contact.other->tag == tag::Bullet;
    // Under bullets a road truck goes 100, 80, 60, 40, 20, 0, and zero already counts as wrecked.
    health_ -= bullet ? kind_.bulletHarm : kind_.rocketHarm;
    Send(player_.object, bullet ? msg::MakeSparks : msg::MakeExplosion, contact.point);
    contact.other->Destroy();
    if (health_ > 0) return;

    if (isCrimeFighting_) {
        const auto end = gotChoosen_ ? msg::EndChaseCrimeFighting : msg::EndCrimeFighting;
        Send(player_.object, end, Self());
        log::Debug("got damaged sending {} to car", end.name);
        log::Debug("got damaged Destroying");
    }
    DamageCar(contact);
}

void Traffic::CountHit(const Contact& contact) {
    const std::string& other = contact.other->tag;
    const bool bullet = other == tag::Bullet;
    const bool rammed = other == tag::Player;
    // Ramming, or a rocket on the suspect, fills the count at once.
    if (rammed || (!bullet && gotChoosen_)) {
        hitcount_ = kHitsToWreck;
    } else {
        hitcount_ +=
            (gotChoosen_ ? kChoosenHitRate : kNotChoosenHitRate).In(behaviour_.SceneName());
    }
    log::Debug("{} hit {}", other, hitcount_);
    // Hits on a wreck still add to the count, but must not knock it or pay again.
    if (hitcount_ < kHitsToWreck || damage.IsSmashed()) return;

    // The knock comes before Smashed(), which pays by the speed of this car's own body.
    damage.DamageCar(kShotDown, lane_, contact);
    // A rocket is left to RocketControl, which removes it shortly after its first contact.
    if (bullet) contact.other->Destroy();
    if (gotChoosen_ && !rammed) {
        Smashed();
        SendSilent(player_.object, msg::MakeNew, Self());
        log::Debug("I got hit by a {} i am inside if !smashed - I GotChoosen",
                   bullet ? "bullet" : "Rocket");
    }
    // Smashed() has already set this tag on a suspect that was shot; rammed and unchosen cars get
    // it here.
    Self().tag = tag::Smashed;
    EndRace();
}

// The new tag comes first: of two cars that meet, the one told second then stays whole.
void Traffic::PileInto(const Contact& contact) {
    if (kind_.pileUp.retags) Self().tag = tag::Smashed;
    if (kind_.pileUp.reskins) WearSmashedSkin();
    DamageCar(contact);
    AskForReplacement();
}

// Cars and the kinds with namesItself send themselves as the argument; other trucks and buses ask
// without one.
void Traffic::AskForReplacement() {
    const bool truck = kind_.role == TrafficRole::Truck;
    if (IsCar()) {
        const bool underHeli = kind_.underFire == UnderFire::CountsHits;
        SendSilent(player_.object, underHeli ? msg::MakeNew : msg::Destroyed, Self());
    } else if (kind_.namesItself) {
        SendSilent(player_.object, truck ? msg::MakeNewTruckFor : msg::MakeNewBusFor, Self());
    } else {
        SendSilent(player_.object, truck ? msg::MakeNewTruck : msg::MakeNewBus);
    }
}

}  // namespace vandrell
