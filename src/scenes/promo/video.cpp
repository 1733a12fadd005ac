// The rewarded video: a chase at dusk, seen from the side, under three captions.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "art/sound/sounds.h"
#include "scenes/promo/promo.h"
#include "scenes/ui/builders.h"

namespace vandrell::promo {
namespace {

struct Caption {
    const char* headline;
    const char* line;
};
constexpr std::array<Caption, 3> kCaptions{{
    {"SUSPECTS GETTING AWAY?", "That old cruiser has seen better days"},
    {"VISIT THE GARAGE", "Faster cars, motorbikes, boats and helicopters"},
    {"NOBODY ESCAPES", "Upgrade your pickups in the store and cash in"},
}};
constexpr double kSecondsPerCaption = 2.5;
// Three captions of 2.5 seconds make 7.5. A further caption would lengthen the video, while the
// ram stays at 5 seconds.
constexpr double kLength = kSecondsPerCaption * kCaptions.size();
constexpr int kDepth = 950;

// The cruiser falls back, charges with the second caption, and rams as the third begins.
constexpr double kChargeAt = 3.4, kRamAt = 2 * kSecondsPerCaption;
constexpr Vec2 kCarSize{360, 135};
constexpr float kRoadHeight = 190;
constexpr float kSuspectX = 250;
constexpr int kCoinCount = 14;

struct Cue {
    double at;  ///< Seconds.
    art::Sfx sound;
};
// A cue must lie before kLength, or the video ends without playing it.
constexpr std::array<Cue, 4> kCues{{
    {0, art::Sfx::Siren},
    {kChargeAt, art::Sfx::Boost},
    {kRamAt, art::Sfx::CrashBig},
    {kRamAt + 0.3, art::Sfx::Purchase},
}};

/// A row of copies of one picture that slides by without end.
struct Backdrop {
    const char* sprite;
    Vec2 size;
    float y;
    double speed;  ///< Units a second.
    Color tint;
};
// Listed from far to near, with the nearer rows moving faster. PromoVideo::backdrops has to keep
// this order, since Show pairs the two by index.
constexpr std::array<Backdrop, 3> kBackdrops{{
    {"PromoSkyline", {960, 300}, kRoadHeight, 50, Rgb(0x4a3a7e)},
    {"PromoSkyline", {640, 200}, kRoadHeight, 170, Rgb(0x1b1f52)},
    {"PromoRoad", {480, kRoadHeight}, 0, 1500, ui::kWhite},
}};
// Enough for a screen of 32:9.
constexpr float kWidestScreen = 2600;

// Rises from 0 to 1 between the two times, gently at both ends, and stays at 0 before and 1 after.
double Ease(double seconds, double from, double to) {
    return glm::smoothstep(from, to, seconds);
}

// Plays the scene from a single state, seconds_. Show sets every position, colour and text anew
// from it, so no step depends on the one before. BuildVideo must fill in all the references before
// Show first runs.
class PromoVideo final : public Behaviour {
public:
    std::function<void(VideoResult)> done;
    std::vector<Ref<Object>> backdrops, wheels, coins;
    Ref<Object> police, suspect;
    Ref<Sprite> siren, flash, progress;
    Ref<Widget> caption;
    Ref<Label> headline, line, countdown;

    const Operations& Answers() const override {
        // The name has to match the call that BuildVideo gives the skip button.
        static const Operations table{
            On("SkipVideo", [](PromoVideo& video) { video.End(VideoResult::Skipped); })};
        return table;
    }

    void OnFrame() override {
        for (const Cue& cue : kCues) {
            // Takes in the start of the step but not its end, so each cue falls in one step only.
            // A step from 3.39 to 3.41 plays Boost, and the steps on either side do not.
            const bool due = seconds_ <= cue.at && cue.at < seconds_ + kTick;
            if (due) Owner().Get<AudioSource>()->PlayOnce(art::Sound(cue.sound));
        }
        seconds_ += kTick;
        // At 7.5 seconds the caption index would be 3, one past the last, so Show must not run any
        // more.
        if (seconds_ >= kLength) {
            End(VideoResult::Finished);
        } else {
            Show();
        }
    }

private:
    void OnCreate() override { Show(); }

