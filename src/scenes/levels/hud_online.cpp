// What the HUD has only in the online chase: the gauge, the result banners and the prize.
#include "platform/net/network.h"
#include "scenes/levels/hud_parts.h"

namespace vandrell {
namespace {

using namespace ui;

constexpr float kMarker = 44;
/// Each marker moves up to 130 units from the middle.
constexpr float kGaugeHeight = 2 * (130 + kMarker) + 20;

/// `side` is 1 for the car ahead and -1 for the one behind.
Object& AddMarker(Object& gauge, const char* name, const char* icon, Color color, float side,
                  bool own) {
    // The two markers start out touching at the middle: their centres are at 22 and -22, half a
    // marker either way.
    const Layout layout{anchor::Center, {0, side * kMarker / 2}, Vec2(kMarker)};
    Object& marker = AddSprite(gauge, name, "Disc", layout, color).Owner();
    AddSprite(marker, "Icon", icon, Inset(8, 8));
    if (own) {
        // Marks the player's own car. The label begins 68 left of the disc and is 54 wide, so it
        // ends 14 short of it, just outside the gauge, which extends 8 past the disc.
        AddSprite(marker, "Ring", "Ring", Inset(-2, -2), kGold);
        AddLabel(marker, "You", "YOU", {anchor::Left, {-68, 0}, {54, 30}},
                 kCash.Sized(24).Right().Outlined());
    }
    return marker;
}

void AddGauge(CarNGUI& hud) {
    // The network master plays the police and the other side the suspect. The role is read once,
    // here, so it must be settled before the HUD is built.
    const bool police = hud.Use<Network>().IsMaster();
    const Layout layout{anchor::Right, {-14, -20}, {kMarker + 16, kGaugeHeight}};
    Object& gauge = AddCard(*hud.Dashboard, "Gauge", layout, Card::Glass).Owner();
    AddSprite(gauge, "Track", "", {anchor::Center, {0, 0}, {3, -40}, {0, 1}},
              kMuted.WithAlpha(0.5f));
    for (int notch = -3; notch <= 3; ++notch) {
        AddSprite(gauge, "Notch", "",
                  {anchor::Center, {0, notch * 50.f}, {notch == 0 ? 34 : 16, 2}}, kMuted);
    }
    hud.SuspectScreenPos = AddMarker(gauge, "SuspectScreenPos", "IconMask", kRed, 1, !police);
    hud.PoliceScreenPos = AddMarker(gauge, "PoliceScreenPos", "IconSiren", kBlue, -1, police);

    Object& orders =
        AddCard(*hud.Dashboard, "Orders", {anchor::Top, {0, -84}, {330, 36}}, Card::Glass).Owner();
    AddLabel(orders, "Role", police ? "POLICE: ram the suspect" : "SUSPECT: get away to 50 km",
             Inset(12, 2), kHeading.Sized(23).In(police ? kIce : kGold));
}

struct Banner {
    Ref<Object> CarNGUI::*field;
    const char* name;
    const char* text;
    Color color = kWhite;
};
// Gold marks the two outcomes that are good news for the player who reads them; the others keep
// the default white.
constexpr Banner kOutcomes[]{
    {&CarNGUI::SuspectGotCought, "SuspectGotCought", "SUSPECT CAUGHT!", kGold},
    {&CarNGUI::Runaway, "Runaway", "YOU GOT AWAY!", kGold},
    {&CarNGUI::SuspectRunaway, "SuspectRunaway", "THE SUSPECT GOT AWAY"},
    {&CarNGUI::GotCought, "GotCought", "YOU GOT CAUGHT"},
};
// These lines are drawn in kIce whatever the row's color says, so a colour set here has no effect.
constexpr Banner kCauses[]{
    {&CarNGUI::Crashed, "Crashed", "You crashed"},
    {&CarNGUI::PoliceCrashed, "PoliceCrashed", "The police car crashed"},
    {&CarNGUI::SuspectCrashed, "SuspectCrashed", "The suspect crashed"},
    {&CarNGUI::Crossed50k, "Crossed50k", "You crossed 50 km"},
    {&CarNGUI::SuspectCrossed50k, "SuspectCrossed50k", "The suspect crossed 50 km"},
};

// They stand above the tally, where "GAME OVER" does in a level.
void AddBanners(CarNGUI& hud) {
    // An outcome brings its own shade, headline and rule, while a cause is a bare line on the HUD.
    // They are separate objects, each hidden at first, so an outcome can be paired with whichever
    // cause applies.
    for (const Banner& banner : kOutcomes) {
        Object& shade =
            AddSprite(hud.Owner(), banner.name, "GameOverShade", Inset(0, -100)).Owner();
        AddLabel(shade, "Headline", banner.text, {anchor::Center, {0, 270}, {800, 70}},
                 kTitle.Sized(62).In(banner.color).Outlined());
        AddSprite(shade, "Rule", "SirenRule", {anchor::Center, {0, 235}, {340, 4}});
        hud.*banner.field = Hidden(shade);
    }
    for (const Banner& banner : kCauses) {
        // Centred at 212 and 36 high, the line reaches down to 194, which clears the tally's top
        // edge at 190.
        Label& line =
            AddLabel(hud.Owner(), banner.name, banner.text, {anchor::Center, {0, 212}, {540, 36}},
                     kHeading.Sized(28).In(kIce).Outlined());
        hud.*banner.field = Hidden(line.Owner());
    }
}

// Sits beside the tally and must follow it by hand: the same centre height of 62, the same height
// of 256, and a left edge at 372 - 92 = 280, which is 10 past the tally's right edge at 270.
void AddPrize(CarNGUI& hud) {
    Object& card = AddCard(hud.Owner(), "PrizeGO", {anchor::Center, {372, 62}, {184, 256}}).Owner();
    AddCard(card, "Edge", kFillParent, Card::Frame, kGold);
    AddSprite(card, "Glow", "Glow", {anchor::Top, {0, -6}, {170, 150}}, kGold.WithAlpha(0.45f));
    AddSprite(card, "Trophy", "IconTrophy", {anchor::Top, {0, -30}, {100, 100}}, kGold);
    AddLabel(card, "Caption", "Your prize", Row(anchor::Bottom, 80, 32), kBody);
    hud.PrizeLabel =
        AddLabel(card, "PrizeLabel", "", Row(anchor::Bottom, 22, 58, 12), kCash.Sized(52));
    hud.PrizeGO = Hidden(card);
}

}  // namespace

// AddGauge hangs its cards on hud.Dashboard, so the readouts must be added before this is called.
void AddOnlineWidgets(CarNGUI& hud) {
    AddGauge(hud);
    AddBanners(hud);
    AddPrize(hud);
}

}  // namespace vandrell
