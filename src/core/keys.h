#pragma once

#include <array>
#include <string>
#include <string_view>

/// The keys of the stored progress. Saves depend on their spelling, slips included. Star records
/// are in levels.h and the store's upgrades in upgrades.h.
namespace vandrell::key {

// Money in whole dollars, settings and counters.
inline constexpr std::string_view MyCash = "MyCash";
inline constexpr std::string_view HaveMusic = "HaveMusic";
inline constexpr std::string_view UseShadows = "UseShadows";
inline constexpr std::string_view Arcade = "Arcade";
inline constexpr std::string_view AdRunTime = "AdRunTime";

// Present once the tutorial has been shown.
inline constexpr std::string_view FirstTime = "FirstTime";
inline constexpr std::string_view FirstTimePatrol = "FirstTimePatrol";

// The chosen models. MyPatrol counts from 1, and 0 means none; the others count from 0.
inline constexpr std::string_view MyTruck = "MyTruck";
inline constexpr std::string_view MyPatrol = "MyPatrol";
inline constexpr std::string_view MyBike = "MyBike";
inline constexpr std::string_view MyBoat = "MyBoat";
inline constexpr std::string_view MyHeli = "MyHeli";

// Present when owned.
inline constexpr std::string_view Weapon02 = "Weapon02";
inline constexpr std::string_view Weapon03 = "Weapon03";
/// Police cars are numbers 1 to 10 and civilian cars 11 to 24: "Car01", "Car010", "Car024".
inline std::string OwnedCar(int number) {
    return "Car0" + std::to_string(number);
}
/// Model 0 is free and has no key; model 1 is "Bike02".
inline std::string OwnedBike(int model) {
    return "Bike0" + std::to_string(model + 1);
}
inline std::string OwnedBoat(int model) {
    return "Boat0" + std::to_string(model + 1);
}
inline std::string OwnedHeli(int model) {
    return "Heli0" + std::to_string(model + 1);
}

// Present once the motorbike (2), helicopter (3) or boat (4) garage has marked every model up to
// the chosen one as owned.
inline constexpr std::string_view SetPreviousPurchases2 = "SetPreviousPurchases2";
inline constexpr std::string_view SetPreviousPurchases3 = "SetPreviousPurchases3";
inline constexpr std::string_view SetPreviousPurchases4 = "SetPreviousPurchases4";

// The next loading tip, from 1.
inline constexpr std::string_view Tips = "Tips";
inline constexpr std::string_view TipsBike = "TipsBike";
inline constexpr std::string_view TipsHeli = "TipsHeli";
inline constexpr std::string_view TipsBoat = "TipsBoat";

// The online chase.
inline constexpr std::string_view EnemyCar = "EnemyCar";
inline constexpr std::string_view PlayerLevel = "PlayerLevel";
inline constexpr std::string_view WonCount = "WonCount";
inline constexpr std::string_view LevelProgress = "LevelProgress";
inline constexpr std::string_view WonGame1 = "WonGame1";
inline constexpr std::string_view CurrentSlot = "CurrentSlot";
inline constexpr std::string_view DifLevel = "DifLevel";
inline constexpr std::array<std::string_view, 3> SlotPrizes{"Slot1Prize", "Slot2Prize",
                                                            "Slot3Prize"};

// Outside services; all are tested by presence.
inline constexpr std::string_view RemoveTwitterButton = "RemoveTwitterButton";
inline constexpr std::string_view RemoveFaceBookButton = "RemoveFaceBookButton";
inline constexpr std::string_view RemoveYouTubeButton = "RemoveYouTubeButton";
inline constexpr std::string_view AuthintecatedFB = "AuthintecatedFB";
inline constexpr std::string_view AuthintecatedTW = "AuthintecatedTW";
inline constexpr std::string_view RegisteredUser = "RegisteredUser";

}  // namespace vandrell::key
