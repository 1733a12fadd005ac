#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/render/image.h"

namespace vandrell {

/// Rasterised pictures by key. One that is no longer shown goes after a few seconds, or sooner
/// when the cache grows large.
class PictureCache {
public:
    /// Calls `make` when the picture is not held.
    const TextureRef& Get(const std::string& key, const std::function<Image()>& make);
    /// Call it after each drawn frame, with the world's count of frames. What that frame used
    /// stays.
    void Trim(std::int64_t worldFrame);

private:
    struct Entry {
        TextureRef texture;
        std::int64_t usedIn;  ///< The world's frame, or kJustNow until the next Trim.
    };

    std::unordered_map<std::string, Entry> entries_;
    std::size_t pixels_ = 0;
};

}  // namespace vandrell
