/*
 * Builds the main menu: the large buttons at the left, the rows of small ones at the bottom, the
 * balance, and the dialogs for options and scores. Nearly all the buttons are bound by handler
 * name to one NGUIControl, whose fields receive the widgets it has to change later. The dialogs go
 * on a second screen, made after the first. That is why the button for the scores is made without
 * an action and gets its opener at the very end, once its dialog exists.
 */
#include <fmt/core.h>

#include <algorithm>

#include "art/sound/sounds.h"
#include "core/keys.h"
#include "frontend/main_menu.h"
#include "platform/prefs/prefs.h"
#include "scenes/screens/menu_services.h"
#include "scenes/screens/screens.h"
#include "scenes/screens/stage.h"

namespace vandrell {
namespace {

using namespace ui;

constexpr float kColumnX = 48, kColumnWidth = 360;
constexpr float kTool = 64, kToolStep = 72;

/// A place in the column of large buttons; `y` is from the middle of the screen.
constexpr Layout InColumn(float y, float height) {
    return {anchor::Left, {kColumnX, y}, {kColumnWidth, height}};
}

// Two sets of buttons share this column. The main three are visible at first, and the garage
// buttons are created hidden in the same space, so showing both sets at once would make them
// overlap.
void AddMainButtons(Object& screen, NGUIControl& menu) {
    Object& self = menu.Owner();
    menu.play = AddButton(screen, "play", {"PLAY", "IconPlay", Look::Gold}, InColumn(64, 112),
                          {self, "loadselect"});
    menu.customise = AddButton(screen, "customise", {"Customise", "IconWrench"}, InColumn(-48, 80),
                               {self, "showcustomiesbuttons"});
    menu.store =
        AddButton(screen, "store", {"Store", "IconCart"}, InColumn(-142, 80), {self, "loadstore"});

    // `addHidden` moves `y` down after each button, so the order of the calls is the order on
    // screen: 112, 38, -36, -110 and -184. With a height of 66 and a step of 74, 8 units stay
    // between buttons.
    float y = 112;
    const auto addHidden = [&](const char* name, const Face& face, const char* handler) {
        Object& button = AddButton(screen, name, face, InColumn(y, 66), {self, handler});
        button.SetActive(false);
        y -= 74;
        return &button;
    };
    menu.CustomiseCar = addHidden("CustomiseCar", {"Cars", "IconCar"}, "loadcustomise");
    menu.CustomiseHeli =
        addHidden("CustomiseHeli", {"Helicopters", "IconHeli"}, "loadcustomiseheli");
    menu.CustomiseBike =
        addHidden("CustomiseBike", {"Motorbikes", "IconBike"}, "loadcustomisebike");
    menu.CustomiseBoat = addHidden("CustomiseBoat", {"Boats", "IconBoat"}, "loadcustomiseboat");
    menu.CustomiseBack = addHidden("CustomiseBack", {"Back", "IconBack", Look::Dark}, "loadmenu");
}

/// The row of small buttons at the bottom left. Returns the one that opens the scores.
Object& AddTools(Object& screen, NGUIControl& menu) {
    Object& self = menu.Owner();
    constexpr float kMusicWidth = 124;
    Object& music = AddButton(screen, "Music", {"Music\nOff", "IconMusic", Look::Dark},
                              {anchor::BottomLeft, {kMargin, 16}, {kMusicWidth, kTool}},
                              {.target = self, .handler = "Tracks", .silent = true});
    menu.MusicText = CaptionOf(music, "MusicText");
    // The caption has two lines, "Music" and its state, and has to fit a button 64 high.
    menu.MusicText->size = 20;

    // `add` steps before it places a button, so `x` starts one step early. The first lands at
    // kMargin + 124 - 64 + 72 = kMargin + 132, which is 8 units past the end of the Music button,
    // the same gap as between the others.
    float x = kMargin + kMusicWidth - kTool;
    const auto add = [&](const char* name, const char* icon, const Action& action) -> Object& {
        x += kToolStep;
        return AddButton(screen, name, {"", icon, Look::Dark},
                         {anchor::BottomLeft, {x, 16}, Vec2(kTool)}, action);
    };
    add("Options", "IconGear", {self, "OpenShadowsPanel"});
    // The action is empty on purpose: BuildMenu adds the component that opens the scores.
    Object& scores = add("Scores", "IconStar", {});
    menu.leaderboard = add("leaderboard", "IconRanking", {self, "LeaderBoard"});
    menu.achievement = add("achievement", "IconTrophy", {self, "Achievement"});
    menu.friendrequest = add("friendrequest", "IconFriends", {self, "FriendRequest"});
    return scores;
}

// Makes a rewarded button and the faint, ticked card that can take its place. Both use the same
// layout, so the controller can swap them without moving anything. `place` counts from the right
// edge: 0 is at the margin, 1 is 72 units further left.
NGUIControl::Follow AddFollow(Object& screen, NGUIControl& menu, int place, const std::string& name,
                              const char* icon, const char* handler) {
    const Layout layout{
        anchor::BottomRight, {-kMargin - kToolStep * static_cast<float>(place), 16}, Vec2(kTool)};
    Object& button =
        AddButton(screen, name + "Button", {"", icon}, layout, {menu.Owner(), handler});
    AddSprite(button, "Reward", "Coin", {anchor::TopRight, {6, 8}, {26, 26}});
    Object& check = AddCard(screen, name + "Check", layout, Card::Glass).Owner();
    AddSprite(check, "Icon", icon, {.size = {34, 34}}, kMuted.WithAlpha(0.6f));
    AddSprite(check, "Tick", "IconCheck", {anchor::TopRight, {4, 6}, {26, 26}}, kGreen);
    check.SetActive(false);
    return {button, check};
}

void AddRewards(Object& screen, NGUIControl& menu) {
    menu.Youtube = AddFollow(screen, menu, 0, "Youtube", "IconVideo", "RemoveYouTubeButton");
    menu.FaceBook = AddFollow(screen, menu, 1, "FaceBook", "IconLike", "RemoveFaceBookButton");
    menu.Twitter = AddFollow(screen, menu, 2, "Twitter", "IconChat", "RemoveTwitterButton");
    // The three follow buttons take places 0 to 2, so this wider one starts at the fourth.
    menu.WatchMovieButton =
        AddButton(screen, "WatchMovieButton", {"Free coins", "IconGift", Look::Green},
                  {anchor::BottomRight, {-kMargin - 3 * kToolStep, 16}, {196, kTool}},
                  {menu.Owner(), "FreeCoins"});

    Object& corner = AddGroup(screen, "Corner", Row(anchor::Top, 0, kHeaderHeight, 0));
    AddBalance(corner, "Cash").Owner().Add<BalanceReadout>();
    menu.CoinsEffect =
        AddSprite(corner, "CoinsEffect", "Glow", {anchor::Right, {-262, 0}, {100, 100}}, kGold)
            .Owner();
}

// The cross has no bound action. A component on it closes the panel stored in PopScorePanel, which
// can be the root of any dialog, not just that of the scores.
void AddCloseCross(const Dialog& dialog) {
    AddCloseButton(dialog.card, {}).Add<NGUIOnClickCloseMe>().PopScorePanel = dialog.root;
}

void AddOptions(Object& screen, NGUIControl& menu) {
    const Dialog dialog = AddDialog(screen, "UseShadowsPanel", "Options", {640, 310});
    menu.UseShadowsPanel = dialog.root;
    AddCloseCross(dialog);
    const auto addRow = [&](const char* title, float y) -> Object& {
        Object& row = AddCard(dialog.card, title, Row(anchor::Top, y, 92, 28), Card::Well).Owner();
        AddLabel(row, "Title", title, {anchor::Left, {20, 0}, {150, 44}}, kBody.Sized(30).Left());
        return row;
    };
    const auto addChoice = [&](Object& row, const char* caption, float x, float width,
                               const char* handler) -> Object& {
        return AddButton(row, caption, {caption}, {anchor::Right, {x, 0}, {width, 64}},
                         {menu.Owner(), handler});
    };

    Object& shadows = addRow("Shadows", -90);
    // The frame is a child of the button and reaches 4 units beyond it on each side. What is
    // returned is the frame, not the button, so that the controller can mark the current choice.
    const auto addFramed = [&](const char* caption, float x, const char* handler) {
        return &AddCard(addChoice(shadows, caption, x, 184, handler),
                        caption + std::string("Frame"), Inset(-4, -4), Card::Frame, kGold)
                    .Owner();
    };
    menu.YesFrame = addFramed("Yes", -216, "SetShadowsYes");
    menu.NoFrame = addFramed("No", -16, "SetShadowsNo");

    Object& style = addRow("Style", -192);
    // From the right, Arcade ends 152 units in, the switch covers 160 to 256 and Normal starts at
    // 264, so the switch has 8 units free on both sides.
    addChoice(style, "Normal", -264, 136, "SetToNormalStyle");
    addChoice(style, "Arcade", -16, 136, "SetToArcadeStyle");
    menu.ArcadeOrNot =
        AddSprite(style, "ArcadeOrNot", "StyleSwitch", {anchor::Right, {-160, 0}, {96, 48}})
            .Owner();
    // The picture is drawn for the normal style, so a stored Arcade setting turns it half round.
    // Without this the switch would disagree with the setting when the menu opens.
    if (menu.Use<Prefs>().GetBool(key::Arcade)) menu.ArcadeOrNot->Turn(180, kAxisZ);
}

// The totals are read once, while the menu is being built, and written as plain text. A change in
// the stored stars shows after the menu is built again.
void AddScoreRow(Object& card, Mode mode, const char* title, const char* icon, float y) {
    const Prefs& prefs = card.TheWorld().Use<Prefs>();
    int won = 0, stars = 0;
    for (Level level{mode, 1}; level.number <= LevelCount(mode); ++level.number) {
        // A level counts as won if its star key exists, even with 0 stars. The clamp keeps a stray
        // value from pushing the sum over 3 per level: stored values 0, 2 and 7 give 3 levels won
        // and 5 stars.
        won += prefs.Has(level.StarKey());
        stars += std::clamp(prefs.GetInt(level.StarKey()), 0, 3);
    }
    Object& row = AddCard(card, title, Row(anchor::Top, y, 72, 28), Card::Well).Owner();
    AddSprite(row, "Icon", icon, {anchor::Left, {16, 0}, {40, 40}}, kIce);
    AddLabel(row, "Mode", title, {anchor::Left, {70, 0}, {190, 44}}, kBody.Sized(28).Left());
    AddLabel(row, "Won", fmt::format("{} of {} levels", won, LevelCount(mode)),
             {anchor::Left, {262, 0}, {150, 40}}, kNote.Left());
    AddSprite(row, "Star", "StarHiRes", {anchor::Right, {-14, 1}, {38, 38}});
    AddLabel(row, "Stars", fmt::format("{}/{}", stars, 3 * LevelCount(mode)),
             {anchor::Right, {-58, 0}, {112, 44}}, kCash.Sized(28).Right());
}

Object& AddScores(Object& screen) {
    const Dialog dialog = AddDialog(screen, "PopScorePanel", "My Score", {640, 354});
    AddCloseCross(dialog);
    // Rows are 72 high and 82 apart, which leaves 10 units between them. The last ends 326 units
    // down a card of 354.
    AddScoreRow(dialog.card, Mode::Pursuit, "Chase", "IconSiren", -90);
    AddScoreRow(dialog.card, Mode::RunAway, "Run Away", "IconMask", -172);
    AddScoreRow(dialog.card, Mode::CrimeFighting, "Crime Fighting", "IconTarget", -254);
    return dialog.root;
}

}  // namespace

void BuildMenu(World& world) {
    stage::AddShowroom(world, stage::kBesideButtons);
    stage::ShowOwnVehicle(world.Create("Car"), Vehicle::Car);
    auto& menu = stage::AddController(world).Add<NGUIControl>();
    menu.click = art::Sound(art::Sfx::Click);

    Object& screen = AddScreen(world, "Screen");
    stage::AddScrim(screen);
    AddSprite(screen, "Logo", "Logo", {anchor::Left, {16, 240}, {448, 147}});
    AddMainButtons(screen, menu);
    AddRewards(screen, menu);
    Object& scores = AddTools(screen, menu);

    const Notice notice = AddNotice(screen, "internetmessage", "messagelabel");
    // This replaces the layout that AddNotice gave the panel, moving it to the right, just above
    // the row of small buttons, which ends at 80.
    notice.panel.Get<Widget>()->layout = {anchor::BottomRight, {-kMargin, 96}, {500, 56}};
    notice.label.text = "No internet connection!";
    menu.internetmessage = notice.panel;
    menu.messagelabel = notice.label;

    // The two buttons are 156 wide and 164 apart, so 8 units lie between them. The first layout
    // passed on is for signing up and the second, at the margin, for sharing.
    const auto underBalance = [](float x) {
        return Layout{anchor::TopRight, {x, -80}, {156, kButtonHeight}};
    };
    AddMenuServices(screen, underBalance(-kMargin - 164), underBalance(-kMargin));

    Object& dialogs = AddScreen(world, "Dialogs", 1);
    AddOptions(dialogs, menu);
    // Scores was made on the first screen, but its dialog belongs to the second, so they can be
    // joined only here.
    scores.Add<NGUIOnClickOpenPopScorePanel>().PopScorePanel = AddScores(dialogs);
}

}  // namespace vandrell
