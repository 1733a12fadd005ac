#pragma once

#include "art/places/site.h"
#include "art/places/stretch.h"

// What lines the road and what crosses it.
namespace vandrell::art {

// For rows: these reach to the next one.
void GuardRail(const Site& site);
void PowerLine(const Site& site);
Prop Fence(Color wood);
Prop LowWall(Color stone);

void MarkerPost(const Site& site);
void StreetLamp(const Site& site);
void Lantern(const Site& site);
void TrafficLight(const Site& site);
/// One of the small things that stand on a pavement.
void StreetClutter(const Site& site);
void Buoy(const Site& site);
void Billboard(const Site& site);
/// Street lamps on alternating sides, and now and then a billboard, a signpost or a gantry.
void FurnishRoad(Stretch& stretch);
/// Buoys along the channel, and a sign now and then.
void FurnishChannel(Stretch& stretch);

// Crossings, for Stretch::Span. The bridges are one stretch long unless they say otherwise.
void Overpass(const Site& site);
void PipeBridge(const Site& site);
void CableCar(const Site& site);
Prop RockArch(Color stone, Color top);
Prop TrussBridge(Color steel, float height = 16);
Prop Trestle(Color wood);
/// One tower, with cables that sweep down for a stretch and a half either way.
Prop SuspensionTower(Color color, float thickness);
/// Carries a road across the channel.
void StayedBridge(const Site& site);

}  // namespace vandrell::art
