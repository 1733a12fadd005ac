#pragma once

#include <cstdint>

namespace vandrell {

/// A colour as the screen shows it (sRGB), each channel 0..1, alpha not premultiplied.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// Brighter or darker; alpha stays.
    constexpr Color Scaled(float k) const { return {r * k, g * k, b * k, a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
};

/// From 0xRRGGBB.
constexpr Color Rgb(std::uint32_t hex, float alpha = 1) {
    return {((hex >> 16) & 0xff) / 255.f, ((hex >> 8) & 0xff) / 255.f, (hex & 0xff) / 255.f, alpha};
}

constexpr Color Mix(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

/// A colour packed for vertices and pixels.
struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    bool operator==(const Rgba8&) const = default;
};

constexpr Rgba8 Pack(const Color& c) {
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(v > 0 ? (v < 1 ? v * 255 + 0.5f : 255) : 0);
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

constexpr Color Unpack(Rgba8 c) {
    return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
}

}  // namespace vandrell
