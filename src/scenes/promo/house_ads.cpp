/*
 * Serves the game's ad requests with its own banners and videos. A banner lasts as long as the
 * caller holds its handle: strips_ keeps only a weak pointer, and RefreshBanners removes strips
 * whose handle has expired.
 */
#include "scenes/promo/house_ads.h"

#include <utility>

#include "platform/outside/device.h"
#include "platform/scene/world.h"
#include "platform/ui/ui.h"
#include "scenes/promo/promo.h"

namespace vandrell {

Banner HouseAds::ShowBanner(const std::string& unitId, BannerPosition position) {
    if (unitId.empty()) return nullptr;
    Banner handle = std::make_shared<char>();
    const Template strip = [position](Object& object) { promo::BuildBanner(object, position); };
    strips_.push_back({handle, world_.Spawn(strip, Vec3(0)), position});
    RefreshBanners();
    return handle;
}

void HouseAds::RefreshBanners() {
    BannerMargins& margins = world_.Use<Ui>().bannerMargins;
    // Rebuilt from zero each time, so two strips at one edge still reserve one height, and a
    // removed strip reserves none.
    margins = {};
    for (const Strip& strip : strips_) {
        if (strip.handle.expired()) {
            strip.object->SetActive(false);
            strip.object->Destroy();
        } else {
            (strip.position == BannerPosition::Top ? margins.top : margins.bottom) =
                promo::kBannerHeight;
        }
    }
    std::erase_if(strips_, [](const Strip& strip) { return strip.handle.expired(); });
}

bool HouseAds::IsVideoReady(std::string_view /*placement*/) const {
    return world_.Use<Device>().online && !video_;
}

void HouseAds::ShowVideo(std::string_view placement, std::function<void(VideoResult)> done) {
    if (!done) done = [](VideoResult) {};
    if (IsVideoReady(placement)) {
        // The lambda borrows done, a local, so Spawn must run it before returning.
        video_ = world_.Spawn([&](Object& object) { promo::BuildVideo(object, done); }, Vec3(0));
    } else {
        refused_.push_back(std::move(done));
    }
}

void HouseAds::BeginFrame() {
    // The list is emptied first, so a callback that is refused again waits for the next frame.
    for (const auto& done : std::exchange(refused_, {})) done(VideoResult::Failed);
}

}  // namespace vandrell
