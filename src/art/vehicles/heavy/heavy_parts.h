#pragma once

#include "art/vehicles/heavy.h"
#include "art/vehicles/parts/coachwork.h"
#include "art/vehicles/parts/livery.h"

// What trucks and buses have in common.
namespace vandrell::art {

inline constexpr float kHeavyHalfWidth = 1.42f;
inline constexpr PodStyle kBoxy{0.14f, 8};

struct HeavyKind {
    const char* name;
    float length, height;
    Vec2 band;  ///< The heights between which the livery's stripes and lettering lie.
    Livery livery;
    void (*draw)(Coachwork& work);
    float lettering = 0.48f;  ///< Its middle, as a share of the length from the nose.
};

HeavyModel BuildHeavy(Object& vehicle, const HeavyKind& kind);

/// A long box with soft ends, and with sections close enough to take a dent.
std::vector<Section> LongBox(float front, float back, float bottom, float top,
                             float halfWidth = kHeavyHalfWidth);
void DrawAxles(MeshBuilder& b, std::initializer_list<float> places);
/// A bumper with lamps and a number plate, whose face is at `z`.
void DrawHeavyTail(MeshBuilder& b, float z);
/// A bumper, a grille and headlamps for a nose at `z`.
void DrawHeavyNose(MeshBuilder& b, float z, float halfWidth);
void DrawTallMirrors(MeshBuilder& b, float y, float z);

}  // namespace vandrell::art
