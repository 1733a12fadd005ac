/*
 * Puts the game's widgets together from a few layers. AddWidget makes a child object with one
 * widget and its layout; the sprite, card and label builders dress that widget, and buttons,
 * dialogs, notices and headers are made from those. Builders return references into the scene, so
 * a caller can go on to fill or adjust what it got. Dialogs and notices come back hidden, and
 * showing them is left to the caller.
 */
#include "scenes/ui/builders.h"

#include <algorithm>
#include <array>

#include "scenes/ui/click_sound.h"

namespace vandrell::ui {
namespace {

struct Slices {
    const char* sprite;
    float border;
};
// Indexed by the value of Card, so the rows must keep the order of that enum: Card::Well is 2 and
// finds "CardWell" with a border of 12. A new card needs its row here at the same place.
constexpr std::array<Slices, 5> kCards{{
    {"CardSolid", 24},
    {"CardGlass", 16},
    {"CardWell", 12},
    {"CardPlain", 10},
    {"CardFrame", 18},
}};

struct ButtonStyle {
    const char* sprite;
    Color ink;
};
// Indexed by the value of Look, in the same way. The ink colours both caption and icon; gold takes
// a dark one because white would be hard to read on it.
constexpr std::array<ButtonStyle, 5> kButtons{{
    {"ButtonBlue", kWhite},
    {"ButtonGold", Rgb(0x2b1a00)},
    {"ButtonRed", kWhite},
    {"ButtonGreen", kWhite},
    {"ButtonDark", kWhite},
}};
constexpr float kButtonBorder = 20;
/// A button's face stands on a darker lip, so its middle lies a little above the rectangle's.
constexpr float kFaceLift = 2;

template <class W>
W& AddWidget(Object& parent, std::string name, const Layout& layout) {
    W& widget = parent.AddChild(std::move(name)).Add<W>();
    widget.layout = layout;
    return widget;
}

}  // namespace

// Made at the top of the world, not under a parent, so kFillParent here refers to the screen
// itself.
Object& AddScreen(World& world, std::string name, int depth) {
    Panel& panel = world.Create(std::move(name)).Add<Panel>();
    panel.layout = kFillParent;
    panel.depth = depth;
    return panel.Owner();
}

Object& AddGroup(Object& parent, std::string name, const Layout& layout) {
    return AddWidget<Panel>(parent, std::move(name), layout).Owner();
}

Sprite& AddSprite(Object& parent, std::string name, std::string sprite, const Layout& layout,
                  Color tint) {
    Sprite& widget = AddWidget<Sprite>(parent, std::move(name), layout);
    widget.sprite = std::move(sprite);
    widget.color = tint;
    return widget;
}

Sprite& AddCard(Object& parent, std::string name, const Layout& layout, Card card, Color tint) {
    const Slices& slices = kCards[static_cast<int>(card)];
    Sprite& widget = AddSprite(parent, std::move(name), slices.sprite, layout, tint);
    widget.border = slices.border;
    return widget;
}

Label& AddLabel(Object& parent, std::string name, std::string text, const Layout& layout,
                const TextStyle& style) {
    Label& label = AddWidget<Label>(parent, std::move(name), layout);
    label.text = std::move(text);
    label.font = style.font;
    label.size = style.size;
    label.color = style.color;
    label.align = style.align;
    label.wrap = style.wrap;
    // Without an outline in the style, the label keeps whatever its own default is.
    if (style.outlined) label.outline = kNight;
    return label;
}

// The layout places the well, and the input fills it but for 16 units at either side. The input
// gets the plain name, since it is the part that a field holds; the well takes the name with
// "Well" added.
TextInput& AddInput(Object& parent, std::string name, std::string hint, const Layout& layout) {
    Object& well = AddCard(parent, name + "Well", layout, Card::Well).Owner();
    TextInput& input = AddWidget<TextInput>(well, std::move(name), Inset(16, 0));
    input.hint = std::move(hint);
    input.size = kBody.size;
    return input;
}

Object& Bind(Object& widget, const Action& action) {
    Button& button = widget.Add<Button>();
    // An empty target becomes the widget's own object and an empty handler becomes "OnClick", so a
    // default Action still reaches the behaviours beside the button.
    button.target = action.target ? action.target : Ref(widget);
    button.handler = action.handler.empty() ? "OnClick" : action.handler;
    button.argument = action.argument;
    if (!action.silent) widget.Add<ClickSound>();
    return widget;
}

Object& AddButton(Object& parent, std::string name, const Face& face, const Layout& layout,
                  const Action& action) {
    const ButtonStyle& style = kButtons[static_cast<int>(face.look)];
    Sprite& plate = AddSprite(parent, std::move(name), style.sprite, layout);
    plate.border = kButtonBorder;
    Object& button = plate.Owner();

    // Everything inside is scaled from this number. With a vertical stretch, size.y would be a
    // difference from the parent's height and not a height, which is why it must be fixed.
    const float height = layout.size.y;
    const float pad = std::min(height * 0.27f, 22.f);
    // Zero stands for no icon in the tests below.
    const float icon = face.icon.empty() ? 0 : std::min(height * 0.56f, 64.f);
    if (icon > 0) {
        const Layout alone{anchor::Center, {0, kFaceLift}, Vec2(icon)};
        const Layout beside{anchor::Left, {pad, kFaceLift}, Vec2(icon)};
        AddSprite(button, "Icon", face.icon, face.caption.empty() ? alone : beside, style.ink);
    }
    if (!face.caption.empty()) {
        // Keeps the caption clear of the icon and 6 units of gap. At 240 by 72 with an icon, pad
        // is 19.4, the icon 40.3 and taken 46.3, so the caption is 154.8 wide and its middle moves
        // 23.2 to the right. Pad, icon, gap, caption and pad then add up to 240.
        const float taken = icon > 0 ? icon + 6 : 0;
        AddLabel(button, "Caption", face.caption,
                 {anchor::Center, {taken / 2, kFaceLift}, {-2 * pad - taken, -12}, {1, 1}},
                 kHeading.Sized(std::min(height * 0.47f, 52.f)).In(style.ink));
    }
    return Bind(button, action);
}

// The button must have been made with a caption, because AddButton adds no label for an empty one.
// After the renaming, the label no longer answers to "Caption", so look it up once and keep the
// result.
Label& CaptionOf(Object& button, std::string name) {
    Object& caption = *Ref(button.FindChild("Caption"));
    caption.name = std::move(name);
    return *caption.Get<Label>();
}

Dialog AddDialog(Object& parent, std::string name, std::string title, Vec2 size) {
    Object& root = AddGroup(parent, std::move(name));
    // Larger than its parent, so that it also shades the strip beside a banner.
    AddSprite(root, "Shade", "", Inset(0, -100), kNight.WithAlpha(0.72f)).blocksTouches = true;
    Object& card = AddCard(root, "Card", {.size = size}).Owner();
    // The title lies 14 to 66 units below the card's top and the rule 70 to 74, which leaves 10
    // free before kDialogTitle, where a caller's own widgets may start.
    AddLabel(card, "Title", std::move(title), Row(anchor::Top, -14, 52, 56), kHeading.Sized(40));
    AddSprite(card, "Rule", "SirenRule", Row(anchor::Top, -70, 4, 28));
    root.SetActive(false);
    return {root, card};
}

// Stands 14 units out over the corner both ways. It does not hide the card itself; that is up to
// the action.
Object& AddCloseButton(Object& card, const Action& action) {
    return AddButton(card, "Close", {"", "IconClose", Look::Red},
                     {anchor::TopRight, {14, 14}, Vec2(kButtonHeight)}, action);
}

Notice AddNotice(Object& parent, std::string name, std::string labelName) {
    // Starts 8 units below where a header ends, so the two can be shown together.
    const Layout layout{anchor::Top, {0, -kHeaderHeight - 8}, {520, 56}};
    Object& panel = AddCard(parent, std::move(name), layout).Owner();
    AddCard(panel, "Edge", kFillParent, Card::Frame, kGold);
    Label& label = AddLabel(panel, std::move(labelName), "", Inset(20, 4));
    panel.SetActive(false);
    return {panel, label};
}

Object& AddHeader(Object& screen, std::string title, const Action& back) {
    Object& band =
        AddSprite(screen, "Header", "HeaderBand", Row(anchor::Top, 0, kHeaderHeight, 0)).Owner();
    AddSprite(band, "Rule", "SirenRule", Row(anchor::Bottom, 0, 3, 0));
    AddButton(band, "Back", {"", "IconBack", Look::Dark}, {anchor::Left, {kMargin, 0}, {84, 64}},
              back);
    // The back button ends at 20 + 84 = 104, so the title starts 20 units after it.
    AddLabel(band, "Title", std::move(title), {anchor::Left, {124, 2}, {460, 64}},
             kTitle.Sized(46).Left());
    return band;
}

Label& AddBalance(Object& header, std::string name) {
    Object& well =
        AddCard(header, "Balance", {anchor::Right, {-kMargin, 1}, {320, 54}}, Card::Well).Owner();
    AddSprite(well, "Coin", "Coin", {anchor::Left, {8, 0}, {40, 40}});
    // The coin ends at 48 and the label starts at 320 - 16 - 250 = 54, so a long figure grows
    // leftward up to the coin without covering it.
    return AddLabel(well, std::move(name), "", {anchor::Right, {-16, 0}, {250, 44}},
                    kCash.Sized(28).Right());
}

}  // namespace vandrell::ui
