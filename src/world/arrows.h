#pragma once

#include "platform/net/net_behaviour.h"

namespace vandrell {

/// Moves an object up and down between two heights at a steady speed.
struct Bob {
    double start = 0;      ///< The top.
    double end = 0;        ///< The bottom.
    bool forward = false;  ///< On its way down.

    void Advance(Object& object, double distance);
};

/// A speed or slow arrow. It sinks to 1.1 below where it was made, bobs there, and goes in time.
/// In the online chase its owner does so, and the copy follows.
class ArrowBounce final : public NetBehaviour {
public:
    double speed = 0.5;  ///< It moves half this many units a second.

    void OnStart() override;
    void OnStep() override;
    NetState WriteState() const override { return {Owner().Position()}; }
    void ReadState(const NetState& state) override { Unpack(state, curPos_); }

private:
    void OnCreate() override { curPos_ = Owner().Position(); }
    Sequence RemoveEverywhere();

    Bob bob_;
    bool isCopy_ = false;
    Vec3 curPos_{0};  ///< Where a copy glides to.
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
