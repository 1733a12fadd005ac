#pragma once

#include <string>

#include "platform/render/image.h"
#include "platform/scene/behaviour.h"

// Widgets are laid out in units: the screen is at least 960 x 720 of them, and exactly that along
// one axis, so 16:9 is 1280 x 720. x runs right and y up. They are drawn parents first, siblings
// in order. An object holds one widget; hiding the object hides all below it.
namespace vandrell {

/// Points of a rectangle, as shares of its size.
namespace anchor {
inline constexpr Vec2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
inline constexpr Vec2 Left{0, 0.5f}, Center{0.5f, 0.5f}, Right{1, 0.5f};
inline constexpr Vec2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};
}  // namespace anchor

/// Where a widget lies in the nearest widget above it, or in the screen. Its own `anchor` point
/// sits on the parent's, moved by `offset` and by the x and y of its object's local position. The
/// object's local scale, and for a sprite its turn about z, apply about the widget's centre.
struct Layout {
    Vec2 anchor = anchor::Center;
    Vec2 offset{0};
    Vec2 size{0};
    /// Share of the parent's size that is added to `size`: {1, 1} fills the parent.
    Vec2 stretch{0};
};
inline constexpr Layout kFillParent{.stretch = {1, 1}};

class Widget : public Component {
public:
    Layout layout;
    /// Tints this widget. Its alpha also fades the widgets below it.
    Color color;
    /// Touches that land on it reach no button or input behind it.
    bool blocksTouches = false;

    /// In pixels.
    Rect ScreenRect() const;
};

/// Groups widgets, and draws nothing itself.
class Panel final : public Widget {
public:
    /// For a topmost panel: higher ones are drawn over lower ones.
    int depth = 0;
    /// For a topmost panel: it is laid out in the part of the screen that no banner covers.
    bool avoidsBanner = true;
};

/// A picture, drawn sharp at any size.
class Sprite final : public Widget {
public:
    /// The name of a file in assets/sprites, without ".svg". With neither this nor a texture the
    /// sprite is a plain fill.
    std::string sprite;
    TextureRef texture;
    /// Above 0, this many units at each edge keep their size and only the middle stretches. One
    /// unit of the SVG is then one layout unit.
    float border = 0;
};

enum class Align { Left, Center, Right };

/// Text, centred vertically. It shrinks when it would not fit its rectangle.
class Label final : public Widget {
public:
    std::string text;
    Font font = Font::Bold;
    float size = 28;  ///< Units to the em.
    Align align = Align::Center;
    bool wrap = false;
    /// A dark edge that keeps it readable over the 3D view; none when clear.
    Color outline = Rgb(0, 0);
};

/// A line of text that the player edits after tapping it. It draws only its text: put it in a
/// sprite for a box.
class TextInput final : public Widget {
public:
    std::string text;
    std::string hint;  ///< Shown while it is empty.
    float size = 28;
    std::size_t maxLength = 64;
    bool masked = false;
};

/// Makes the widget on its object clickable, and shows when it is pressed. A click sends "OnClick"
/// to its object, on which the button runs an operation of `target` by name. While disabled it
/// takes no clicks.
class Button final : public Behaviour {
public:
    static constexpr Message<> kClick{"OnClick"};

    Ref<Object> target;
    /// When empty, only the behaviours on its own object hear of a click.
    std::string handler;
    Argument argument;

    /// The name of the operation that a click runs.
    std::string_view BoundTo() const { return handler.empty() ? kClick.name : handler; }

    const Operations& Answers() const override;

private:
    void Click();
};

}  // namespace vandrell
