#pragma once

#include <string>

#include "platform/scene/world.h"
#include "scenes/ui/theme.h"

/// Builders for widgets in the game's design. Each makes a child object of `parent`; name it after
/// the behaviour's field that will hold it.
///
///     Object& screen = ui::AddScreen(world, "Hud");
///     hud.Speed = ui::AddLabel(screen, "Speed", "0", {anchor::Top, {0, -20}, {200, 50}});
///     ui::AddButton(screen, "Retry", {"Retry", "IconRestart"},
///                   {anchor::Bottom, {0, 40}, {240, 64}}, {hud.Owner(), "RestartClicked"});
///
/// The sprites named "Icon..." are square and white, to be tinted.
namespace vandrell::ui {

/// Fills its parent but for a rim.
constexpr Layout Inset(float x, float y) {
    return {.size = {-2 * x, -2 * y}, .stretch = {1, 1}};
}
/// As wide as its parent but for `rim` on both sides, `y` from the parent's `edge` (anchor::Top,
/// Center or Bottom).
constexpr Layout Row(Vec2 edge, float y, float height, float rim = kMargin) {
    return {edge, {0, y}, {-2 * rim, height}, {1, 0}};
}

/// A topmost panel that covers the screen, less a banner.
Object& AddScreen(World& world, std::string name, int depth = 0);
/// Holds other widgets and draws nothing.
Object& AddGroup(Object& parent, std::string name, const Layout& layout = kFillParent);
/// An empty sprite name gives a plain fill.
Sprite& AddSprite(Object& parent, std::string name, std::string sprite, const Layout& layout,
                  Color tint = kWhite);
Sprite& AddCard(Object& parent, std::string name, const Layout& layout, Card card = Card::Solid,
                Color tint = kWhite);
Label& AddLabel(Object& parent, std::string name, std::string text, const Layout& layout,
                const TextStyle& style = kBody);
TextInput& AddInput(Object& parent, std::string name, std::string hint, const Layout& layout);

/// What a click does: runs an operation of `target` by name. With no target it goes to the
/// behaviours on the button's own object: `{{}, "OnClick"}`.
struct Action {
    Ref<Object> target;
    std::string handler;
    Argument argument{};
    /// For an operation that plays a sound of its own; other buttons click.
    bool silent = false;
};

/// What a button shows: a caption, an icon, or both side by side.
struct Face {
    std::string caption;
    std::string icon{};
    Look look = Look::Blue;
};

/// Makes the widget on an object clickable.
Object& Bind(Object& widget, const Action& action);
/// Its children are named "Caption" and "Icon". The layout's height must be a fixed one.
Object& AddButton(Object& parent, std::string name, const Face& face, const Layout& layout,
                  const Action& action);
/// A button's caption, renamed for the field that holds it.
Label& CaptionOf(Object& button, std::string name);

/// A card with a title in the middle of the screen, over a shade that takes every other touch.
struct Dialog {
    Object& root;  ///< Show and hide this one. It starts hidden.
    Object& card;  ///< The title takes its top kDialogTitle units.
};
inline constexpr float kDialogTitle = 84;
Dialog AddDialog(Object& parent, std::string name, std::string title, Vec2 size);
/// A cross on the top right corner of a card.
Object& AddCloseButton(Object& card, const Action& action);

/// A message panel under the top edge. It starts hidden.
struct Notice {
    Object& panel;
    Label& label;
};
Notice AddNotice(Object& parent, std::string name, std::string labelName);

/// The band at the top of a front-end screen, with a back button and the title. Returns the band,
/// whose right end is free.
inline constexpr float kHeaderHeight = 88;
Object& AddHeader(Object& screen, std::string title, const Action& back);
/// The balance, at the right end of a header.
Label& AddBalance(Object& header, std::string name);

}  // namespace vandrell::ui
