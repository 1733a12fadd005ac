#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vandrell {

class Prefs;

inline constexpr int kUpgradeTiers = 5;

/// One of the store's six lines of upgrades. Buying a tier stores its value under its key.
struct UpgradeLine {
    std::string_view keyStem;
    int basic;  ///< With no tier bought.
    std::array<int, kUpgradeTiers> tiers;

    /// Tier 1 to 5: "CashHow01" to "CashHow05".
    std::string Key(int tier) const;
    /// What the highest bought tier stores. Every value is a positive amount of seconds or
    /// dollars, so a stored one that is not counts as its tier's own.
    int Value(const Prefs& prefs) const;
};

namespace upgrade {
inline constexpr UpgradeLine CoinInterval{"CashHow", 60, {50, 45, 35, 25, 15}};
inline constexpr UpgradeLine CoinValue{"CashVal", 5, {7, 10, 15, 20, 25}};
inline constexpr UpgradeLine InvisibleInterval{"InvisibleHow", 70, {60, 55, 50, 45, 40}};
inline constexpr UpgradeLine InvisibleDuration{"InvisibleDur", 10, {15, 20, 25, 30, 35}};
inline constexpr UpgradeLine YieldInterval{"YieldHow", 40, {35, 30, 25, 20, 15}};
inline constexpr UpgradeLine YieldDuration{"YieldDur", 10, {15, 20, 25, 30, 35}};
}  // namespace upgrade

}  // namespace vandrell
