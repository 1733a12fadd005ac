#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/math.h"

namespace vandrell {

/// Pixels in rows from the top, alpha not premultiplied.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba8> pixels;

    Image() = default;
    Image(int columns, int rows, Color fill);

    Rgba8& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Rgba8 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    /// Blends another image over this one, its top left at `at`.
    void Paint(const Image& other, IVec2 at);
};

enum class Font { Regular, Bold, Heading };

/// The size of an SVG picture in its own units.
Vec2 SvgSize(std::string_view svg);
/// SVG shapes and gradients (no text, filters or masks), drawn at that size in pixels.
Image RasterizeSvg(std::string_view svg, IVec2 size);
/// One line of text on a clear ground, `size` pixels to the em.
Image RasterizeText(std::string_view text, Font font, int size, Color color);
/// The width in pixels of what RasterizeText would draw.
int TextWidth(std::string_view text, Font font, int size);
bool SavePng(const Image& image, const std::string& path);
std::optional<Image> LoadImage(const std::string& path);

struct Texture {
    Image image;
    bool repeat = false;
    bool mipmaps = true;
};

using TextureRef = std::shared_ptr<const Texture>;

/// A square texture of the colour at each point, from (-1, -1) top left to (1, 1) bottom right.
TextureRef PaintTexture(int size, const std::function<Color(Vec2)>& colorAt);

}  // namespace vandrell
