#pragma once

#include <string>

#include "platform/outside/ads.h"
#include "platform/scene/behaviour.h"

namespace vandrell {

/// Keeps one banner up for the rest of the run: at the bottom, but at the top in crime fighting,
/// where thumbs rest on the lower corners. Put it only in a scene that never loads twice.
class MyAdManager final : public Behaviour {
public:
    std::string adUnitId;

    void OnStart() override;
    void OnSceneLoaded(const std::string& scene) override;

private:
    void ShowFreshBanner();

    Banner bannerView;
    bool OnTop = false;
};

}  // namespace vandrell
