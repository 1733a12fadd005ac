/*
 * Turns SVG, text, image files and colour functions into plain RGBA images, and saves them as PNG.
 * What SDL draws or loads comes as a surface, which FromSurface takes over, converts to one byte
 * order and copies. SVG is first rewritten to ask for the wanted size, while drawing and measuring
 * text share one cache of open fonts.
 */
#include "platform/render/image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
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
        // SDL may pad its rows, so each is found by the pitch in bytes; copying the whole block at
        // once would shear the picture.
        const void* row = static_cast<const char*>(rgba->pixels) + y * rgba->pitch;
        std::copy_n(static_cast<const Rgba8*>(row), image.width, &image.At(0, y));
    }
    return image;
}

/// Each size is opened apart, since a font forgets its drawn glyphs when its size changes.
TTF_Font* OpenFont(Font font, int size) {
    // In the order of the Font enum, whose value is the index.
    constexpr std::array kFiles{"fonts/RobotoCondensed-Regular.ttf",
                                "fonts/RobotoCondensed-Bold.ttf",
                                "fonts/RobotoCondensed-BoldItalic.ttf"};
    constexpr std::size_t kMostOpen = 32;
    static std::map<std::pair<Font, int>, std::shared_ptr<TTF_Font>> opened;
    if (const auto found = opened.find({font, size}); found != opened.end()) {
        return found->second.get();
    }
    // This closes every cached font, so a pointer from OpenFont holds only until a later call;
    // callers use it at once.
    if (opened.size() >= kMostOpen) opened.clear();
    if (!TTF_WasInit()) TTF_Init();
    const char* file = kFiles[static_cast<std::size_t>(font)];
    TTF_Font* face = TTF_OpenFont(AssetPath(file).c_str(), size);
    if (face) {
        TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    } else {
        log::Error("Cannot open the font {}: {}", file, TTF_GetError());
    }
    // A font that failed is kept as null, so it is not tried and logged again for each text.
    opened[{font, size}].reset(face, TTF_CloseFont);
    return face;
}

/// Where the outermost tag closes; the text's length when it does not.
std::size_t EndOfRootTag(std::string_view svg) {
    return std::min(svg.find('>', svg.find("<svg")), svg.size());
}

/// The value of one of the outermost tag's attributes, and all that follows it in the tag.
std::string RootAttribute(std::string_view svg, std::string_view name) {
    const std::string_view tag = svg.substr(0, EndOfRootTag(svg));
    const std::size_t at = tag.find(fmt::format(" {}=", name));
    // The 3 counts the space, the equals sign and the opening quote. The closing quote stays on,
    // and number parsing stops there.
    return std::string(at == tag.npos ? ""
                                      : tag.substr(std::min(at + name.size() + 3, tag.size())));
}

/// The loader's own scaling keeps a picture's proportions, so the picture itself is made to ask
/// for the size. Of two attributes of one name the loader takes the later.
std::string Resized(std::string_view svg, IVec2 size) {
    std::string asked =
        fmt::format(R"( width="{}" height="{}" preserveAspectRatio="none")", size.x, size.y);
    // Without a viewBox, a new width and height would change the canvas but not the shapes on it.
    if (RootAttribute(svg, "viewBox").empty()) {
        const Vec2 own = SvgSize(svg);
        asked += fmt::format(R"( viewBox="0 0 {} {}")", own.x, own.y);
    }
    return std::string(svg).insert(EndOfRootTag(svg), asked);
}

}  // namespace

Image::Image(int columns, int rows, Color fill)
    : width(columns), height(rows), pixels(static_cast<std::size_t>(columns) * rows, Pack(fill)) {}

// Only the overlap is visited: 8 columns put at x = -3 on a width of 10 give columns 3 to 7, which
// land on 0 to 4.
void Image::Paint(const Image& other, IVec2 at) {
    for (int y = std::max(0, -at.y); y < std::min(other.height, height - at.y); ++y) {
        for (int x = std::max(0, -at.x); x < std::min(other.width, width - at.x); ++x) {
            // Also keeps the division below from being 0 / 0 where both pixels are clear.
            if (other.At(x, y).a == 0) continue;
            Rgba8& pixel = At(at.x + x, at.y + y);
            const Color over = Unpack(other.At(x, y)), under = Unpack(pixel);
            const float alpha = over.a + under.a * (1 - over.a);
            // Half-clear over half-clear gives alpha 0.75, of which the upper colour's share is
            // 0.5 / 0.75, two thirds.
            pixel = Pack(Mix(under, over, over.a / alpha).WithAlpha(alpha));
        }
    }
}

Vec2 SvgSize(std::string_view svg) {
    Vec2 size{0};
    const std::string viewBox = RootAttribute(svg, "viewBox");
    // The origin is read and dropped, so "0 0 24 16" gives 24 by 16. Unless both sizes are read,
    // width and height serve, an absent one as 0.
    if (std::sscanf(viewBox.c_str(), "%*f %*f %f %f", &size.x, &size.y) == 2) return size;
    return {std::strtof(RootAttribute(svg, "width").c_str(), nullptr),
            std::strtof(RootAttribute(svg, "height").c_str(), nullptr)};
}

Image RasterizeSvg(std::string_view svg, IVec2 size) {
    size = glm::max(size, 1);
    const std::string sized = Resized(svg, size);
    // The stream reads `sized` in place, so that string has to outlive it.
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> source(
        SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size())), SDL_RWclose);
    auto image = source ? FromSurface(IMG_LoadSVG_RW(source.get())) : std::nullopt;
    // A picture of the wrong size counts as a failure too, so the result has the asked size in
    // every case.
    if (!image || IVec2(image->width, image->height) != size) {
        log::Error("Cannot draw an SVG picture: {}", IMG_GetError());
        return Image(size.x, size.y, Rgb(0, 0));
    }
    return std::move(*image);
}

Image RasterizeText(std::string_view text, Font font, int size, Color color) {
    TTF_Font* face = OpenFont(font, std::max(size, 1));
    if (!face) return Image(1, 1, color.WithAlpha(0));
    auto image = FromSurface(
        TTF_RenderUTF8_Blended(face, std::string(text).c_str(), SDL_Color{255, 255, 255, 255}));
    // SDL_ttf gives no surface for text of no width; the result is still one line high.
    if (!image) return Image(1, TTF_FontHeight(face), color.WithAlpha(0));
    const Rgba8 ink = Pack(color);
    for (Rgba8& pixel : image->pixels) {
        // The text was drawn white, so only its coverage counts: 128 with an ink alpha of 128
        // gives 64.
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
            // Samples pixel centres: at size 4 the columns lie at -0.75, -0.25, 0.25 and 0.75.
            image.At(x, y) = Pack(colorAt((Vec2(x, y) + 0.5f) * (2.f / size) - 1.f));
        }
    }
    return std::make_shared<Texture>(Texture{std::move(image)});
}

bool SavePng(const Image& image, const std::string& path) {
    // The surface borrows the pixels and does not free them; saving only reads, so the const can
    // be cast away.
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
