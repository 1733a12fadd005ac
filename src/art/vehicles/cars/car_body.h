#pragma once

#include "art/vehicles/cars/car_shape.h"
#include "art/vehicles/parts/coachwork.h"
#include "art/vehicles/parts/fittings.h"

namespace vandrell::art {

/// A player's car is seen close up; traffic has about a third of its triangles.
enum class Detail { Traffic, Player };

/// A car's whole body but for the wheels, ready for a skin. `key` names the shape and the detail.
MeshRef CarBodyMesh(const std::string& key, const CarShape& shape, Detail detail);

/// The height of the bonnet, the window ledge or the boot at a place along the car.
float DeckHeight(const CarShape& shape, float z);
float ArchRadius(const CarShape& shape);
LightBar LightBarOf(const CarShape& shape);
/// The mouth of the left exhaust pipe.
Vec3f ExhaustOf(const CarShape& shape);

/// Lamps, grille, bumpers and mirrors, laid onto the finished shells.
void DrawCarTrim(Coachwork& work, const CarShape& shape, Detail detail);
void DrawCarExtras(Coachwork& work, const CarShape& shape, Detail detail);

}  // namespace vandrell::art
