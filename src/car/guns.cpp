#include "car/car.h"
#include "core/messages.h"

namespace vandrell {
namespace {

enum Weapon { kGun = 1, kFastGun, kRockets };

}  // namespace

void Car::SetWeapon(int weapon) {
    if (weapon < kGun || weapon > kRockets) return;
    CurGunType = weapon;
    // Rockets keep the pace of the gun that was chosen before them.
    if (weapon != kRockets) gunRate_ = weapon == kFastGun ? kGunRate / 3 : kGunRate;
}

void Car::WorkGuns() {
    if (shooting_ && !firingGun_ && !run_.smashed) {
        firingGun_ = Guns[CurGunType - 1];
        SendSilent(firingGun_,
                   CurGunType == kRockets ? msg::StartShootingRocket : msg::StartShootingEvery,
                   gunRate_);
    } else if (!shooting_ && firingGun_) {
        // Letting go stops the gun that was started, even if another weapon has been chosen since,
        // and after the run has ended too: a gun held through the crash would fire on over the
        // wreck and the tally, for nothing later would stop it.
        SendSilent(std::exchange(firingGun_, nullptr), msg::StopShooting);
    }
}

}  // namespace vandrell
