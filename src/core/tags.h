#pragma once

#include <string_view>

/// The tags by which behaviours find and recognise objects.
namespace vandrell::tag {

// The player's vehicle. In the online chase, the suspect's car and the police car.
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view PlayerPolice = "PlayerPolice";

// Traffic. Trucks and barges count as buses. A wreck re-tags itself Smashed.
inline constexpr std::string_view Cars = "Cars";
inline constexpr std::string_view Buses = "Buses";
inline constexpr std::string_view BadGuy = "BadGuy";
inline constexpr std::string_view Smashed = "Smashed";

// Hazards and shots.
inline constexpr std::string_view Obstacle = "Obstacle";
inline constexpr std::string_view DeathCollider = "DeathCollider";
inline constexpr std::string_view Bullet = "Bullet";
inline constexpr std::string_view Rocket = "Rocket";

// Triggers.
inline constexpr std::string_view Coin = "Coin";
inline constexpr std::string_view PickUpInvisible = "PickUpInvisible";
inline constexpr std::string_view PickUpYield = "PickUpYield";
inline constexpr std::string_view Glass = "Glass";
inline constexpr std::string_view Finish = "Finish";
inline constexpr std::string_view SpeedUp = "SpeedUp";
inline constexpr std::string_view SlowDown = "SlowDown";
inline constexpr std::string_view House = "House";

// Ground that throws dust.
inline constexpr std::string_view Dusty = "Dusty";

}  // namespace vandrell::tag
