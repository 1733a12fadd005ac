/*
 * Builds the matchmaking screen: a list of races to join, one card for each prize slot with its
 * difficulty buttons, a tip bar, a loading cover, a tutorial and a header with the car's rating.
 * The controller object carries the Screen behaviour, and the Add functions store in it the
 * labels, buttons and sprites that it works with. Most buttons call an operation by name on that
 * controller, so the controller and its Screen must exist before the widgets are added. Texts that
 * start empty are placeholders for values set later.
 */
#include "online/matchmaking.h"

#include <fmt/core.h>

#include "core/keys.h"
#include "core/online_rules.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/prefs.h"
#include "scenes/online/online_scenes.h"
#include "scenes/screens/stage.h"

namespace vandrell {
namespace {

using namespace ui;
using Screen = SelectControl2NGUIPhoton;

constexpr float kSide = 28;
constexpr float kTipHeight = 44;
constexpr Vec2 kSlotSize{294, 128};
constexpr float kSlotsFoot = kTipHeight + 18;
// The heights stack up from the bottom edge: the slots stand at 44 + 18 = 62, and the list at 62 +
// 128 + 8 = 198. A change to the tip bar or the slots therefore moves the list too.
constexpr float kListFoot = kSlotsFoot + kSlotSize.y + 8;
constexpr float kListWidth = 500;
constexpr float kStatusHeight = 62;
constexpr float kEntryStep = kButtonHeight + 6;
constexpr int kEntries = 3;
constexpr int kFlipFrames = 6;

/// Keeps a gold frame round the prize button that the player chose last.
class ChosenPrizeMark final : public Behaviour {
public:
    int slot = 0, difficulty = 0;  ///< From 1.

