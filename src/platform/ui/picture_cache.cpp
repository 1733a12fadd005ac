#include "platform/ui/picture_cache.h"

#include <algorithm>

namespace vandrell {
namespace {

constexpr std::size_t kMostPictures = 512;
constexpr std::size_t kMostPixels = 16'000'000;

}  // namespace

const TextureRef& PictureCache::Get(const std::string& key, const std::function<Image()>& make) {
    Entry& entry = entries_[key];
    if (!entry.texture) {
        entry.texture = std::make_shared<Texture>(Texture{.image = make(), .mipmaps = false});
        pixels_ += entry.texture->image.pixels.size();
    }
    entry.usedIn = frame_;
    return entry.texture;
}

void PictureCache::Trim() {
    while (entries_.size() > kMostPictures || pixels_ > kMostPixels) {
        const auto stalest = std::ranges::min_element(
            entries_, {}, [](const auto& entry) { return entry.second.usedIn; });
        if (stalest->second.usedIn == frame_) break;
        pixels_ -= stalest->second.texture->image.pixels.size();
        entries_.erase(stalest);
    }
    ++frame_;
}

}  // namespace vandrell
