/*
 * Sets the prices and stock of four garages and puts the vehicle being browsed on show. Button
 * messages go through each Answers() to the garage's shelf, and the shelf calls back into
 * ChangeTruck with an index from 0. The car garage swaps between a retextured police car and
 * spawned civilian cars, the bike and boat garages retexture one model, and the helicopter garage
 * spawns a model for each index.
 */
#include "frontend/garages.h"

#include "core/keys.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

// clang-format off
constexpr std::array kCarPrices{
    100'000,   170'000,   290'000,   360'000,   470'000,  // Police liveries.
    650'000,   720'000,   890'000,   990'000,   1'200'000,
    1'400'000, 1'600'000, 1'800'000, 2'000'000, 2'200'000, 2'400'000, 2'600'000,  // Civilian cars.
    2'800'000, 3'000'000, 3'200'000, 3'400'000, 3'600'000, 3'800'000, 4'000'000,
};
// clang-format on
constexpr std::array kBikeAndBoatPrices{0, 300'000, 450'000, 750'000, 1'000'000};
// The length of a price list is the length of its shelf, so these seven prices need seven entries
// in Helis.
constexpr std::array kHeliPrices{0,         1'700'000, 2'900'000, 4'300'000,
                                 5'900'000, 7'900'000, 10'000'000};

constexpr int kCarStatsPictures = 10;

}  // namespace

// The free livery is not on the shelf, so shelf index 0 is stored as car 1. The other garages
// include their free vehicle and use the index unchanged.
const GarageStock kCarStock{"Car", "Got yourself a new car!", kCarPrices,
                            [](int index) { return key::OwnedCar(index + 1); }};
const GarageStock kBikeStock{
    "Bike",      "Got yourself a new Bike!", kBikeAndBoatPrices, key::OwnedBike,
    key::MyBike, key::SetPreviousPurchases2};
const GarageStock kBoatStock{
    "Boat",      "Got yourself a new Boat!", kBikeAndBoatPrices, key::OwnedBoat,
    key::MyBoat, key::SetPreviousPurchases4};
const GarageStock kHeliStock{"Heli",      "Got yourself a new Heli!", kHeliPrices, key::OwnedHeli,
                             key::MyHeli, key::SetPreviousPurchases3};

const Operations& CustomiseControlNGUI::Answers() const {
    return GarageShelf::Buttons<CustomiseControlNGUI>();
}

void CustomiseControlNGUI::OnStart() {
    shelf.Open();
    PutOnLivery(0);
}

// The shelf holds the liveries first: index 3 gives civilian = -7, a police livery, while index 12
// gives 2, the third entry of PatrolCars.
void CustomiseControlNGUI::ChangeTruck(int index) {
    const int civilian = index - kLiveriesForSale;
    const bool police = civilian < 0;
    OriginalCar->SetActive(police);
    if (CarPatrolCar) CarPatrolCar->Destroy();
    if (police) {
        PutOnLivery(index);
        shelf.ShowStats("TruckStats", index + 1);
    } else {
        CarPatrolCar = TheWorld().Spawn(PatrolCars.at(civilian), PatrolCarPos->Position(),
                                        PatrolCarPos->Rotation());
        if (civilian < kCarStatsPictures) shelf.ShowStats("TruckStats", civilian + 1);
    }
    // Comes after the spawn, because for a civilian car the message goes to the new object.
    Send(police ? truck : CarPatrolCar, msg::ResetRotation);
    PolicePadge->sprite = police ? "PoliceBadgeiPhone" : "RunAway";
    PoliceType->text = police ? "Police" : "RunAway";
}

void CustomiseControlNGUI::PutOnLivery(int index) {
    MyBody->material.texture = MyMaterial.at(index);
    for (const auto& wheel : MyWheels) wheel->material.texture = MyMaterial.at(index);
}

const Operations& CustomiseBikeControlNGUI::Answers() const {
    return GarageShelf::Buttons<CustomiseBikeControlNGUI>();
}

void CustomiseBikeControlNGUI::OnStart() {
    shelf.Open();
    MyBody->material.texture = MyMaterial.at(0);
}

void CustomiseBikeControlNGUI::ChangeTruck(int index) {
    Send(truck, msg::ResetRotation);
    MyBody->material.texture = MyMaterial.at(index);
    shelf.ShowStats("BikeStats", index + 1);
}

const Operations& CustomiseBoatControlNGUI::Answers() const {
    return GarageShelf::Buttons<CustomiseBoatControlNGUI>();
}

void CustomiseBoatControlNGUI::OnStart() {
    shelf.Open();
    MyBody->material.texture = MyMaterial.at(0);
}

void CustomiseBoatControlNGUI::ChangeTruck(int index) {
    Send(truck, msg::ResetRotation);
    MyBody->material.texture = MyMaterial.at(index);
    // Set on each change, or the previous boat's tint would stay on the new skin.
    MyBody->material.color = kBoatTints.at(index);
    shelf.ShowStats("BoatStats", index + 1);
}

const Operations& CustomiseHeliControlNGUI::Answers() const {
    return GarageShelf::Buttons<CustomiseHeliControlNGUI>();
}

void CustomiseHeliControlNGUI::ChangeTruck(int index) {
    shelf.ShowStats("HeliStats", index + 1);
    if (clone) clone->Destroy();
    // Index 3 is spawned 1.4 above the mount, the others exactly at it.
    const Vec3 raise = kAxisY * (index == kRaisedModel ? kRaise : 0);
    clone = TheWorld().Spawn(Helis.at(index), HeliMount->Position() + raise);
}

}  // namespace vandrell
