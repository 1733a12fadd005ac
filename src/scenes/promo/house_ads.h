#pragma once

#include <vector>

#include "platform/outside/ads.h"
#include "platform/scene/object.h"

namespace vandrell {

/// The game's ad provider. We have no ad network, so it shows promotions of the game's own store
/// and garages.
class HouseAds final : public Ads {
public:
    explicit HouseAds(World& world) : world_(world) {}

    Banner ShowBanner(const std::string& unitId, BannerPosition position) override;
    /// As with a network's videos, there is none while offline or while one is playing.
    bool IsVideoReady(std::string_view placement) const override;
    void ShowVideo(std::string_view placement, std::function<void(VideoResult)> done) override;

    void BeginFrame() override;
    void EndFrame() override { RefreshBanners(); }

private:
    struct Strip {
        std::weak_ptr<void> handle;
        Ref<Object> object;
        BannerPosition position;
    };

    void RefreshBanners();

    World& world_;
    std::vector<Strip> strips_;
    Ref<Object> video_;
    /// Of videos that could not be shown; they hear so in the next frame.
    std::vector<std::function<void(VideoResult)>> refused_;
};

}  // namespace vandrell
