/*
 * Stands in for posting with a log line, writes requested screenshots as PNG files, and reads
 * local pictures into textures. Screenshots wait in a set until EndFrame, so asking twice for one
 * name in a frame writes one file.
 */
#include "platform/outside/sharing.h"

#include <filesystem>
#include <utility>

#include "platform/base/log.h"
#include "platform/outside/device.h"

namespace vandrell {

void SocialPosts::Post(const SocialPost& post) const {
    std::string attached;
    if (!post.link.empty()) attached += fmt::format(", link {}", post.link);
    if (post.image) {
        attached += fmt::format(", image {}x{}", post.image->image.width, post.image->image.height);
    }
    log::Info("{} post started (this platform delivers none): \"{}\"{}",
              post.network == SocialNetwork::Twitter ? "Twitter" : "Facebook", post.text, attached);
}

std::string ScreenCapture::PathOf(std::string_view fileName) const {
    return std::filesystem::path(device_.dataFolder) / fileName;
}

void ScreenCapture::EndFrame() {
    // The set is emptied before anything is drawn, so a request made by `drawFrame` waits for the
    // next EndFrame.
    for (const std::string& fileName : std::exchange(requested_, {})) {
        const bool possible = drawFrame && !device_.dataFolder.empty();
        if (!possible || !SavePng(drawFrame(), PathOf(fileName))) {
            log::Warning("Cannot capture the screen to {}", PathOf(fileName));
        }
    }
}

bool FileExists(const std::string& path) {
    // With an error code the check does not throw; a path that cannot be examined counts as no
    // file.
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

TextureRef LoadLocalImage(std::string_view url) {
    constexpr std::string_view kScheme = "file://";
    if (!url.starts_with(kScheme)) return nullptr;
    auto image = LoadImage(std::string(url.substr(kScheme.size())));
    if (!image) return nullptr;
    return std::make_shared<Texture>(Texture{.image = std::move(*image), .mipmaps = false});
}

}  // namespace vandrell
