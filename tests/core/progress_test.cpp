/*
 * Checks what upgrades and stored numbers yield when tiers are skipped or the values are extreme.
 */
#include "core/progress.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/keys.h"
#include "core/upgrades.h"
#include "platform/prefs/prefs.h"

namespace vandrell {
namespace {

TEST(Progress, TheHighestBoughtTierCounts) {
    Prefs prefs("");
    EXPECT_EQ(upgrade::CoinInterval.Value(prefs), 60);
    prefs.SetInt("CashHow02", 45);
    EXPECT_EQ(upgrade::CoinInterval.Value(prefs), 45);
    // The key's presence counts, not the number under it: 0 is stored, yet tier 5 gives 15.
    prefs.SetInt("CashHow05", 0);
    EXPECT_EQ(upgrade::CoinInterval.Value(prefs), 15);
}

TEST(Progress, WildStoredValuesNeitherWrapNorLeaveTheirRange) {
    Prefs prefs("");
    prefs.SetInt(key::MyCash, INT_MAX - 1);
    EXPECT_EQ(AddToStored(prefs, key::MyCash, 500), INT_MAX);
    // Models 1 to 14 are stored one-based; the values outside that range give model 0.
    for (const auto& [stored, model] : {std::pair{INT_MIN, 0}, {0, 0}, {1, 0}, {14, 13}, {15, 0}}) {
        prefs.SetInt(key::MyPatrol, stored);
        EXPECT_EQ(StoredCivilianModel(prefs, key::MyPatrol), model) << stored;
    }
}

}  // namespace
}  // namespace vandrell
