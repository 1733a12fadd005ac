#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/signal.h"
#include "platform/ui/layout.h"

namespace vandrell {

struct Touch;

/// Makes the widgets work: touches on buttons, typing into inputs, and notices.
class Ui final : public Service {
public:
    explicit Ui(World& world) : world_(world) {}

    /// A finger has lifted on the button that it came down on. Raised before the button acts.
    Signal<Button&> Clicked;
    /// Panels that avoid the banner keep out of these.
    BannerMargins bannerMargins;

    /// Every widget that shows, from the back to the front.
    std::vector<PlacedWidget> Shown() const;
    /// The frontmost button, input or blocking widget at that pixel, or null.
    Widget* WidgetAt(Vec2 point) const;
    /// The first enabled button that shows and is bound to that operation, or null.
    Button* FindButton(std::string_view handler) const;
    /// The centre of a button; nothing when a touch there would not reach it.
    std::optional<Vec2> PointToClick(const Button& button) const;

    /// The button on or above that widget that a finger is holding down, or null.
    Widget* PressedAround(const Widget& widget) const;
    /// The input that has the keyboard, or null.
    TextInput* Focused() const { return focused_.Get(); }
    void Focus(TextInput& input) { focused_ = input; }

    /// Tells the player something for a few seconds, over whatever scene is open.
    void ShowNotice(std::string text);

    void BeginFrame() override;

private:
    struct Press {
        Ref<Widget> widget;
        bool inside = true;
    };

    void Follow(const Touch& touch);
    void TakeTyping(const std::string& typed);
    void FocusNext();
    void AgeNotice();

    World& world_;
    std::map<int, Press> presses_;  ///< By finger.
    Ref<TextInput> focused_;
    std::vector<std::string> waitingNotices_;
    Ref<Object> notice_;
    double noticeEnds_ = 0;  ///< Real seconds.
};

}  // namespace vandrell