    // Takes the video down before telling the caller, whose code then runs with the video already
    // hidden. Destroy must leave this behaviour alive until End returns, since done is a member of
    // it.
    void End(VideoResult result) {
        Owner().SetActive(false);
        Owner().Destroy();
        done(result);
    }

    void Show() {
        // Each row slides left by less than one tile and then starts over, which can't be seen
        // because the tiles are alike. After 1 second the road has gone 1500 units, three tiles of
        // 480 and 60 more, so its x is -60.
        for (std::size_t i = 0; i < kBackdrops.size(); ++i) {
            backdrops[i]->local.position.x =
                -std::fmod(seconds_ * kBackdrops[i].speed, kBackdrops[i].size.x);
        }
        ShowCars();
        ShowSmash(seconds_ - kRamAt);
        ShowCaption();
        progress->layout.stretch.x = seconds_ / kLength;
        // Rounds up, so the count begins at 8 and stays at 1 through the last second.
        countdown->text = "Ends in " + std::to_string(RoundToInt(std::ceil(kLength - seconds_)));
    }

    void ShowCars() {
        // The easing spans 3.4 to 6.6 seconds, with the ram at its middle, where it is steepest.
        // Doubled, it reaches 1 at the ram, so the cruiser hits at its highest speed. It then runs
        // on to 2, which carries the cruiser from -96 to 158 instead of stopping it at the point
        // of impact.
        const double charge = Ease(seconds_, kChargeAt, 2 * kRamAt - kChargeAt) * 2;
        const double trailing = -220 - 130 * Ease(seconds_, 0, kChargeAt);
        // With their centres a car's length apart the two would just touch; the extra 14 makes the
        // pictures overlap at the ram.
        const double ramming = kSuspectX - kCarSize.x + 14;
        police->local.position = {glm::mix(trailing, ramming, charge),
                                  1.5 * std::sin(seconds_ * 23), 0};
        // Zero until the ram, which holds the suspect in place. Afterwards it flies forward in an
        // arc that peaks after 0.8 seconds and is back at road height after 1.6, by which time x
        // is 1690, beyond half of kWidestScreen.
        const double hit = std::max(seconds_ - kRamAt, 0.0);
        suspect->local.position = {kSuspectX + 900 * hit,
                                   1.5 * std::sin(seconds_ * 19) + 260 * hit * (1.6 - hit), 0};
        for (const Ref<Object>& wheel : wheels)
            wheel->local.rotation = Euler(0, 0, -seconds_ * 1100);
        siren->color = (std::fmod(seconds_, 0.4) < 0.2 ? ui::kRed : ui::kBlue);
    }

    /// `since` is negative before the cars meet.
    void ShowSmash(double since) {
        // The test for a negative time is needed, since Ease gives 0 there and the flash would be
        // at full strength before the ram.
        flash->color.a = since < 0 ? 0 : 1 - Ease(since, 0, 0.5);
        for (int i = 0; i < kCoinCount; ++i) {
            // Fans the coins upward from 35 to 145 degrees. Their speeds run through 620, 750, 880
            // and 1010 in turn, so that neighbours don't fly as one arc.
            const double angle = glm::radians(35.0 + 110.0 * i / (kCoinCount - 1));
            const double flown = (620 + 130 * (i * 5 % 4)) * since;
            coins[i]->SetActive(since >= 0);
            coins[i]->local.position = {flown * std::cos(angle),
                                        flown * std::sin(angle) - 620 * since * since, 0};
        }
    }

    void ShowCaption() {
        const Caption& text = kCaptions[static_cast<int>(seconds_ / kSecondsPerCaption)];
        // Each caption fades in during its first 0.3 seconds while it slides 160 units to the left
        // into place.
        const double entered = Ease(std::fmod(seconds_, kSecondsPerCaption), 0, 0.3);
        headline->text = text.headline;
        line->text = text.line;
        caption->color.a = entered;
        caption->Owner().local.position.x = 160 * (1 - entered);
    }

