/*
 * Names the scenes outside the level catalogue as compile-time constants, each spelled exactly
 * like the text it holds, so code can refer to a scene without repeating a string literal.
 */
#pragma once

#include <string_view>

/// The scenes that are not levels of the catalogue.
namespace vandrell::screen {

inline constexpr std::string_view Introduction = "Introduction";
inline constexpr std::string_view Menu = "Menu";
inline constexpr std::string_view SellectPolice = "SellectPolice";
inline constexpr std::string_view Sellect = "Sellect";
inline constexpr std::string_view SellectCar = "SellectCar";
inline constexpr std::string_view SellectHeli = "SellectHeli";
inline constexpr std::string_view SellectBike = "SellectBike";
inline constexpr std::string_view SellectBoat = "SellectBoat";
inline constexpr std::string_view Store = "Store";
inline constexpr std::string_view Customise = "Customise";
inline constexpr std::string_view CustomiseBike = "CustomiseBike";
inline constexpr std::string_view CustomiseBoat = "CustomiseBoat";
inline constexpr std::string_view CustomiseHeli = "CustomiseHeli";
// kChaseStart names this scene as the place of the online chase's start call, so changing the text
// changes that rule too.
inline constexpr std::string_view Sellect2Photon = "Sellect2Photon";
inline constexpr std::string_view Scene01Photon = "Scene01Photon";

}  // namespace vandrell::screen
