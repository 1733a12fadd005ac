/*
 * Builds the screen on which the player picks a mode: four cards in a row over a view of the city.
 * kChoices holds what differs between the cards, and BuildModeChooser passes its entries to
 * AddChoice, which makes one card of each. The controller is made first, since the header and the
 * cards bind their presses to handlers on it by name.
 */
#include "frontend/mode_chooser.h"

#include "frontend/decorations.h"
#include "scenes/screens/screens.h"
#include "scenes/screens/stage.h"

namespace vandrell {
namespace {

using namespace ui;

struct Choice {
    const char* title;
    const char* picture;
    const char* text;
    const char* handler;
    Color accent;
};
// The order here is the order on the screen, left to right. A card is tied to its handler by this
// text alone, so it has to match a name that the controller answers to.
constexpr std::array<Choice, 4> kChoices{{
    {"Chase", "ModeChase", "Ram the suspects on land, air and sea", "Chasing", kIce},
    {"Run Away", "ModeRunAway", "Weave past the police and stay free", "NotChasing", kGold},
    {"Crime Fighting", "ModeCrime", "Wear them down with guns and rockets", "WeCrimeFighting",
     Rgb(0xff8078)},
    {"Online", "ModeOnline", "Police or suspect, against a real rival", "OnlineChasing", kGreen},
}};
constexpr Vec2 kCardSize{220, 396};
constexpr float kCardGap = 14;

void AddChoice(Object& row, const Choice& choice, float x, Object& chooser) {
    Object& card = AddCard(row, choice.title, {anchor::Left, {x, 0}, kCardSize}).Owner();
    AddSprite(card, "Picture", choice.picture, {anchor::Top, {0, -10}, {200, 260}});
    AddSprite(card, "Accent", "", {anchor::Top, {0, -270}, {200, 4}}, choice.accent);
    AddLabel(card, "Title", choice.title, Row(anchor::Top, -280, 44, 10),
             kHeading.Sized(32).In(choice.accent));
    AddLabel(card, "Text", choice.text, Row(anchor::Bottom, 14, 58, 14),
             kNote.Sized(20).In(kWhite).Wrapped());
    Bind(card, {chooser, choice.handler});
}

}  // namespace

void BuildModeChooser(World& world) {
    stage::AddShowroom(world, stage::kCityAlone);
    auto& chooser = stage::AddController(world).Add<SellectPolice>();
    // The cheapest civilian car is thousands of runs away, too far to keep two modes shut for.
    chooser.CanPlayPatrol = true;

    Object& screen = AddScreen(world, "Screen");
    AddSprite(screen, "Shade", "", Inset(0, -100), kNight.WithAlpha(0.25f));
    AddHeader(screen, "Choose a mode", {chooser.Owner(), "loadmenu"});

    Object& room = AddGroup(screen, "Room", {anchor::Bottom, {0, 48}, {-40, -172}, {1, 1}});
    const float step = kCardSize.x + kCardGap;
    // Four steps of 234 less the last gap give 922, so the cards start at 0, 234, 468 and 702 and
    // the last one ends flush with the row. The 4 has to change along with the size of kChoices.
    Object& row = AddGroup(room, "Modes", {.size = {4 * step - kCardGap, kCardSize.y}});
    row.Add<FitToParent>();
    for (std::size_t i = 0; i < kChoices.size(); ++i) {
        AddChoice(row, kChoices[i], static_cast<float>(i) * step, chooser.Owner());
    }

    chooser.Message =
        AddLabel(screen, "Message", "", Row(anchor::Bottom, 4, 40), kBody.In(kGold).Outlined());
    chooser.Message->Owner().SetActive(false);
}

}  // namespace vandrell
