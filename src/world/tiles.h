#pragma once

#include "platform/scene/behaviour.h"

// The road never ends: two tiles lie end to end, and each leaps over the other once the player's
// vehicle is a whole tile past its origin.
namespace vandrell {

class Bike;
class Boat;
class Car;
class Heli;

inline constexpr double kTileLength = 1411;

/// Moves a tile two lengths ahead if a vehicle at that z is more than one length past it.
void Leapfrog(Object& tile, double vehicleZ, double length);

/// A tile of a car level. Without a car it stays where it is.
class GroundReplacement final : public Behaviour {
public:
    double ReplaceValue = kTileLength;  ///< The tile's length.

    void OnStart() override;
    void OnFrame() override;

private:
    Ref<Car> player_;
};

/// A tile of a helicopter level.
class GroundReplacementScene013 final : public Behaviour {
public:
    void OnStart() override;
    void OnFrame() override;

private:
    Ref<Heli> player_;
};

/// A tile of a motorbike level.
class GroundReplacementScene022 final : public Behaviour {
public:
    void OnStart() override;
    void OnFrame() override;

private:
    Ref<Bike> player_;
};

/// A tile of a boat level.
class GroundReplacementScene037 final : public Behaviour {
public:
    void OnStart() override;
    void OnFrame() override;

private:
    Ref<Boat> player_;
};

}  // namespace vandrell
