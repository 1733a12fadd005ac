/*
 * Makes a picture on its first request and hands out the same texture until Trim drops it, stalest
 * first, for idleness or for the cache's total size.
 */
#include "platform/ui/picture_cache.h"

#include <algorithm>

namespace vandrell {
namespace {

constexpr std::size_t kMostPictures = 512;
constexpr std::size_t kMostPixels = 2'000'000;
constexpr std::int64_t kMostIdleFrames = 300;
constexpr std::int64_t kJustNow = INT64_MAX;

}  // namespace

const TextureRef& PictureCache::Get(const std::string& key, const std::function<Image()>& make) {
    Entry& entry = entries_[key];
    if (!entry.texture) {
        entry.texture = std::make_shared<Texture>(Texture{.image = make(), .mipmaps = false});
        pixels_ += entry.texture->image.pixels.size();
    }
    entry.usedIn = kJustNow;
    return entry.texture;
}

void PictureCache::Trim(std::int64_t worldFrame) {
    while (!entries_.empty()) {
        const auto stalest = std::ranges::min_element(
            entries_, {}, [](const auto& entry) { return entry.second.usedIn; });
        const std::int64_t usedIn = stalest->second.usedIn;
        const bool tooLarge = entries_.size() > kMostPictures || pixels_ > kMostPixels;
        // Reaching a picture in use means that all others are in use too, so the loop ends even if
        // the cache is still too large. Testing for kJustNow first also keeps it out of the
        // subtraction.
        if (usedIn == kJustNow || !(tooLarge || worldFrame - usedIn > kMostIdleFrames)) break;
        pixels_ -= stalest->second.texture->image.pixels.size();
        entries_.erase(stalest);
    }
    for (auto& [key, entry] : entries_) entry.usedIn = std::min(entry.usedIn, worldFrame);
}

}  // namespace vandrell