    void OnLateFrame() override {
        const Prefs& prefs = Use<Prefs>();
        // Both the slot and the difficulty must match, so at most one button is framed at a time.
        // With no difficulty stored, 1 is assumed, which is the first button of a slot. The test
        // runs each late frame, so a new choice shows without any call to the mark.
        const bool chosen =
            prefs.GetInt(key::CurrentSlot) == slot && prefs.GetInt(key::DifLevel, 1) == difficulty;
        Ref(Owner().Get<Sprite>())->color.a = chosen ? 1 : 0;
    }
};

/// A ring of dots, in which the brightest goes round.
FlipBook AddSpinner(Object& parent, const char* name, Color even, Color odd) {
    FlipBook book;
    for (int frame = 0; frame < kFlipFrames; ++frame) {
        Object& page = AddGroup(parent, name);
        for (int dot = 0; dot < kFlipFrames; ++dot) {
            // Sine for x and cosine for y put dot 0 at the top and the others clockwise after it,
            // 60 degrees apart.
            const float angle = glm::radians(360.f * dot / kFlipFrames);
            // The number of frames since this dot was the brightest. On page 2, dot 2 has age 0,
            // dot 1 has age 1 and dot 3 has age 5, which gives sizes of 10, 9 and 5. Adding
            // kFlipFrames keeps the left side of % positive: dot 5 on page 0 gets 1, not -5.
            const float age = static_cast<float>((frame - dot + kFlipFrames) % kFlipFrames);
            const Vec2 place = 19.f * Vec2(std::sin(angle), std::cos(angle));
            AddSprite(page, "Dot", "Disc", {anchor::Center, place, Vec2(10 - age)},
                      (dot % 2 ? odd : even).WithAlpha(1 - age / kFlipFrames));
        }
        page.SetActive(false);
        book.frames.emplace_back(page);
    }
    return book;
}

void AddRoomList(Object& root, Screen& screen) {
    // The card stretches with the height of the screen. Its negative height is what it leaves
    // free: kListFoot below it, and the header and 10 more above it.
    const Layout layout{anchor::BottomLeft,
                        {kSide, kListFoot},
                        {kListWidth, -kListFoot - kHeaderHeight - 10},
                        {0, 1}};
    Object& card = AddCard(root, "Races", layout).Owner();
    Object& signal = AddGroup(card, "Signal", {anchor::TopLeft, {16, -12}, {48, 48}});
    AddSprite(signal, "Globe", "IconGlobe", Inset(12, 12), kIce);
    screen.CycleRoomsSearch = AddSpinner(signal, "CycleRoomsSearch", kIce, kIce);
    screen.CycleRooms = AddSpinner(signal, "CycleRooms", kBlue, kRed);
    screen.ConnectionStatus =
        AddLabel(card, "ConnectionStatus", "Connecting...",
                 {anchor::TopLeft, {74, -12}, {kListWidth - 90, 48}}, kHeading.Sized(27).Left());

    for (int i = 0; i < kEntries; ++i) {
        const Layout row = Row(anchor::Top, -kStatusHeight - 6 - kEntryStep * i, kButtonHeight, 16);
        screen.roomButtons.emplace_back(AddRoomEntry(card, row));
    }
    // Two buttons of 230 and the margins of 16 at either side leave 8 between them in the card's
    // 500.
    const Vec2 size{kListWidth / 2 - 20, kButtonHeight + 4};
    screen.CreateRoomButton =
        AddButton(card, "CreateRoomButton", {"New race", "IconPlus", Look::Gold},
                  {anchor::BottomLeft, {16, 16}, size}, {screen.Owner(), "CreateGame"});
    screen.JoinOthers =
        AddButton(card, "JoinOthers", {"Join others", "IconFriends"},
                  {anchor::BottomRight, {-16, 16}, size}, {screen.Owner(), "LeaveRoom"});
    // Both share the foot of the card and start hidden.
    screen.CreateRoomButton->SetActive(false);
    screen.JoinOthers->SetActive(false);
}

void AddSlot(Object& root, Screen& screen, int index) {
    struct Choice {
        const char *word, *shortWord;
        Look look;
    };
    constexpr Choice kChoices[]{
        {"Easy", "Easy", Look::Green}, {"Medium", "Med", Look::Blue}, {"Hard", "Hard", Look::Red}};

    const int number = index + 1;
    // Suits exactly three cards: they hang from the left edge, the middle and the right edge, and
    // each is a third of the width less 25. The side offsets are 28, 0 and -28, which leaves gaps
    // of 9.5 at any screen width.
    const Layout layout{
        {index / 2.f, 0}, {kSide * (1 - index), kSlotsFoot}, {-25, kSlotSize.y}, {1 / 3.f, 0}};
    screen.Levels[index] = AddCard(root, fmt::format("Level{}", number), layout);
    Object& card = screen.Levels[index]->Owner();
    AddSprite(card, "Trophy", "IconTrophy", {anchor::TopLeft, {16, -11}, {28, 28}}, kGold);
    AddLabel(card, "Title", fmt::format("Race for prize {}", number),
             {anchor::TopLeft, {52, -8}, {220, 34}}, kHeading.Sized(25).Left());

    Object& row = AddGroup(card, "Choices", Row(anchor::Bottom, 13, 70, 13));
    // The table above must have an entry for each of kDifficulties, in the order in which the
    // difficulties are numbered from 1.
    for (int i = 0; i < Screen::kDifficulties; ++i) {
        const Choice& choice = kChoices[i];
        // The names differ on purpose of use: for slot 1 and Medium the object is Slot1Medium, the
        // operation it calls is Slot01Medium, and the prize label is Slot01MedPrize. The operation
        // has to match one that the Screen answers to.
        Object& button =
            AddButton(row, fmt::format("Slot{}{}", number, choice.word), {.look = choice.look},
                      {{i / 2.f, 0}, {0, 0}, {-4, 70}, {1 / 3.f, 0}},
                      {screen.Owner(), fmt::format("Slot0{}{}", number, choice.word)});
        AddLabel(button, "Caption", choice.word, Row(anchor::Top, -5, 24, 6), kBody.Sized(19));
        screen.Slots[index].buttons[i] = button;
        screen.Slots[index].prizes[i] =
            AddLabel(button, fmt::format("Slot0{}{}Prize", number, choice.shortWord), "",
                     Row(anchor::Bottom, 10, 32, 6), kHeading.Sized(28));
        // Lies 4 units outside the button on every side and starts transparent, until
        // ChosenPrizeMark first compares it with the stored choice.
        auto& mark = AddCard(button, "Mark", Inset(-4, -4), Card::Frame, kGold.WithAlpha(0))
                         .Owner()
                         .Add<ChosenPrizeMark>();
        mark.slot = number;
        mark.difficulty = i + 1;
    }
}

Label& AddRating(Object& header) {
    Object& well =
        AddCard(header, "Rating", {anchor::Right, {-kMargin, 1}, {260, 54}}, Card::Well).Owner();
    AddSprite(well, "Icon", "IconGauge", {anchor::Left, {12, 0}, {34, 34}}, kIce);
    AddLabel(well, "Caption", "Car rating", {anchor::Left, {56, 0}, {120, 40}},
             kBody.Sized(24).Left());
    return AddLabel(well, "CarRatingLabel", "", {anchor::Right, {-16, 0}, {64, 44}}, kCash.Right());
}

}  // namespace

// Puts two widgets in one place: a pale vacancy that stays, and over it the button for a race.
// Showing or hiding the button is thus enough to fill or empty the line. The caller gets the
// RoomJoiner that sits on the button, with its labels and sprite already set.
RoomJoiner& AddRoomEntry(Object& list, const Layout& layout) {
    Object& vacancy = AddCard(list, "Vacancy", layout, Card::Well, kWhite.WithAlpha(0.6f)).Owner();
    AddSprite(vacancy, "Icon", "IconUser", {anchor::Left, {14, 2}, {30, 30}},
              kMuted.WithAlpha(0.4f));
    Object& button = AddButton(list, "RoomEntry", {.look = Look::Blue}, layout, {{}, "Join"});
    auto& entry = button.Add<RoomJoiner>();
    AddSprite(button, "Icon", "IconUser", {anchor::Left, {14, 2}, {30, 30}});
    entry.PlayerName =
        AddLabel(button, "PlayerName", "", {anchor::Left, {54, 2}, {-240, 40}, {1, 0}},
                 kHeading.Sized(27).Left());
    Object& badge =
        AddCard(button, "Badge", {anchor::Right, {-12, 2}, {166, 38}}, Card::Well).Owner();
    entry.DifficultySprite =
        AddSprite(badge, "DifficultySprite", "Disc", {anchor::Left, {10, 0}, {18, 18}}, kGreen);
    entry.DifficultyLabel = AddLabel(badge, "DifficultyLabel", "Join",
                                     {anchor::Right, {-8, 0}, {122, 30}}, kBody.Sized(21));
    button.SetActive(false);
    return entry;
}

void BuildMatchmaking(World& world) {
    stage::AddShowroom(world, {{272, 40}, 23});
    stage::ShowOwnVehicle(world.Create("CarModel"), Vehicle::Car, Mode::RunAway);
    Object& controller = stage::AddController(world);
    controller.Get<AudioSource>()->autoplay = world.Use<Prefs>().GetBool(key::HaveMusic);
    // The server knows the start of a match by the call to this identity.
    controller.Add<NetIdentity>().id = kChaseStart.target;
    auto& screen = controller.Add<Screen>();

    Object& root = AddScreen(world, "Screen");
    stage::AddScrim(root);
    AddRoomList(root, screen);
    for (int slot = 0; slot < Screen::kSlots; ++slot) AddSlot(root, screen, slot);
    Object& tipBar =
        AddCard(root, "TipBar", Row(anchor::Bottom, 10, kTipHeight, kSide), Card::Glass).Owner();
    screen.tips = AddLabel(tipBar, "tips", "", Inset(20, 4), kBody.Sized(24));

    screen.loadingCar = stage::AddLoading(root);
    // The cover takes the touches, so that nothing under it can be pressed while it shows.
    screen.loadingCar->Get<Sprite>()->blocksTouches = true;
    screen.TutorialCar =
        stage::AddTutorial(root, "TutorialCar",
                           {{{"HowSteerRunAway", "Tap left or right to switch lane"},
                             {"HowRamCar", "Police: ram the suspect"},
                             {"HowFleeCar", "Suspect: stay ahead for 50 km"}}});
    Object& header = AddHeader(root, "Online chase", {controller, "loadmenu"});
    // The child must be looked up by its first name before the next line renames it.
    screen.MenuButton = header.FindChild("Back");
    screen.MenuButton->name = "MenuButton";
    screen.CarRatingLabel = AddRating(header);
}

}  // namespace vandrell
