#pragma once

#include "platform/scene/sequence.h"
#include "pursuit/rig.h"

namespace vandrell {

/// Where the parts of an impact show: a flash and sparks at once, smoke and glass a moment later.
struct ImpactStyle {
    double lift = 0;          ///< Of the flash and the sparks above the other object's origin.
    double debrisHeight = 0;  ///< Of the glass, and of smoke at the other object.
    bool sparksOnVehicle = false;
    bool smokeBehindVehicle = false;
    bool flashStays = false;  ///< The flash plays wherever it last was.
};

namespace impact {
inline constexpr double kHigh = 2;
inline constexpr double kLow = 0.23;

inline constexpr ImpactStyle Smash{kHigh, kHigh};
inline constexpr ImpactStyle CarCrash{kHigh, kHigh, true, true};  // ShowBamEffect
inline constexpr ImpactStyle CarOnBus{kHigh, kHigh, false, true};
inline constexpr ImpactStyle BikeCrash{kHigh, kLow, true, true};
inline constexpr ImpactStyle LowSmash{0, kLow};
inline constexpr ImpactStyle LowCrash{0, kLow, true, true};
inline constexpr ImpactStyle BoatOnBarge{0, kLow, false, true};
inline constexpr ImpactStyle HeliOnBus{0, kLow, false, false, true};
}  // namespace impact

void EmitSparks(const VehicleRig& rig, const Vec3& point);
/// Takes 0.1 s. The smoke and glass follow `other` while it exists, and else stay at `point`.
Sequence PlayImpact(const VehicleRig& rig, Ref<Object> vehicle, ImpactStyle style, Vec3 point,
                    Ref<Object> other);

}  // namespace vandrell
