#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/render/image.h"
#include "platform/scene/service.h"

namespace vandrell {

class Device;

enum class SocialNetwork { Twitter, Facebook };

struct SocialPost {
    SocialNetwork network;
    std::string text;
    std::string link{};
    TextureRef image{};
};

/// Posting to social networks. A Linux desktop has no such service: a post is announced in the log
/// and goes nowhere.
class SocialPosts final : public Service {
public:
    void Post(const SocialPost& post) const;
};

/// Writes what the screen shows to PNG files in the data folder.
class ScreenCapture final : public Service {
public:
    explicit ScreenCapture(const Device& device) : device_(device) {}

    /// Draws the present frame. Whatever shows the game provides it.
    std::function<Image()> drawFrame;

    /// The file is written at the end of this frame.
    void Request(std::string_view fileName) { requested_.emplace(fileName); }
    std::string PathOf(std::string_view fileName) const;

    void EndFrame() override;

private:
    const Device& device_;
    std::set<std::string> requested_;
};

bool FileExists(const std::string& path);
/// The picture at a "file://" URL; null when it cannot be read.
TextureRef LoadLocalImage(std::string_view url);

}  // namespace vandrell
