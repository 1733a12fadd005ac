#pragma once

#include "art/vehicles/boats.h"
#include "art/vehicles/parts/coachwork.h"

// What all boats are built from.
namespace vandrell::art {

/// Paintwork that takes a little less than the whole tint, so that the pure colours that boats are
/// given come out softer, and black as charcoal.
inline constexpr Paint kGelcoat{Rgb(0xe6ecf5), 0, 0.7f, 0.84f};

struct Hull {
    float length, beam;
    float sternHeight, bowHeight;  ///< Of the gunwale, above the water.
    float entry = 0.55f;           ///< The share of the length over which it narrows to the bow.
    float bowWidth = 0;            ///< As a share of the beam; a barge has a blunt one.
    Vec2 well{0.5f, 0.93f};        ///< The sunken part of the deck, in shares from the bow.
    Paint deck = kWhite;
    Paint floor = Matt(0xb98a55);
    Paint rail = kTrim;

    float Z(float share) const { return (share - 0.5f) * length; }
    float HalfBeamAt(float share) const;
    float GunwaleAt(float share) const;
    float FloorHeight() const { return sternHeight - 0.38f; }
};

/// The topsides and a stripe down the foredeck are paintwork; the rest takes no tint.
void DrawHull(Coachwork& work, const Hull& hull, int stations);

struct Deckhouse {
    float front, back, halfWidth, floor, top;
    float rake = 0.3f;  ///< How far the windscreen leans back.
};

/// White walls, windows all round and a paintwork roof.
void DrawDeckhouse(MeshBuilder& b, const Deckhouse& house);
/// A windscreen that wraps round the front of an open cockpit.
void DrawWindscreen(MeshBuilder& b, Vec3f foot, float halfWidth);
void DrawOutboard(MeshBuilder& b, Vec3f at);
void DrawBowRail(MeshBuilder& b, const Hull& hull);
/// A ring that faces +z: a lifebuoy, or an old tyre for a fender.
void DrawRing(MeshBuilder& b, Vec3f center, float radius, const Paint& paint);

/// `top` is the height of the collider's box.
BoatModel FitBoat(Object& boat, const Hull& hull, float top, MeshRef mesh, TextureRef skin);

}  // namespace vandrell::art
