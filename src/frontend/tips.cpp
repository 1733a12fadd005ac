/*
 * Picks the tip list and the saved counter that belong to a vehicle, and turns that counter into a
 * number that can be shown. TipsFor pairs a key with one of the four arrays below, and the family
 * it returns merely views the array, which lasts for the whole run. Text does not check its
 * number, so a saved one should come through Stored first.
 */
#include "frontend/tips.h"

#include "core/keys.h"
#include "platform/prefs/prefs.h"

namespace vandrell {
namespace {

// Tips are numbered by position, from 1 to 18 here, and the save keeps such a number. A tip added
// at the end leaves old numbers as they are, while one put in the middle shifts the tips after it.
constexpr std::string_view kCarTips[]{
    "Tips: Switch lane in the right time",
    "Tips: When chasing keep your eyes on the suspect",
    "Tips: Collect Pickups to help arresting the suspects",
    "Tips: California unlocks by completing Florida States",
    "Tips: Texas unlocks by completing California States",
    "Tips: Colorado unlocks by completing Texas States",
    "Tips: Complete Florida's first level at 100/kms",
    "Tips: Complete Florida's second level at 150/kms",
    "Tips: Complete Florida's third level at 200/kms",
    "Tips: Complete California's first level at 250/kms",
    "Tips: Complete California's second level at 300/kms",
    "Tips: Complete California's third level at 350/kms",
    "Tips: Complete Texas's first level at 400/kms",
    "Tips: Complete Texas's second level at 450/kms",
    "Tips: Complete Texas's third level at 500/kms",
    "Tips: Complete Colorada's first level at 550/kms",
    "Tips: Complete Colorada's second level at 600/kms",
    "Tips: Complete Colorada's third level at 650/kms",
};

// Seventeen tips. The distances are plain text that nothing here checks against the levels, so a
// changed goal must be changed here by hand.
constexpr std::string_view kBikeTips[]{
    "Tips: Switch lane in the right time to avoid obstacles",
    "Tips: Smash into suspect when he is in range",
    "Tips: Pefrom tricks by touching the trick number button",
    "Tips: Make sure to deactivate the trick in time",
    "Tips: You can't switch lane when you are performing a trick",
    "Tips: When chasing, tricks will be deactivated automatically",
    "Tips: Complete Virginia's first level at 300/kms",
    "Tips: Complete Virginia's second level at 500/kms",
    "Tips: Complete Virginia's third level at 750/kms",
    "Tips: Complete Oregon's first level at 850/kms",
    "Tips: Complete Oregon's second level at 1000/kms",
    "Tips: Complete Oregon's third level at 1100/kms",
    "Tips: Complete Montana's first level at 1250/kms",
    "Tips: Complete Montana's second level at 1400/kms",
    "Tips: Complete Montana's third level at 1500/kms",
    "Tips: Oregon unlocks by completing Virginia's States",
    "Tips: Montana unlocks by completing Oregon's States",
};

// Fourteen tips, against 18 for cars: a number such as 16 is good for a car and out of range here,
// so the two could not share a counter.
constexpr std::string_view kHeliTips[]{
    "Tips: Pan left and right to avoid the cranes",
    "Tips: When suspect is in range you will start shooing",
    "Tips: Time the shooting with the suspect's speed and lane",
    "Tips: Complete Nevada's first level at 300/kms",
    "Tips: Complete Nevada's second level at 500/kms",
    "Tips: Complete Nevada's third level at 750/kms",
    "Tips: Complete Ohio's first level at 850/kms",
    "Tips: Complete Ohio's second level at 1000/kms",
    "Tips: Complete Ohio's third level at 1100/kms",
    "Tips: Complete Missouri's first level at 1250/kms",
    "Tips: Complete Missouri's second level at 1400/kms",
    "Tips: Complete Missouri's third level at 1500/kms",
    "Tips: Ohio unlocks by completing Nevada's States",
    "Tips: Missouri unlocks by completing Ohio's States",
};

constexpr std::string_view kBoatTips[]{
    "Tips: Go left and right to avoid the boats",
    "Tips: When chasing keep your eyes on the suspect",
    "Tips: Collect Pickups to help smashing the suspects",
    "Tips: SouthCarolina unlocks by completing Louisiana's States",
    "Tips: Hawaii unlocks by completing SouthCarolina's States",
    "Tips: Complete Louisiana's first level at 300/kms",
    "Tips: Complete Louisiana's second level at 350/kms",
    "Tips: Complete Louisiana's third level at 400/kms",
    "Tips: Complete SouthCarolina's first level at 450/kms",
    "Tips: Complete SouthCarolina's second level at 500/kms",
    "Tips: Complete SouthCarolina's third level at 550/kms",
    "Tips: Complete Hawaii's first level at 600/kms",
    "Tips: Complete Hawaii's second level at 650/kms",
    "Tips: Complete Hawaii's third level at 700/kms",
};

}  // namespace

// Vehicles without a case of their own get the car tips. The lengths travel in the spans, so
// adding to an array needs no change here.
TipFamily TipsFor(Vehicle vehicle) {
    switch (vehicle) {
        case Vehicle::Bike: return {key::TipsBike, kBikeTips};
        case Vehicle::Heli: return {key::TipsHeli, kHeliTips};
        case Vehicle::Boat: return {key::TipsBoat, kBoatTips};
        default: return {key::Tips, kCarTips};
    }
}

// A number outside the list falls back to 1, so the result can go straight to Text. With the 14
// boat tips, 14 is kept and reads entry 13, while 0 and 15 both give 1. The save itself is left
// unchanged.
int TipFamily::Stored(const Prefs& prefs) const {
    const int number = prefs.GetInt(key);
    return number >= 1 && number <= Count() ? number : 1;
}

}  // namespace vandrell
