#pragma once

#include "platform/ui/widgets.h"

/// The one design of every screen, the HUD and the panels. Sizes are in layout units.
namespace vandrell::ui {

inline constexpr Color kWhite = Rgb(0xffffff);
inline constexpr Color kNight = Rgb(0x060b1c);
inline constexpr Color kNavy = Rgb(0x11204a);
inline constexpr Color kBlue = Rgb(0x2b86ff);
inline constexpr Color kIce = Rgb(0x8fd2ff);
inline constexpr Color kRed = Rgb(0xff3b47);
inline constexpr Color kGold = Rgb(0xffc933);  ///< Cash and stars.
inline constexpr Color kGreen = Rgb(0x3ddc84);
inline constexpr Color kMuted = Rgb(0x9db2de);

/// Kept free along the edges of the screen.
inline constexpr float kMargin = 20;
/// No button is lower than this.
inline constexpr float kButtonHeight = 60;

/// How a label is set: `kBody.In(kGold).Left()`.
struct TextStyle {
    Font font = Font::Bold;
    float size = 26;
    Color color = kWhite;
    Align align = Align::Center;
    bool wrap = false;
    bool outlined = false;

    constexpr TextStyle In(Color tint) const { return {font, size, tint, align, wrap, outlined}; }
    constexpr TextStyle Sized(float em) const { return {font, em, color, align, wrap, outlined}; }
    constexpr TextStyle Left() const { return {font, size, color, Align::Left, wrap, outlined}; }
    constexpr TextStyle Right() const { return {font, size, color, Align::Right, wrap, outlined}; }
    constexpr TextStyle Wrapped() const { return {font, size, color, align, true, outlined}; }
    /// For text that stands straight on the 3D view.
    constexpr TextStyle Outlined() const { return {font, size, color, align, wrap, true}; }
};

inline constexpr TextStyle kTitle{Font::Heading, 52};
inline constexpr TextStyle kHeading{Font::Heading, 36};
inline constexpr TextStyle kBody{Font::Bold, 26};
inline constexpr TextStyle kNote{Font::Regular, 22, kMuted};
inline constexpr TextStyle kCash{Font::Heading, 32, kGold};

/// The face of a button.
enum class Look {
    Blue,   ///< The usual one.
    Gold,   ///< The one thing to press on a screen, and buying.
    Red,    ///< Leaving, firing.
    Green,  ///< Accepting, rewards.
    Dark,   ///< Secondary.
};

/// The ground under a group of widgets.
enum class Card {
    Solid,  ///< Dialogs and large panels.
    Glass,  ///< See-through, for readouts over the 3D view.
    Well,   ///< Sunk into another card: inputs, rows, gauges.
    Plain,  ///< White, to be tinted.
    Frame,  ///< A white outline, to be tinted.
};

}  // namespace vandrell::ui
