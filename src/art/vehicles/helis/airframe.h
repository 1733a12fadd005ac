#pragma once

#include "art/vehicles/parts/fittings.h"
#include "art/vehicles/parts/livery.h"

namespace vandrell::art {

enum class Tail { Rotor, Lattice, Ducted, TwinFins, Vee };
enum class Rotors { Single, Stacked, SideBySide };

/// The measures from which a helicopter is built.
struct Airframe {
    const char* name;
    struct {
        float length, width, height;
        float roundness;  ///< As in PodStyle.
        float snout;      ///< 0 is a bubble nose and 1 a long, low one.
    } cabin;
    float boom;  ///< Its length behind the cabin.
    Tail tail;
    Rotors rotors;
    int blades;
    bool wheels;
    bool jets;
    bool rockets;
    Livery livery;

    static constexpr float kBelly = 0.45f;
    float Z(float share) const { return (share - 0.5f) * cabin.length; }
    float Roof() const { return kBelly + cabin.height; }
    float BoomHeight() const { return kBelly + cabin.height * 0.68f; }
    float TailEnd() const { return Z(1) + boom; }
    /// The main rotor's hub; the left one of a pair that stands side by side.
    Vec3f Hub() const { return {rotors == Rotors::SideBySide ? 1.75f : 0, Roof() + 0.68f, 0.1f}; }
    Vec3f TailHub() const {
        return tail == Tail::Ducted ? Vec3f(0, BoomHeight() + 0.1f, TailEnd() + 0.35f)
                                    : Vec3f(0.2f, BoomHeight() + 0.45f, TailEnd());
    }
    /// The left gun's muzzle and the left jet's nozzle.
    Vec3f Muzzle() const {
        return {cabin.width / 2 + (rockets ? 0.62f : 0.34f), kBelly + (rockets ? 0 : 0.05f),
                -0.95f};
    }
    Vec3f Nozzle() const { return {cabin.width * 0.27f, Roof() - 0.04f, Z(0.88f)}; }
    LightBar Lights() const { return {{0, Roof() + 0.36f, Z(0.68f)}, {0.3f, 0.15f, 0.3f}, 0.16f}; }
};

/// All of it but the rotors.
MeshRef AirframeMesh(const Airframe& frame);

}  // namespace vandrell::art
