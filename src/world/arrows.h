#pragma once

#include "platform/scene/behaviour.h"

namespace vandrell {

/// Moves an object up and down between two heights at a steady speed.
struct Bob {
    double start = 0;      ///< The top.
    double end = 0;        ///< The bottom.
    bool forward = false;  ///< On its way down.

    void Advance(Object& object, double distance);
};

/// A speed or slow arrow. It sinks to 1.1 below where it was made, bobs there, and goes in time.
class ArrowBounce final : public Behaviour {
public:
    double speed = 0.5;  ///< It moves half this many units a second.

    void OnStart() override;
    void OnStep() override;

private:
    Bob bob_;
};

/// A marker that bobs 2 to 4 units above where it was placed.
class ArrowControl final : public Behaviour {
public:
    void OnStart() override;
    void OnFrame() override;

private:
    Bob bob_;
};

}  // namespace vandrell
