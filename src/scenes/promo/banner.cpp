/*
 * Builds the strip that advertises the game's own store and garages, and changes its pitch as time
 * passes. PromoBanner keeps no clock of its own: it works out the pitch and its opacity from the
 * world's real time in each frame. BuildBanner lays out the strip and hands the behaviour the
 * widgets to fill.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "scenes/promo/promo.h"
#include "scenes/ui/builders.h"

namespace vandrell::promo {
namespace {

struct Pitch {
    const char* icon;
    const char* place;
    const char* line;
};
constexpr std::array<Pitch, 5> kPitches{{
    {"IconCart", "THE STORE", "Upgrade your pickups and make every run pay more"},
    {"IconCar", "THE GARAGE", "Trade up to a faster cruiser that changes lane sooner"},
    {"IconHeli", "THE HANGAR", "Seven helicopters are waiting for a pilot"},
    {"IconBike", "THE BIKE SHED", "New motorbikes for the tricks that earn big"},
    {"IconBoat", "THE MARINA", "Rule the water in a new patrol boat"},
}};
constexpr double kSecondsPerPitch = 12;
constexpr double kFadeSeconds = 0.4;
// Lower than the 900 + 50 of the promotional video's panel.
constexpr int kDepth = 900;

/// Fades from one pitch to the next.
class PromoBanner final : public Behaviour {
public:
    Ref<Widget> content;
    Ref<Sprite> icon;
    Ref<Label> place, line;

    void OnFrame() override {
        // Begins past the first fade, so that the game does not open on an empty strip.
        const double seconds = TheWorld().RealSeconds() + kFadeSeconds;
        // Each pitch holds for 12 seconds, so the five come round once a minute.
        const Pitch& pitch =
            kPitches[static_cast<int>(seconds / kSecondsPerPitch) % kPitches.size()];
        icon->sprite = pitch.icon;
        place->text = pitch.place;
        line->text = pitch.line;
        // Opacity follows the distance to the nearer end of the pitch's time: at 11.8 of 12
        // seconds, 0.2 are left and it is 0.5. It is 0 at the moment the pitch changes, so the
        // texts never switch in plain sight.
        const double shown = std::fmod(seconds, kSecondsPerPitch);
        content->color.a = std::min(std::min(shown, kSecondsPerPitch - shown) / kFadeSeconds, 1.0);
    }

private:
    // OnFrame uses its references unchecked, so BuildBanner must have set all four by the time
    // this runs.
    void OnCreate() override { OnFrame(); }
};

}  // namespace

void BuildBanner(Object& object, BannerPosition position) {
    const bool top = position == BannerPosition::Top;
    object.name = "Banner";
    object.KeepAcrossLoads();
    Panel& panel = object.Add<Panel>();
    panel.layout = ui::Row(top ? anchor::Top : anchor::Bottom, 0, kBannerHeight, 0);
    panel.depth = kDepth;
    // The strip lies in the very margin that other panels keep free for it.
    panel.avoidsBanner = false;

    ui::AddSprite(object, "BannerBack", "", kFillParent, ui::kNight);
    ui::AddSprite(object, "BannerRule", "SirenRule",
                  ui::Row(top ? anchor::Bottom : anchor::Top, 0, 2, 0));
    ui::AddLabel(object, "BannerMark", "AD", {anchor::Right, {-12, 0}, {40, 24}},
                 ui::kNote.Sized(15).Right());

    auto& banner = object.Add<PromoBanner>();
    // Only this group fades; the background, the rule and the mark are outside it and stay. Its
    // 680 units hold the place up to 160, the icon from 174 to 200 and the line from 214.
    Object& content = ui::AddGroup(object, "BannerPitch", {.size = {680, 32}});
    banner.content = content.Get<Widget>();
    banner.place = ui::AddLabel(content, "BannerPlace", "", {anchor::Left, {0, 0}, {160, 30}},
                                ui::kHeading.Sized(21).In(ui::kGold).Right());
    banner.icon =
        ui::AddSprite(content, "BannerIcon", "", {anchor::Left, {174, 0}, {26, 26}}, ui::kIce);
    banner.line = ui::AddLabel(content, "BannerLine", "", {anchor::Right, {0, 0}, {466, 30}},
                               ui::kBody.Sized(19).Left());
}

}  // namespace vandrell::promo
