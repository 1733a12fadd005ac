#pragma once

#include <string_view>

namespace vandrell {

class Prefs;

// How many models there are of each kind, the free one included where there is one.
inline constexpr int kPoliceCarModels = 11;
inline constexpr int kCivilianCarModels = 14;
inline constexpr int kBikeModels = 5;
inline constexpr int kBoatModels = 5;
inline constexpr int kHeliModels = 7;

/// The stored balance, which is created as 0 when missing.
int LoadCash(Prefs& prefs);
/// Adds to a stored number, and returns the sum. A second game on the same save may change the
/// number too: the amount is added to what it holds, never written over it.
int AddToStored(Prefs& prefs, std::string_view key, int amount);
/// A stored model number from 0 up to `count`; any other counts as model 0.
int StoredModel(const Prefs& prefs, std::string_view key, int count);
/// The civilian model, from 0, under a key that counts from 1; any other counts as model 0.
int StoredCivilianModel(const Prefs& prefs, std::string_view key);

}  // namespace vandrell
