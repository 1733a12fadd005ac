#pragma once

#include "art/places/site.h"

namespace vandrell::art {

// Town.
void Hotel(const Site& site);
void Casino(const Site& site);
void Shop(const Site& site);
/// A building of a city street, about 20 along the road and 18 deep.
void CityBlock(const Site& site);
void Skyscraper(const Site& site);
/// A narrow pastel house for a terrace, about 10 along the road.
void RowHouse(const Site& site);
void Villa(const Site& site);
void FillingStation(const Site& site);
void FerrisWheel(const Site& site);

// Country.
void Farmhouse(const Site& site);
void Chalet(const Site& site);
void Church(const Site& site);
void Barn(const Site& site);
void Silo(const Site& site);
void GrainElevator(const Site& site);
void WaterTower(const Site& site);
void Saloon(const Site& site);
void WindPump(const Site& site);
void WindTurbine(const Site& site);
void HayBale(const Site& site);
void Balloon(const Site& site);
Prop Cattle(Color hide, Color head);

// Industry.
void Mill(const Site& site);
void Chimney(const Site& site);
void BlastFurnace(const Site& site);
void CoolingTower(const Site& site);
void StorageTank(const Site& site);
void OilPump(const Site& site);
void Derrick(const Site& site);
void Containers(const Site& site);
void DockCrane(const Site& site);
/// For rows: it reaches to the next one.
void FreightWagon(const Site& site);

// Shore.
void Parasol(const Site& site);
void LifeguardHut(const Site& site);
void StiltHut(const Site& site);
void ThatchedHut(const Site& site);
void Pier(const Site& site);
void Lighthouse(const Site& site);
void Sailboat(const Site& site);
void Steamboat(const Site& site);
void CargoShip(const Site& site);

}  // namespace vandrell::art
