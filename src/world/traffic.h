#pragma once

#include <vector>

#include "world/speed_ups.h"
#include "world/traffic_kinds.h"

namespace vandrell {

/// One car, truck, bus or vessel: it meets the player in its lane, is placed ahead again once it
/// has been passed, and may be chosen as the suspect. Its behaviour's object needs a Body, a
/// Collider and an AudioSource. It is never turned, so its model has its nose toward -z.
class Traffic {
public:
    Damage damage;
    /// Cars only.
    SuspectMarker marker;
    /// The bodywork. All of it takes the drawn skin or tint, and the first the smashed skin.
    std::vector<Ref<MeshRenderer>> vehicle;
    /// With TrafficPaint::Palette, 26 skins: 0 to 11 clean, 13 to 24 their smashed twins, and 25 a
    /// smashed skin for any other. With the other paints, the last is the smashed skin.
    std::vector<TextureRef> mycolors;

    Traffic(Behaviour& behaviour, const TrafficKind& kind)
        : damage(behaviour), behaviour_(behaviour), kind_(kind) {}

    const TrafficKind& Kind() const { return kind_; }
    /// The lane it keeps or is gliding to.
    Lane TheLane() const { return lane_; }

    void Start();
    void Step();
    void Touched(const Contact& contact);
    void Entered(const Object& other);

    void Choosen();
    void SetMyNewPos(double z);
    void GiveWay();
    void Smashed();
    void StopAll();
    void EndRace();

private:
    static constexpr int kFullHealth = 100;

    Object& Self() const { return behaviour_.Owner(); }
    bool IsCar() const { return kind_.role == TrafficRole::Car; }
    void Place();
    void DrawPaint();
    void WearSmashedSkin();
    void Flee(double trafficSpeed);
    void LieAsWreck();

    void DamageCar(const Contact& contact);
    void LoseHealth(const Contact& contact);
    void CountHit(const Contact& contact);
    void PileInto(const Contact& contact);
    void AskForReplacement();

    Behaviour& behaviour_;
    const TrafficKind& kind_;
    PlayerVehicle player_;
    Ref<Body> body_;
    double speedrate_ = 1;
    bool isCrimeFighting_ = false;

    Lane lane_ = Lane::Right;
    bool gaveWay_ = false;
    bool gotChoosen_ = false;
    bool GivenPoints = false;
    Race race_ = Race::On;
    SpeedUps speedUps_;
    Cooldown dodge_;
    int health_ = kFullHealth;
    int hitcount_ = 0;
};

}  // namespace vandrell
