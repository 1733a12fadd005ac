#pragma once

#include "platform/scene/message.h"

/// Every named message, once, with its argument. A name is that of the operation that answers it.
namespace vandrell::msg {

// From the player's vehicle to the HUD.
inline constexpr Message<int> GotCash{"GotCash"};
inline constexpr Message<> ShowYield{"ShowYield"};
inline constexpr Message<> HideYield{"HideYield"};
inline constexpr Message<> ShowInvisible{"ShowInvisible"};
inline constexpr Message<> HideInvisible{"HideInvisible"};
inline constexpr Message<> ShowTutorial01{"ShowTutorial01"};
inline constexpr Message<> ShowTutorial02{"ShowTutorial02"};
inline constexpr Message<> ShowTutorial03{"ShowTutorial03"};
inline constexpr Message<> ShowTrickButton01{"ShowTrickButton01"};
inline constexpr Message<> ShowTrickButton02{"ShowTrickButton02"};
inline constexpr Message<> ShowTrickButton03{"ShowTrickButton03"};
inline constexpr Message<> HideTrickButton01{"HideTrickButton01"};
inline constexpr Message<> HideTrickButton02{"HideTrickButton02"};
inline constexpr Message<> HideTrickButton03{"HideTrickButton03"};
inline constexpr Message<> BikeChaseStarted{"BikeChaseStarted"};
inline constexpr Message<> BikeDoingWheely{"BikeDoingWheely"};
inline constexpr Message<> BikeDoneWheely{"BikeDoneWheely"};
inline constexpr Message<> HideShootButton{"HideShootButton"};
inline constexpr Message<> ShowUnlockedLevel{"ShowUnlockedLevel"};
inline constexpr Message<> ShowUnlockedState{"ShowUnlockedState"};
inline constexpr Message<> ShowNewStars{"ShowNewStars"};
inline constexpr Message<int> SetFinishedLevel{"SetFinishedLevel"};
inline constexpr Message<int> GameWon{"GameWon"};
inline constexpr Message<> GameOver{"GameOver"};
inline constexpr Message<> ShowGameOverBack{"ShowGameOverBack"};
inline constexpr Message<int> ShowCarsDestroyed{"ShowCarsDestroyed"};
inline constexpr Message<int> ShowCashEarned{"ShowCashEarned"};
inline constexpr Message<> ShowTotalTime{"ShowTotalTime"};
inline constexpr Message<int> ShowBonus{"ShowBonus"};
inline constexpr Message<> ShowAds{"ShowAds"};

// From a car to the HUD at the end of an online chase, with the tag of the sender.
inline constexpr Message<std::string> GameOverPhoton{"GameOverPhoton"};
inline constexpr Message<std::string> GameOverPhoton50km{"GameOverPhoton50km"};
inline constexpr Message<std::string> GameOverPhotonPlayerCollision{
    "GameOverPhotonPlayerCollision"};

// From the HUD to the player's vehicle. The menus' swipe relay also sends the four directions.
inline constexpr Message<> GoLeft{"GoLeft"};
inline constexpr Message<> GoRight{"GoRight"};
inline constexpr Message<> GoUp{"GoUp"};
inline constexpr Message<> GoDown{"GoDown"};
inline constexpr Message<> StartShooting{"StartShooting"};
inline constexpr Message<> StopShooting{"StopShooting"};
inline constexpr Message<int> SetWeapon{"SetWeapon"};
inline constexpr Message<> TutorialClicked{"TutorialClicked"};
inline constexpr Message<> HideTutorial03{"HideTutorial03"};
inline constexpr Message<> ContinuePlaying{"ContinuePlaying"};
inline constexpr Message<> DetonatePhotonAll{"DetonatePhotonAll"};
inline constexpr Message<> DetonatePhotonOther{"DetonatePhotonOther"};
inline constexpr Message<> DetonatePhotonPlayerLost{"DetonatePhotonPlayerLost"};
inline constexpr Message<> DetonatePhotonPolice{"DetonatePhotonPolice"};

// From the player's vehicle to traffic and suspects.
inline constexpr Message<> Choosen{"Choosen"};
inline constexpr Message<> Smashed{"Smashed"};
inline constexpr Message<> GiveWay{"GiveWay"};
inline constexpr Message<double> SetMyNewPos{"SetMyNewPos"};
inline constexpr Message<> StopAll{"StopAll"};
inline constexpr Message<> ActInvisible{"ActInvisible"};
inline constexpr Message<> ActNormal{"ActNormal"};

// From traffic, suspects and roadside objects to the player's vehicle. An object is the sender.
inline constexpr Message<Ref<Object>> GotAway{"GotAway"};
inline constexpr Message<Ref<Object>> GotAwayBus{"GotAwayBus"};
inline constexpr Message<> CarDamaged{"CarDamaged"};
inline constexpr Message<int> HitCar{"HitCar"};
inline constexpr Message<> NextCar{"NextCar"};
inline constexpr Message<Ref<Object>> Destroyed{"Destroyed"};
inline constexpr Message<Ref<Object>> MakeNew{"MakeNew"};
inline constexpr Message<> MakeNewBus{"MakeNewBus"};
inline constexpr Message<> MakeNewTruck{"MakeNewTruck"};
inline constexpr Message<int> AddCash{"AddCash"};
// From the spring camera's rating: store what the run has made since it last stored it.
inline constexpr Message<> SaveCash{"SaveCash"};
inline constexpr Message<Vec3> MakeSparks{"MakeSparks"};
inline constexpr Message<Vec3> MakeExplosion{"MakeExplosion"};
inline constexpr Message<Ref<Object>> EndCrimeFighting{"EndCrimeFighting"};
inline constexpr Message<Ref<Object>> EndChaseCrimeFighting{"EndChaseCrimeFighting"};
// The suspect motorbike does not name itself; the barges and working boats do.
inline constexpr Message<> BadGuyGotAway{"GotAway"};
inline constexpr Message<Ref<Object>> MakeNewBusFor{"MakeNewBus"};
inline constexpr Message<Ref<Object>> MakeNewTruckFor{"MakeNewTruck"};

// To the follow camera. The helicopter's also answers GoDown.
inline constexpr Message<> AdjustSmoothTime{"AdjustSmoothTime"};
inline constexpr Message<> SlowDown{"SlowDown"};
inline constexpr Message<> rotate{"rotate"};
inline constexpr Message<> followdown{"followdown"};
inline constexpr Message<Ref<Object>> SetTargetCar{"SetTargetCar"};

// To the guns, with the seconds between shots. They also answer StopShooting.
inline constexpr Message<double> StartShootingEvery{"StartShooting"};
inline constexpr Message<double> StartShootingRocket{"StartShootingRocket"};

// To other things in a level.
inline constexpr Message<double> DistanceTimer{"DistanceTimer"};
/// With the vehicle that broke the pane, which it pays.
inline constexpr Message<Ref<Object>> BreakGlass{"BreakGlass"};
inline constexpr Message<> EmitFireWorks{"EmitFireWorks"};
inline constexpr Message<> ChangeToInvisible{"ChangeToInvisible"};
inline constexpr Message<> ChangeToNormal{"ChangeToNormal"};
inline constexpr Message<> DisableFire{"DisableFire"};
inline constexpr Message<> FadeIn{"FadeIn"};

// Setting up the online chase.
inline constexpr Message<Ref<Object>> SetSirenSound{"SetSirenSound"};
inline constexpr Message<Ref<Object>> SetCarNGUI{"SetCarNGUI"};
inline constexpr Message<Ref<Object>> SetCamera{"SetCamera"};
inline constexpr Message<Ref<Object>> SetPoliceCar{"SetPoliceCar"};
inline constexpr Message<Ref<Component>> SetSeparateAudio{"SetSeparateAudio"};
inline constexpr Message<Ref<Object>> LoadOriginalCarsPhotonNotMaster{
    "LoadOriginalCarsPhotonNotMaster"};
inline constexpr Message<> LoadOriginalCarsPhotonMaster{"LoadOriginalCarsPhotonMaster"};
inline constexpr Message<> PhotonCopyDisablePhysics{"PhotonCopyDisablePhysics"};
inline constexpr Message<> CanMakeArrows{"CanMakeArrows"};
inline constexpr Message<> StartPhotonRace{"StartPhotonRace"};
inline constexpr Message<Ref<Object>> SetPlayer{"SetPlayer"};
inline constexpr Message<Ref<Object>> SetPolicePlayer{"SetPolicePlayer"};
inline constexpr Message<Ref<Object>> SetPlayerCar{"SetPlayerCar"};
inline constexpr Message<Vec3> MakeArrowsAt{"MakeArrows"};
inline constexpr Message<std::string> SetDetails{"SetDetails"};
inline constexpr Message<int> SetCarRating{"SetCarRating"};

// Remote calls between peers. A text is the tag of a car.
inline constexpr Message<std::string> EndPhotonGame{"EndPhotonGame"};
inline constexpr Message<std::string> EndPhotonGame50km{"EndPhotonGame50km"};
inline constexpr Message<std::string> EndPhotonGamePlayerCollision{"EndPhotonGamePlayerCollision"};
inline constexpr Message<int> UpdateTrack{"UpdateTrack"};
inline constexpr Message<> LoadRace{"LoadRace"};

// On the front-end screens.
inline constexpr Message<> ResetRotation{"ResetRotation"};
inline constexpr Message<> OnClick{"OnClick"};

// Repeating calls, which a behaviour schedules on itself.
inline constexpr Message<> CheckProgress{"CheckProgress"};
inline constexpr Message<> MakeCoins{"MakeCoins"};
inline constexpr Message<> MakeInvisible{"MakeInvisible"};
inline constexpr Message<> MakeYield{"MakeYield"};
inline constexpr Message<> MakeArrows{"MakeArrows"};
inline constexpr Message<> MakeCranes{"MakeCranes"};
inline constexpr Message<> SearchForOpponents{"SearchForOpponents"};
inline constexpr Message<> CycleThroughOpponents{"CycleThroughOpponents"};
inline constexpr Message<> FindRooms{"FindRooms"};
inline constexpr Message<> RoomStillExist{"RoomStillExist"};

}  // namespace vandrell::msg
