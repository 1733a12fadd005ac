#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/render/image.h"

namespace vandrell {

/// Rasterised pictures by key. Those that have gone unused longest are dropped when it grows large.
class PictureCache {
public:
    /// Calls `make` when the picture is not held.
    const TextureRef& Get(const std::string& key, const std::function<Image()>& make);
    /// Call it after each drawn frame. What that frame used always stays.
    void Trim();

private:
    struct Entry {
        TextureRef texture;
        std::int64_t usedIn;
    };

    std::unordered_map<std::string, Entry> entries_;
    std::size_t pixels_ = 0;
    std::int64_t frame_ = 0;
};

}  // namespace vandrell
