/*
 * Turns a block of text into one image, shrunk until it fits its room. The text is broken into
 * lines at the present size and measured, and both are repeated at smaller sizes until it fits or
 * the smallest size is reached. Only then are the lines rasterised, stacked by their alignment
 * and, if asked, given an outline, whose margin is added outside the fitted size.
 */
#include "platform/ui/text_block.h"

#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace vandrell {
namespace {

constexpr int kSmallestSize = 6;
constexpr float kLinePitch = 1.16f;     // Ems.
constexpr float kOutlineWidth = 0.06f;  // Ems.

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces(1);
    for (const char each : text) {
        if (each == separator) {
            pieces.emplace_back();
        } else {
            pieces.back() += each;
        }
    }
    return pieces;
}

std::vector<std::string> BreakLines(const TextBlock& block, int size) {
    std::vector<std::string> paragraphs = Split(block.text, '\n');
    if (!block.wrap || block.room.x <= 0) return paragraphs;
    std::vector<std::string> lines;
    for (const std::string& paragraph : paragraphs) {
        lines.emplace_back();
        for (const std::string& word : Split(paragraph, ' ')) {
            std::string longer = lines.back().empty() ? word : lines.back() + ' ' + word;
            // The first word of a line is taken unmeasured, so a word wider than the room stands
            // alone and too wide, and Rasterize then shrinks the text.
            if (lines.back().empty() || TextWidth(longer, block.font, size) <= block.room.x) {
                lines.back() = std::move(longer);
            } else {
                lines.push_back(word);
            }
        }
    }
    return lines;
}

/// The share of its present size at which the text would just fit; 1 or more when it does.
float Fit(const TextBlock& block, const std::vector<std::string>& lines, int size) {
    int width = 1;
    for (const std::string& line : lines)
        width = std::max(width, TextWidth(line, block.font, size));
    // The first line counts as one em and each further one as a pitch: three lines at size 20 are
    // 20 * (1 + 2 * 1.16) = 66.4 high, and a room of 50 gives 0.75.
    const Vec2 fit = Vec2(block.room) / Vec2(width, size * (1 + (lines.size() - 1) * kLinePitch));
    return std::min(block.room.x > 0 ? fit.x : 1, block.room.y > 0 ? fit.y : 1);
}

Image Stack(const TextBlock& block, const std::vector<std::string>& lines, int size) {
    std::vector<Image> images;
    int width = 1;
    for (const std::string& line : lines) {
        images.push_back(RasterizeText(line, block.font, size, block.color));
        width = std::max(width, images.back().width);
    }
    if (images.size() == 1) return std::move(images.front());

    const int pitch = RoundToInt(size * kLinePitch);
    const int lastTop = pitch * static_cast<int>(images.size() - 1);
    Image stack(width, lastTop + images.back().height, block.color.WithAlpha(0));
    int top = 0;
    for (const Image& image : images) {
        stack.Paint(image, {RoundToInt((width - image.width) * ShareBefore(block.align)), top});
        top += pitch;
    }
    return stack;
}

/// Stamps the ink's shape around a circle in the outline's colour, and lays the ink on top.
Image Outlined(const Image& ink, float width, Color color) {
    constexpr int kStamps = 12;
    const int margin = std::max(1, RoundToInt(width));
    Image edge(ink.width + 2 * margin, ink.height + 2 * margin, color.WithAlpha(0));
    for (int stamp = 0; stamp < kStamps; ++stamp) {
        const double angle = 2 * kPi * stamp / kStamps;
        const int left = margin + RoundToInt(margin * std::cos(angle));
        const int top = margin + RoundToInt(margin * std::sin(angle));
        for (int y = 0; y < ink.height; ++y) {
            for (int x = 0; x < ink.width; ++x) {
                std::uint8_t& alpha = edge.At(left + x, top + y).a;
                // Taking the maximum keeps overlapping stamps from adding up. The outline's own
                // alpha is applied once, after all stamps.
                alpha = std::max(alpha, ink.At(x, y).a);
            }
        }
    }
    for (Rgba8& pixel : edge.pixels) pixel.a = static_cast<std::uint8_t>(pixel.a * color.a);
    edge.Paint(ink, IVec2(margin));
    return edge;
}

}  // namespace

std::string TextBlock::Key() const {
    const auto bits = [](Color each) { return std::bit_cast<std::uint32_t>(Pack(each)); };
    // The text goes last because it may hold spaces and digits, which could otherwise be taken for
    // the fields after it.
    return fmt::format("text {} {} {} {} {} {} {} {} {}", static_cast<int>(font), size, room.x,
                       room.y, wrap, static_cast<int>(align), bits(color), bits(outline), text);
}

Image TextBlock::Rasterize() const {
    int fitted = size;
    std::vector<std::string> lines = BreakLines(*this, fitted);
    while (fitted > kSmallestSize) {
        const float fit = Fit(*this, lines, fitted);
        if (fit >= 1) break;
        // Wrapped text gains room both ways as it shrinks, so it goes down in small steps.
        const float step = wrap ? std::max(fit, 0.94f) : fit;
        // At size 30 with a fit of 0.5, plain text goes straight to 15 but wrapped text to 28. The
        // upper bound of `fitted - 1` makes each round smaller, so the loop ends; text that is
        // still too large at the smallest size overflows.
        fitted = std::clamp(static_cast<int>(fitted * step), kSmallestSize, fitted - 1);
        lines = BreakLines(*this, fitted);
    }
    Image ink = Stack(*this, lines, fitted);
    return outline.a > 0 ? Outlined(ink, fitted * kOutlineWidth, outline) : ink;
}

}  // namespace vandrell
