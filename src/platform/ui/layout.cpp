/*
 * Turns the tree of widgets into pixel rectangles. ScreenFrame makes the outermost space from the
 * screen and the banner margins, and FrameIn derives each widget's space from the one above it.
 * RectOf climbs from a single widget to its topmost one, whereas PlaceAll finds the topmost
 * widgets and descends from them; both rest on FrameIn, so they share one arithmetic.
 */
#include "platform/ui/layout.h"

#include <algorithm>
#include <map>

#include "platform/scene/world.h"

namespace vandrell {
namespace {

constexpr Vec2 kLeastUnits{960, 720};

/// The space that a widget offers to those below it.
struct Frame {
    Vec2 center;  // Pixels.
    Vec2 size;    // Units.
    Vec2 scale;   // Pixels to a unit.
    float alpha = 1;
};

Widget* WidgetAbove(const Widget& widget) {
    for (Object* above = widget.Owner().Parent(); above; above = above->Parent()) {
        if (auto* found = above->Get<Widget>()) return found;
    }
    return nullptr;
}

Frame ScreenFrame(const Widget& topmost, IVec2 screenSize, BannerMargins margins) {
    const auto* panel = dynamic_cast<const Panel*>(&topmost);
    if (!panel || !panel->avoidsBanner) margins = {};
    const float scale = UnitScale(screenSize);
    // With y upward, a bottom margin raises the centre by half its height. On 1920 by 1440 the
    // scale is 2, so a bottom margin of 90 units moves the centre from 720 to 810 and leaves 630
    // units, which is pixels 180 to 1440.
    return {Vec2(screenSize) / 2.f + Vec2(0, (margins.bottom - margins.top) / 2 * scale),
            Vec2(screenSize) / scale - Vec2(0, margins.top + margins.bottom), Vec2(scale)};
}

Frame FrameIn(const Frame& parent, const Widget& widget) {
    const Layout& layout = widget.layout;
    const Pose& local = widget.Owner().local;
    const Vec2 size = glm::max(layout.size + layout.stretch * parent.size, 0.f);
    // The anchor shares out the free space: 0 rests on the low edge, 0.5 centres and 1 rests on
    // the high edge. A width of 100 in a parent of 960 with anchor 1 gives 0.5 * 860 = 430, so its
    // right edge meets the parent's at 480.
    const Vec2 center =
        (layout.anchor - 0.5f) * (parent.size - size) + layout.offset + Vec2(local.position);
    return {parent.center + center * parent.scale, size, parent.scale * glm::abs(Vec2(local.scale)),
            parent.alpha * widget.color.a};
}

Frame FrameOf(const Widget& widget, IVec2 screenSize, BannerMargins margins) {
    const Widget* above = WidgetAbove(widget);
    return FrameIn(
        above ? FrameOf(*above, screenSize, margins) : ScreenFrame(widget, screenSize, margins),
        widget);
}

Rect InPixels(const Frame& frame) {
    const Vec2 size = frame.size * frame.scale;
    const Vec2 corner = frame.center - size / 2.f;
    return {corner.x, corner.y, size.x, size.y};
}

void PlaceTree(const Object& object, Frame frame, std::vector<PlacedWidget>& placed) {
    // An inactive object hides its whole subtree. A widget that is merely not live is left out
    // itself but still shapes the frame of its children, and an object without a widget passes the
    // frame on unchanged.
    if (!object.IsActive()) return;
    if (auto* widget = object.Get<Widget>()) {
        frame = FrameIn(frame, *widget);
        if (widget->IsLive()) placed.push_back({widget, InPixels(frame), frame.scale, frame.alpha});
    }
    for (const Object* child : object.Children()) PlaceTree(*child, frame, placed);
}

}  // namespace

float UnitScale(IVec2 screenSize) {
    // The smaller ratio lets the least units fit both ways: 1920 by 1080 gives 2 and 1.5, hence
    // 1.5 and a width of 1280 units. Raising the size to 1 keeps the scale above zero, as
    // ScreenFrame divides by it.
    const Vec2 fit = Vec2(glm::max(screenSize, 1)) / kLeastUnits;
    return std::min(fit.x, fit.y);
}

Rect RectOf(const Widget& widget, IVec2 screenSize, BannerMargins margins) {
    return InPixels(FrameOf(widget, screenSize, margins));
}

std::vector<PlacedWidget> PlaceAll(const World& world, IVec2 screenSize, BannerMargins margins) {
    std::map<std::pair<int, int>, const Widget*> topmostByDepthAndAge;
    const auto noteTopmost = [&](const Widget& live) {
        const Widget* topmost = &live;
        while (const Widget* above = WidgetAbove(*topmost)) topmost = above;
        const auto* panel = dynamic_cast<const Panel*>(topmost);
        // Live widgets under one topmost share a key, so each tree is placed once. Equal depths
        // fall back to the id, and a topmost that is no panel counts as depth 0.
        topmostByDepthAndAge[{panel ? panel->depth : 0, topmost->Owner().Id()}] = topmost;
    };
    world.ForEachLive<Panel>(noteTopmost);
    world.ForEachLive<Sprite>(noteTopmost);
    world.ForEachLive<Label>(noteTopmost);
    world.ForEachLive<TextInput>(noteTopmost);

    std::vector<PlacedWidget> placed;
    for (const auto& [order, topmost] : topmostByDepthAndAge) {
        PlaceTree(topmost->Owner(), ScreenFrame(*topmost, screenSize, margins), placed);
    }
    return placed;
}

}  // namespace vandrell
