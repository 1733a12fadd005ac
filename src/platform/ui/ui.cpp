/*
 * Runs the interaction of the widgets once a frame: typed text goes to the focused input, touches
 * move the focus and press buttons, and notices take turns. Hit tests walk the placed widgets from
 * the front, so they agree with the order of drawing. A press is kept by finger from the touch
 * that began it until that finger lifts, and becomes a click only if it ends on the same widget.
 * Typing is handled before touches, so it reaches the input that had the focus when the frame
 * began.
 */
#include "platform/ui/ui.h"

#include <algorithm>

#include "platform/base/utf8.h"
#include "platform/input/input.h"
#include "platform/outside/device.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

constexpr double kNoticeSeconds = 7;
constexpr int kNoticeDepth = 1000;

// Does not ask whether the button is live: a disabled one still keeps touches from what lies
// behind it, though LiveButton lets no press start there.
bool TakesTouches(const Widget& widget) {
    return widget.blocksTouches || widget.Owner().Get<Button>() ||
           dynamic_cast<const TextInput*>(&widget);
}

Button* LiveButton(const Widget* widget) {
    Button* button = widget ? widget->Owner().Get<Button>() : nullptr;
    return button && button->IsLive() ? button : nullptr;
}

Object& BuildNotice(World& world, std::string text) {
    Object& notice = world.Create("Notice");
    notice.KeepAcrossLoads();
    Panel& panel = notice.Add<Panel>();
    panel.layout = {.anchor = anchor::Top, .size = {0, 76}, .stretch = {1, 0}};
    panel.depth = kNoticeDepth;

    Sprite& back = notice.AddChild("NoticeBack").Add<Sprite>();
    back.layout = kFillParent;
    back.color = Rgb(0x8f1626, 0.95f);

    Label& label = notice.AddChild("NoticeText").Add<Label>();
    // Centred and 48 units narrower than the panel, which leaves 24 on each side.
    label.layout = {.size = {-48, -10}, .stretch = {1, 1}};
    label.text = std::move(text);
    label.size = 26;
    label.wrap = true;
    return notice;
}

}  // namespace

std::vector<PlacedWidget> Ui::Shown() const {
    return PlaceAll(world_, world_.Use<Device>().screenSize, bannerMargins);
}

Widget* Ui::WidgetAt(Vec2 point) const {
    const std::vector<PlacedWidget> shown = Shown();
    const auto topmost =
        std::find_if(shown.rbegin(), shown.rend(), [&](const PlacedWidget& placed) {
            return placed.rect.Contains(point) && TakesTouches(*placed.widget);
        });
    return topmost == shown.rend() ? nullptr : topmost->widget;
}

Button* Ui::FindButton(std::string_view handler) const {
    for (const PlacedWidget& placed : Shown()) {
        Button* button = LiveButton(placed.widget);
        if (button && button->BoundTo() == handler) return button;
    }
    return nullptr;
}

std::optional<Vec2> Ui::PointToClick(const Button& button) const {
    const Widget* widget = button.Owner().Get<Widget>();
    if (!widget) return std::nullopt;
    const Vec2 center = widget->ScreenRect().Center();
    const Vec2 screen = world_.Use<Device>().screenSize;
    // The second test fails when something that takes touches covers the centre, so a covered
    // button yields nothing.
    if (!Rect{0, 0, screen.x, screen.y}.Contains(center) || WidgetAt(center) != widget) {
        return std::nullopt;
    }
    return center;
}

Widget* Ui::PressedAround(const Widget& widget) const {
    for (const auto& [finger, press] : presses_) {
        Widget* pressed = press.widget.Get();
        if (pressed && press.inside &&
            (pressed == &widget || widget.Owner().IsBelow(pressed->Owner()))) {
            return pressed;
        }
    }
    return nullptr;
}

void Ui::ShowNotice(std::string text) {
    waitingNotices_.push_back(std::move(text));
}

void Ui::BeginFrame() {
    Input& input = world_.Use<Input>();
    if (focused_ && !focused_->IsLive()) focused_ = nullptr;
    TakeTyping(input.TypedText());
    if (input.WasPressed(Key::Escape)) focused_ = nullptr;
    for (const Touch& touch : input.Touches()) Follow(touch);
    // Comes after the touches, which may just have given or taken the focus.
    input.SetTyping(Focused() != nullptr);
    AgeNotice();
}

void Ui::Follow(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        Widget* hit = WidgetAt(touch.position);
        // A touch on anything but an input gives null here and so ends the typing.
        focused_ = dynamic_cast<TextInput*>(hit);
        // A finger that comes down elsewhere gets no entry, so sliding onto a button later does
        // not press it.
        if (LiveButton(hit)) presses_[touch.finger] = {hit};
        return;
    }
    const auto found = presses_.find(touch.finger);
    if (found == presses_.end()) return;
    Press& press = found->second;
    Button* button = LiveButton(press.widget.Get());
    // Worked out anew for each touch, so a finger may slide off and back and still click. A button
    // that is no longer live gives false.
    press.inside = button && WidgetAt(touch.position) == press.widget.Get();
    if (touch.phase != TouchPhase::Ended) return;

    // Copied out because erasing the entry ends the life of `press`.
    const bool clicked = press.inside;
    presses_.erase(found);
    if (!clicked) return;
    Clicked.Raise(*button);
    Send(button->Owner(), Button::kClick);
}

void Ui::TakeTyping(const std::string& typed) {
    for (const std::string_view character : Characters(typed)) {
        if (!focused_) return;
        std::string& text = focused_->text;
        const std::vector<std::string_view> held = Characters(text);
        // The unsigned cast keeps the lead byte of a longer UTF-8 character above Space, so it is
        // added as text and not dropped as a control code.
        const Key key{static_cast<unsigned char>(character.front())};
        if (key == Key::Backspace) {
            // Cuts off all bytes of the last character, so that no broken UTF-8 is left.
            if (!held.empty()) text.resize(text.size() - held.back().size());
        } else if (key == Key::Tab) {
            FocusNext();
        } else if (key == Key::Enter) {
            focused_ = nullptr;
        } else if (key >= Key::Space && held.size() < focused_->maxLength) {
            text += character;
        }
    }
}

void Ui::FocusNext() {
    std::vector<TextInput*> inputs;
    world_.ForEachLive<TextInput>([&](TextInput& input) { inputs.push_back(&input); });
    const auto next = std::ranges::find(inputs, Focused()) + 1;
    focused_ = next < inputs.end() ? *next : inputs.front();
}

void Ui::AgeNotice() {
    if (notice_) {
        if (world_.RealSeconds() >= noticeEnds_) notice_->Destroy();
    } else if (!waitingNotices_.empty()) {
        // Reached only once `notice_` is empty, so notices show one at a time, and the 7 seconds
        // count from when each appears, not from when it was asked for.
        notice_ = BuildNotice(world_, std::move(waitingNotices_.front()));
        waitingNotices_.erase(waitingNotices_.begin());
        noticeEnds_ = world_.RealSeconds() + kNoticeSeconds;
    }
}

}  // namespace vandrell
