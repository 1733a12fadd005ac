#pragma once

#include "art/props/weapons.h"
#include "art/vehicles/model.h"
#include "platform/physics/collider.h"

// The small things of a level. Each Build function is a Template.
namespace vandrell {

class Deformer;
class GunControl;

/// A box collider that meets those layers.
Collider& AddBox(Object& object, const art::Extent& box, LayerMask touches);
void FitDent(Deformer& dent, const Ref<MeshRenderer>& bodywork);

void BuildCoin(Object& coin);
void BuildYieldPickup(Object& pickup);
void BuildInvisiblePickup(Object& pickup);
void BuildSpeedArrow(Object& arrow);
void BuildSlowArrow(Object& arrow);
/// A rising amount, turned to face the chase camera.
void BuildPoints(Object& text);
void BuildFire(Object& fire);
void BuildGlassPane(Object& pane);
/// A car at the kerb. A vehicle in the lane beside it clips it and drives on.
void BuildParkedCar(Object& car);
/// Of a parked car from the middle of the road.
inline constexpr double kKerb = 4.5;

/// A gun with its muzzle at that place on a vehicle, pointing down the road.
GunControl& AddGun(Object& vehicle, art::Gun gun, const Vec3& muzzle);

}  // namespace vandrell
