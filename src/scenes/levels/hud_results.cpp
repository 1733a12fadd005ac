// The win panels, the stars, and the game-over screen with its tally and the video offer.
#include <fmt/core.h>

#include "art/sound/sounds.h"
#include "scenes/levels/hud_parts.h"

namespace vandrell {
namespace {

using namespace ui;

constexpr Vec2 kWinPanelSize{620, 420};
constexpr float kTallyWidth = 540;
constexpr float kTallyRow = 52;
// The game-over screen is one column about the middle. It fits between two banners.
constexpr float kHeadlineY = 236;
// From the top, the headline takes 284 to 200, the tally 190 to -66, the buttons -76 to -148 and
// the offer -160 to -260. The gaps are only 10 to 12, so a taller part runs into the next unless
// these centres move too.
constexpr float kTallyY = 62;
constexpr float kButtonsY = -112;
constexpr float kOfferY = -210;

/// What a first win of this level opens.
std::string Opened(const std::optional<Level>& level) {
    if (!level) return {};
    // Tested before the next level is made, because number + 1 would lie beyond the mode's last
    // level.
    if (level->number == LevelCount(level->mode))
        return "You have cleared every level of this mode.";
    const Level next{level->mode, level->number + 1};
    const std::string state = next.TheState().SpacedName();
    // Place 1 means that the next level begins a new state, so the state's name alone is the news.
    // Clearing the last level of a state gives this line; clearing its first gives the one below,
    // with level 2.
    if (next.PlaceInState() == 1) return fmt::format("{} is now open.", state);
    return fmt::format("{} level {} is now open.", state, next.PlaceInState());
}

Object& AddWinPanel(CarNGUI& hud, std::string name, std::string title, std::string news) {
    const Dialog dialog = AddDialog(hud.Owner(), std::move(name), std::move(title), kWinPanelSize);
    AddLabel(dialog.card, "News", std::move(news), Row(anchor::Bottom, 146, 36),
             kBody.Sized(28).In(kGold));
    AddLabel(dialog.card, "Choice", "Keep going for more cash, or end the run and take your bonus.",
             Row(anchor::Bottom, 112, 30), kNote);
    AddButton(dialog.card, "Continue", {"Keep going", "IconPlay"},
              {anchor::BottomLeft, {28, 26}, {272, 72}}, {hud.Owner(), "ContinuePlaying"});
    AddButton(dialog.card, "EndRun", {"End run", "IconFlag", Look::Gold},
              {anchor::BottomRight, {-28, 26}, {272, 72}}, {hud.Player, "EndGameAfterWinning"});
    return dialog.root;
}

// Row 0 starts 18 below the card's top, and each further row 56 lower. The value label gets the
// plain name and the card behind it the suffix Line; the label starts empty and is returned so
// that its text can be filled in later.
Label& AddTallyLine(Object& back, int row, std::string name, const char* caption, const char* icon,
                    bool cash = false) {
    const Layout layout = Row(anchor::Top, -18 - (kTallyRow + 4) * row, kTallyRow, 18);
    Object& line = AddCard(back, name + "Line", layout, Card::Well).Owner();
    AddSprite(line, "Icon", icon, {anchor::Left, {14, 0}, {34, 34}}, cash ? kGold : kIce);
    AddLabel(line, "Caption", caption, {anchor::Left, {62, 0}, {270, 40}}, kBody.Left());
    return AddLabel(line, std::move(name), "", {anchor::Right, {-18, 0}, {150, 44}},
                    kCash.Sized(36).In(cash ? kGold : kWhite).Right());
}

void AddTally(CarNGUI& hud, Play play) {
    // The height fits exactly four rows: 4 * 52 for the lines, 3 * 4 for the gaps and 18 at top
    // and bottom make 256. A fifth line needs both the 4 and the 48 changed.
    const Layout layout{anchor::Center, {0, kTallyY}, {kTallyWidth, 4 * kTallyRow + 48}};
    Object& back = AddCard(hud.Owner(), "GameOverBack", layout).Owner();
    hud.GameOverBack = Hidden(back);

    // Online counts as fleeing for both sides, the police player included, so both see the same
    // caption.
    const bool fleeing = play == Play::RunAway || play == Play::Online;
    const bool shooting = play == Play::CrimeFighting || play == Play::Heli;
    const char* score = fleeing    ? "Police cars passed"
                        : shooting ? "Suspects shot down"
                                   : "Suspects smashed";
    hud.GameOverCarsDestroyed =
        AddTallyLine(back, 0, "GameOverCarsDestroyed", score, fleeing ? "IconSiren" : "IconTarget");
    // Online this line is written only for the winner, with the prize.
    const bool online = play == Play::Online;
    hud.GameOverCashEarned = AddTallyLine(back, 1, "GameOverCashEarned",
                                          online ? "Prize won" : "Cash earned", "Coin", true);
    if (online) hud.GameOverCashEarned->text = "0";
    hud.GameOverTotalTime = AddTallyLine(back, 2, "GameOverTotalTime", "Total time", "IconClock");
    hud.GameOverBonus = AddTallyLine(back, 3, "GameOverBonus", "Bonus", "IconGift", true);
}

// The offer stands below the buttons instead of over them, so it is never in the player's way.
void AddOffer(CarNGUI& hud) {
    const Layout layout{anchor::Center, {0, kOfferY}, {kTallyWidth, 100}};
    Object& offer = AddCard(hud.Owner(), "OfferPanel", layout).Owner();
    hud.OfferPanel = Hidden(offer);
    AddCard(offer, "Edge", kFillParent, Card::Frame, kGold);
    AddLabel(offer, "Title", "Double your cash!", {anchor::Left, {24, 16}, {240, 38}},
             kCash.Sized(30).Left());
    AddLabel(offer, "Text", "Watch a short video.", {anchor::Left, {24, -19}, {240, 28}},
             kNote.Left());
    AddButton(offer, "Accept", {"Watch", "IconVideo", Look::Green},
              {anchor::Right, {-92, 0}, {176, 64}}, {hud.Owner(), "ShowAdsNow"});
    AddButton(offer, "Decline", {"", "IconClose", Look::Dark}, {anchor::Right, {-20, 0}, {64, 64}},
              {hud.Owner(), "RemovePanel"});
}

/// Coins heaped on both sides of the tally.
Object& AddCoinShower(Object& screen) {
    Object& shower = AddGroup(screen, "CoinsEffect");
    // The fixed seed gives the same heap each time. Numbers are drawn in the order x, size, tilt,
    // so adding or moving a draw rearranges the coins that follow.
    Random scatter(7);
    for (int i = 0; i < 22; ++i) {
        const float side = i % 2 == 0 ? 1 : -1;
        // Coins alternate sides, at least 44 beyond the tally's edge at 270: the nearest centre is
        // 314, and even the largest coin, 64 wide, stays 12 clear. Their heights climb from -210
        // to 210.
        const float x = side * (kTallyWidth / 2 + scatter.Float(44, 160));
        const float size = scatter.Float(34, 64);
        Sprite& coin =
            AddSprite(shower, "Coin", "Coin", {anchor::Center, {x, 20.f * i - 210}, Vec2(size)});
        coin.Owner().local.rotation = Euler(0, 0, scatter.Real(-35, 35));
    }
    return Hidden(shower);
}

}  // namespace

// Also called for the online chase, where Opened returns an empty text. UnlockedLevel and
// UnlockedState carry the same news and differ only in name and title.
void AddWinPanels(CarNGUI& hud, const std::optional<Level>& level) {
    hud.UnlockedLevel = AddWinPanel(hud, "UnlockedLevel", "LEVEL CLEARED!", Opened(level));
    hud.UnlockedState = AddWinPanel(hud, "UnlockedState", "STATE CLEARED!", Opened(level));
    hud.NewStars =
        AddWinPanel(hud, "NewStars", "LEVEL CLEARED!", "These stars are your new record.");

    // They stand in the room that a win panel leaves for them, or alone.
    Object& stars = AddGroup(hud.Owner(), "Stars", {anchor::Center, {0, 54}, {330, 132}});
    AddSprite(stars, "Glow", "Glow", Inset(-70, -24), kGold.WithAlpha(0.35f));
    hud.StarsSprite = AddSprite(stars, "StarsSprite", "1Star", kFillParent);
    // The stars are a group on the HUD and not a child of one panel, so the same group can go with
    // whichever of the three is up.
    hud.Stars = Hidden(stars);
    hud.starssnd = art::Sound(art::Sfx::Stars);
}

// Shade, coins, tally, buttons and offer are siblings on the HUD's screen, each switched off and
// each with its own field, so they can be shown separately. The tally can therefore also stand
// under an online banner, without the GAME OVER headline.
void AddGameOver(CarNGUI& hud, Play play) {
    Object& screen = hud.Owner();
    Object& over = AddSprite(screen, "GameOverSprite", "GameOverShade", Inset(0, -100)).Owner();
    hud.GameOverSprite = Hidden(over);
    hud.GameOverHeadline = AddLabel(over, "GameOverHeadline", "GAME OVER",
                                    {anchor::Center, {0, kHeadlineY + 6}, {kTallyWidth, 84}},
                                    kTitle.Sized(72).Outlined());
    AddSprite(over, "Rule", "SirenRule", {anchor::Center, {0, kHeadlineY - 34}, {340, 5}});

    hud.CoinsEffect = AddCoinShower(screen);
    AddTally(hud, play);

    // Each button is 262 wide in a row of 540, which leaves 16 between them.
    Object& buttons =
        AddGroup(screen, "GameOverButtons", {anchor::Center, {0, kButtonsY}, {kTallyWidth, 72}});
    hud.GameOverButtons = Hidden(buttons);
    AddButton(buttons, "Menu", {"Menu", "IconHome"}, {anchor::Left, {0, 0}, {262, 72}},
              {screen, "MenuClicked"});
    AddButton(buttons, "Restart", {"Play again", "IconRestart", Look::Gold},
              {anchor::Right, {0, 0}, {262, 72}}, {screen, "RestartClicked"});
    AddOffer(hud);
}

}  // namespace vandrell
