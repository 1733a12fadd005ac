/*
 * Finds the value in force for an upgrade line by searching its stored tier keys from the highest
 * down.
 */
#include "core/upgrades.h"

#include <fmt/core.h>

#include "platform/prefs/prefs.h"

namespace vandrell {

std::string UpgradeLine::Key(int tier) const {
    return fmt::format("{}{:02}", keyStem, tier);
}

int UpgradeLine::Value(const Prefs& prefs) const {
    for (int tier = kUpgradeTiers; tier >= 1; --tier) {
        const std::string key = Key(tier);
        if (!prefs.Has(key)) continue;
        const int stored = prefs.GetInt(key);
        // With CashHow03 the highest key present and holding 0, CoinInterval gives tiers[2], which
        // is 35.
        return stored > 0 ? stored : tiers[tier - 1];
    }
    return basic;
}

}  // namespace vandrell