    double seconds_ = 0;
};

Object& AddBackdrop(Object& screen, const Backdrop& backdrop) {
    Object& row = ui::AddGroup(screen, "VideoBackdrop", {anchor::BottomLeft, {0, backdrop.y}});
    // One tile more than the screen needs, to cover what the slide uncovers at the right. The road
    // gets 7 tiles, 3360 units, and still reaches 2880 when shifted by a whole tile.
    for (float x = 0; x < kWidestScreen + backdrop.size.x; x += backdrop.size.x) {
        // A hair wider than its place, so that no seam opens between two.
        ui::AddSprite(row, "Tile", backdrop.sprite,
                      {anchor::BottomLeft, {x, 0}, backdrop.size + Vec2(2, 0)}, backdrop.tint);
    }
    return row;
}

// Adds the wheels as children, so they travel with the car. Both cars put theirs in the one list,
// as all wheels turn alike.
Object& AddCar(Object& screen, const char* sprite, PromoVideo& video) {
    Object& car =
        ui::AddSprite(screen, sprite, sprite, {anchor::Bottom, {0, 78}, kCarSize}).Owner();
    for (const float x : {-105.f, 108.f}) {
        video.wheels.emplace_back(
            ui::AddSprite(car, "Wheel", "PromoWheel", {anchor::Bottom, {x, 0}, {66, 66}}).Owner());
    }
    return car;
}

void AddChase(Object& screen, PromoVideo& video) {
    ui::AddSprite(screen, "VideoSky", "PromoSky", kFillParent);
    ui::AddSprite(screen, "VideoSun", "Glow", {anchor::Bottom, {260, 40}, {620, 620}},
                  Rgb(0xffd98a));
    for (const Backdrop& backdrop : kBackdrops) {
        video.backdrops.emplace_back(AddBackdrop(screen, backdrop));
    }
    video.suspect = AddCar(screen, "PromoSuspect", video);
    video.police = AddCar(screen, "PromoPolice", video);
    // Hangs on the police car, which must therefore have been stored first.
    video.siren =
        ui::AddSprite(*video.police, "Siren", "Glow", {anchor::Center, {-18, 56}, {230, 230}});

    // Stands at the suspect's rear end, 180 units behind its centre, where the cruiser strikes.
    // The coins' positions are counted from here.
    Object& smash =
        ui::AddGroup(screen, "VideoSmash", {anchor::Bottom, {kSuspectX - kCarSize.x / 2, 130}});
    video.flash = ui::AddSprite(smash, "Flash", "Glow", {.size = {700, 700}}, Rgb(0xfff1c2));
    for (int i = 0; i < kCoinCount; ++i) {
        video.coins.emplace_back(ui::AddSprite(smash, "Coin", "Coin", {.size = {54, 54}}).Owner());
    }
}

}  // namespace

void BuildVideo(Object& object, std::function<void(VideoResult)> done) {
    object.name = "Video";
    object.KeepAcrossLoads();
    Panel& panel = object.Add<Panel>();
    panel.layout = kFillParent;
    panel.depth = kDepth;
    panel.avoidsBanner = false;
    panel.blocksTouches = true;

    // Must be on the same object as PromoVideo, which looks it up on its owner to play the cues.
    object.Add<AudioSource>();
    auto& video = object.Add<PromoVideo>();
    video.done = std::move(done);
    AddChase(object, video);

    Object& caption = ui::AddGroup(object, "VideoCaption", {anchor::Top, {0, -104}, {900, 140}});
    video.caption = caption.Get<Widget>();
    video.headline = ui::AddLabel(caption, "VideoHeadline", "", ui::Row(anchor::Top, 0, 90, 0),
                                  ui::kTitle.Sized(76).In(ui::kGold).Outlined());
    video.line = ui::AddLabel(caption, "VideoLine", "", ui::Row(anchor::Bottom, 0, 48, 0),
                              ui::kBody.Sized(32).Outlined());

    // Has no width of its own; Show stretches it across the screen as the video goes on.
    video.progress =
        ui::AddSprite(object, "VideoProgress", "", {anchor::TopLeft, {0, 0}, {0, 6}}, ui::kGold);
    video.countdown =
        ui::AddLabel(object, "VideoCountdown", "", {anchor::TopLeft, {ui::kMargin, -24}, {240, 60}},
                     ui::kBody.In(ui::kMuted).Left());
    ui::AddButton(object, "VideoSkip", {"Skip", "IconClose", ui::Look::Dark},
                  {anchor::TopRight, {-ui::kMargin, -24}, {160, ui::kButtonHeight}},
                  {object, "SkipVideo"});
}

}  // namespace vandrell::promo
