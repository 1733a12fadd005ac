#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/service.h"

namespace vandrell {

enum class BannerPosition { Top, Bottom };
enum class VideoResult { Failed, Skipped, Finished };

/// A banner that shows for as long as this handle lives.
using Banner = std::shared_ptr<void>;

/// Banners and rewarded videos, from whichever provider the game installs.
class Ads : public Service {
public:
    /// The placement that needs no name.
    static constexpr std::string_view kDefaultPlacement{};
    static constexpr std::string_view kRewardedPlacement = "rewardedVideo";

    /// An empty unit id shows nothing.
    [[nodiscard]] virtual Banner ShowBanner(const std::string& unitId, BannerPosition position) = 0;
    virtual bool IsVideoReady(std::string_view placement) const = 0;
    /// `done` may be empty. It is called in a later frame, when its caller may be gone: capture a
    /// Ref, not `this`.
    virtual void ShowVideo(std::string_view placement, std::function<void(VideoResult)> done) = 0;

    bool IsAnyVideoReady() const {
        return IsVideoReady(kRewardedPlacement) || IsVideoReady(kDefaultPlacement);
    }
    /// Failing a rewarded video it shows a plain one, of which `done` hears nothing.
    void ShowRewardedVideo(std::function<void(VideoResult)> done) {
        if (IsVideoReady(kRewardedPlacement)) {
            ShowVideo(kRewardedPlacement, std::move(done));
        } else if (IsVideoReady(kDefaultPlacement)) {
            ShowVideo(kDefaultPlacement, {});
        }
    }
};

}  // namespace vandrell
