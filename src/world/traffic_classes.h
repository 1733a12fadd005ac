/*
 * Ties the engine's callbacks to Traffic: start, step and contact calls go straight to the
 * `traffic` member, which holds the state and does the work. The classes differ in the kind they
 * hand to it and in whether they pass on triggers. Only the road car and the speedboat do, as
 * their kinds turn the chosen suspect's wreck into a trigger. Messages come by another way,
 * through the table that Answers() returns.
 */
#pragma once

#include "world/traffic.h"

// The behaviours that scenes put on traffic. Each is a Traffic of one kind; its settings are those
// of its `traffic` member.
namespace vandrell {

// Traffic and suspects of the car levels.

class Cardamage2 final : public Behaviour {
public:
    // The Traffic keeps references to this behaviour and to the kind, which is a constant and so
    // outlives it. From 100 points of health, the fourth bullet at 30 each or a single rocket
    // wrecks it.
    Traffic traffic{*this, traffic_kind::kRoadCar};

    const Operations& Answers() const override;
    void OnStart() override { traffic.Start(); }
    void OnStep() override { traffic.Step(); }
    void OnContact(const Contact& contact) override { traffic.Touched(contact); }
    // Entered acts only for the chosen suspect, and only when the player is what came in.
    void OnTrigger(Object& other) override { traffic.Entered(other); }
};

class TruckDamage2 final : public Behaviour {
public:
    // Five bullets at 20 each, or two rockets at 50, wreck it.
    Traffic traffic{*this, traffic_kind::kRoadTruck};

    const Operations& Answers() const override;
    void OnStart() override { traffic.Start(); }
    void OnStep() override { traffic.Step(); }
    void OnContact(const Contact& contact) override { traffic.Touched(contact); }
};

class BusDamage2 final : public Behaviour {
public:
    Traffic traffic{*this, traffic_kind::kRoadBus};

    const Operations& Answers() const override;
    void OnStart() override { traffic.Start(); }
    void OnStep() override { traffic.Step(); }
    void OnContact(const Contact& contact) override { traffic.Touched(contact); }
};

// Traffic and suspects under the helicopter.

class Cardamage3 final : public Behaviour {
public:
    // Counts hits instead of losing health, and being rammed by the player counts as all eight.
    Traffic traffic{*this, traffic_kind::kHeliCar};

    const Operations& Answers() const override;
    void OnStart() override { traffic.Start(); }
    void OnStep() override { traffic.Step(); }
    void OnContact(const Contact& contact) override { traffic.Touched(contact); }
};

class TruckDamage3 final : public Behaviour {
public:
    // Shots do nothing to it, and its smash pays nothing.
    Traffic traffic{*this, traffic_kind::kHeliTruck};

    const Operations& Answers() const override;
    void OnStart() override { traffic.Start(); }
    void OnStep() override { traffic.Step(); }
    void OnContact(const Contact& contact) override { traffic.Touched(contact); }
};

class BusDamage3 final : public Behaviour {
public:
    Traffic traffic{*this, traffic_kind::kHeliBus};

    const Operations& Answers() const override;
    void OnStart() override { traffic.Start(); }
    void OnStep() override { traffic.Step(); }
    void OnContact(const Contact& contact) override { traffic.Touched(contact); }
};

// Traffic and suspects of the boat levels.

class CardamageBoat final : public Behaviour {
public:
    Traffic traffic{*this, traffic_kind::kSpeedboat};

    const Operations& Answers() const override;
    void OnStart() override { traffic.Start(); }
    void OnStep() override { traffic.Step(); }
    void OnContact(const Contact& contact) override { traffic.Touched(contact); }
    void OnTrigger(Object& other) override { traffic.Entered(other); }
};

class TruckDamageBoat final : public Behaviour {
public:
    Traffic traffic{*this, traffic_kind::kWorkboat};

    const Operations& Answers() const override;
    void OnStart() override { traffic.Start(); }
    void OnStep() override { traffic.Step(); }
    void OnContact(const Contact& contact) override { traffic.Touched(contact); }
};

class BusDamageBarge final : public Behaviour {
public:
    // Keeps its tag and skin when a car runs into it, though it is knocked all the same.
    Traffic traffic{*this, traffic_kind::kBarge};

    const Operations& Answers() const override;
    void OnStart() override { traffic.Start(); }
    void OnStep() override { traffic.Step(); }
    void OnContact(const Contact& contact) override { traffic.Touched(contact); }
};

}  // namespace vandrell
