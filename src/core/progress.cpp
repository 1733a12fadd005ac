#include "core/progress.h"

#include <algorithm>

#include "core/keys.h"
#include "platform/prefs/prefs.h"

namespace vandrell {

int LoadCash(Prefs& prefs) {
    // Added to, not set, so that a balance another game stores in the same frame is not lost.
    if (!prefs.Has(key::MyCash)) prefs.AddInt(key::MyCash, 0);
    return prefs.GetInt(key::MyCash);
}

int AddToStored(Prefs& prefs, std::string_view key, int amount) {
    return prefs.AddInt(key, amount);
}

int StoredModel(const Prefs& prefs, std::string_view key, int count) {
    const int model = prefs.GetInt(key);
    return model >= 0 && model < count ? model : 0;
}

int StoredCivilianModel(const Prefs& prefs, std::string_view key) {
    return std::max(StoredModel(prefs, key, kCivilianCarModels + 1) - 1, 0);
}

}  // namespace vandrell
