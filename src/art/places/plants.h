#pragma once

#include <vector>

#include "art/places/site.h"

// What grows or lies about. A function that returns a Prop makes one in the given colours.
namespace vandrell::art {

using Colors = std::vector<Color>;

void Palm(const Site& site);
void SnowyPine(const Site& site);
void Pine(const Site& site);
void TallFir(const Site& site);
/// A swamp tree with a flared foot, hung with moss.
void Cypress(const Site& site);
void Saguaro(const Site& site);
void PricklyPear(const Site& site);
void LilyPads(const Site& site);
void Sunflowers(const Site& site);
void Fern(const Site& site);
Prop LeafyTree(Colors leaves);
Prop SlimTree(Colors leaves);
Prop Bush(Colors leaves);
Prop Coral(Colors colors);
Prop Grass(Color blades);
Prop Flowers(Colors petals);
Prop Boulder(Color stone);
/// For rows: a jagged block that breaks up the face of a cliff.
Prop Crag(Color stone, Color top);
/// A flat-topped tower of layered rock.
Prop Butte(Color stone, Color top);

}  // namespace vandrell::art
