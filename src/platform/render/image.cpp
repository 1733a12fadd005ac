#include "platform/render/image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <map>

#include "platform/base/assets.h"
#include "platform/base/log.h"

namespace vandrell {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// Takes over a surface, which may be null, and gives its pixels.
std::optional<Image> FromSurface(SDL_Surface* made) {
    const Surface source(made, SDL_FreeSurface);
    if (!source) return std::nullopt;
    const Surface rgba(SDL_ConvertSurfaceFormat(made, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) return std::nullopt;
    Image image(rgba->w, rgba->h, Color{});
    for (int y = 0; y < image.height; ++y) {
        const void* row = static_cast<const char*>(rgba->pixels) + y * rgba->pitch;
        std::copy_n(static_cast<const Rgba8*>(row), image.width, &image.At(0, y));
    }
    return image;
}

/// Each size is opened apart, since a font forgets its drawn glyphs when its size changes.
TTF_Font* OpenFont(Font font, int size) {
    constexpr std::array kFiles{"fonts/RobotoCondensed-Regular.ttf",
                                "fonts/RobotoCondensed-Bold.ttf",
                                "fonts/RobotoCondensed-BoldItalic.ttf"};
    constexpr std::size_t kMostOpen = 64;
    static std::map<std::pair<Font, int>, std::shared_ptr<TTF_Font>> opened;
    if (const auto found = opened.find({font, size}); found != opened.end()) {
        return found->second.get();
    }
    if (opened.size() >= kMostOpen) opened.clear();
    if (!TTF_WasInit()) TTF_Init();
    const char* file = kFiles[static_cast<std::size_t>(font)];
    TTF_Font* face = TTF_OpenFont(AssetPath(file).c_str(), size);
    if (face) {
        TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    } else {
        log::Error("Cannot open the font {}: {}", file, TTF_GetError());
    }
    opened[{font, size}].reset(face, TTF_CloseFont);
    return face;
}

/// The loader keeps a picture's proportions, so one that must take others is stretched after.
Image Stretched(const Image& source, IVec2 size) {
    if (source.width == size.x && source.height == size.y) return source;
    Image image(size.x, size.y, Color{});
    const Vec2 step = Vec2(source.width, source.height) / Vec2(size);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const IVec2 from = (Vec2(x, y) + 0.5f) * step;
            image.At(x, y) = source.At(from.x, from.y);
        }
    }
    return image;
}

}  // namespace

Image::Image(int columns, int rows, Color fill)
    : width(columns), height(rows), pixels(static_cast<std::size_t>(columns) * rows, Pack(fill)) {}

void Image::Paint(const Image& other, IVec2 at) {
    for (int y = std::max(0, -at.y); y < std::min(other.height, height - at.y); ++y) {
        for (int x = std::max(0, -at.x); x < std::min(other.width, width - at.x); ++x) {
            if (other.At(x, y).a == 0) continue;
            Rgba8& pixel = At(at.x + x, at.y + y);
            const Color over = Unpack(other.At(x, y)), under = Unpack(pixel);
            const float alpha = over.a + under.a * (1 - over.a);
            pixel = Pack(Mix(under, over, over.a / alpha).WithAlpha(alpha));
        }
    }
}

Image RasterizeSvg(std::string_view svg, IVec2 size) {
    size = glm::max(size, 1);
    const auto load = [&](int width, int height) {
        SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
        if (!source) return std::optional<Image>();
        auto loaded = FromSurface(IMG_LoadSizedSVG_RW(source, width, height));
        SDL_RWclose(source);
        return loaded;
    };
    auto image = load(size.x, 0);
    if (image && image->height < size.y - 1) image = load(0, size.y);
    if (!image || image->pixels.empty()) {
        log::Error("Cannot draw an SVG picture: {}", IMG_GetError());
        return Image(size.x, size.y, Rgb(0, 0));
    }
    return Stretched(*image, size);
}

Image RasterizeText(std::string_view text, Font font, int size, Color color) {
    TTF_Font* face = OpenFont(font, std::max(size, 1));
    if (!face) return Image(1, 1, color.WithAlpha(0));
    auto image = FromSurface(
        TTF_RenderUTF8_Blended(face, std::string(text).c_str(), SDL_Color{255, 255, 255, 255}));
    if (!image) return Image(1, TTF_FontHeight(face), color.WithAlpha(0));
    const Rgba8 ink = Pack(color);
    for (Rgba8& pixel : image->pixels) {
        pixel = {ink.r, ink.g, ink.b, static_cast<std::uint8_t>(pixel.a * ink.a / 255)};
    }
    return *image;
}

int TextWidth(std::string_view text, Font font, int size) {
    int width = 0;
    if (TTF_Font* face = OpenFont(font, std::max(size, 1))) {
        TTF_SizeUTF8(face, std::string(text).c_str(), &width, nullptr);
    }
    return width;
}

TextureRef PaintTexture(int size, const std::function<Color(Vec2)>& colorAt) {
    Image image(size, size, Color{});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            image.At(x, y) = Pack(colorAt((Vec2(x, y) + 0.5f) * (2.f / size) - 1.f));
        }
    }
    return std::make_shared<Texture>(Texture{std::move(image)});
}

bool SavePng(const Image& image, const std::string& path) {
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(
                              const_cast<Rgba8*>(image.pixels.data()), image.width, image.height,
                              32, image.width * 4, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

std::optional<Image> LoadImage(const std::string& path) {
    return FromSurface(IMG_Load(path.c_str()));
}

}  // namespace vandrell
