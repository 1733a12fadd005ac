/*
 * Asks for a banner at the start, on the load of a crime-fighting scene and on the first load
 * after one.
 */
#include "services/ad_manager.h"

#include "core/levels.h"

namespace vandrell {

void MyAdManager::OnStart() {
    Owner().KeepAcrossLoads();
    ShowFreshBanner();
}

void MyAdManager::OnSceneLoaded(const std::string& scene) {
    const std::optional<Level> level = FindLevel(scene);
    const bool crimeFighting = level && level->mode == Mode::CrimeFighting;
    if (!IsLive() || (!crimeFighting && !OnTop)) return;
    OnTop = crimeFighting;
    ShowFreshBanner();
}

void MyAdManager::ShowFreshBanner() {
    // Lets go of the old banner before the new one is requested.
    bannerView.reset();
    bannerView =
        Use<Ads>().ShowBanner(adUnitId, OnTop ? BannerPosition::Top : BannerPosition::Bottom);
}

}  // namespace vandrell
