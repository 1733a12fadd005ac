#pragma once

#include <string_view>

/// Names and addresses that a release of the game may want to change.
namespace vandrell::settings {

inline constexpr std::string_view kGameName = "Vandrell";
inline constexpr std::string_view kMakerName = "Tarnwick";

inline constexpr std::string_view kStoreLink = "https://store.example.org/vandrell";
inline constexpr std::string_view kHomePage = "https://www.example.org/tarnwick";
inline constexpr std::string_view kFeedbackAddress = "feedback@example.org";

/// An empty id shows no banner. With both set, two banners would lie over each other.
inline constexpr std::string_view kStartUpBannerUnit = "";
inline constexpr std::string_view kBannerUnit = "house-banner";

/// HOST:PORT of the room and account server; empty for one that the game runs on this machine.
inline constexpr std::string_view kDefaultServer = "";

}  // namespace vandrell::settings
