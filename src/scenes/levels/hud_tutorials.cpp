// The three tutorials of a first run: steering, pickups and the chase. Each is a picture of the
// road from behind the player, with a few words under it.
#include <fmt/core.h>

#include "scenes/levels/hud_parts.h"

namespace vandrell {
namespace {

using namespace ui;

// The picture hangs from the top and the text, note and button are measured from the bottom, so a
// change of either height must leave room for both. At 600 wide the picture has (660 - 600) / 2 =
// 30 free on each side.
constexpr Vec2 kPanelSize{660, 548};
constexpr Vec2 kPictureSize{600, 240};
constexpr Color kSuspectPaint = Rgb(0xff6a4d);
constexpr Color kCivilianPaint = Rgb(0xffd84d);

// One mode's words and sprites. The titles of the first two pages are the same for all modes, so
// only the chase has its own here.
struct Lesson {
    const char* vehicle;  ///< Sprites, seen from behind.
    const char* suspect;
    const char* steering;
    const char* pickups;
    const char* chaseTitle;
    const char* chase;
    const char* chaseNote;
};

// Also serves as a mark: AddPickups compares a lesson's pointer with this one to decide whether to
// draw the yield sign. A row must name this constant, not repeat its words.
constexpr const char* kAllPickups =
    "The yield sign clears your lane. The ghost lets you pass through.";
constexpr const char* kGhostOnly = "The ghost lets you pass through whatever is in your way.";
constexpr const char* kKeepOffTraffic = "Keep clear of the traffic: one crash ends the run.";
constexpr const char* kNoEscape = "If you overtake the suspect, the run is over.";

/// In the order of Play.
constexpr std::array<Lesson, 7> kLessons{{
    {"RearCar", "RearCar", kKeepOffTraffic, kAllPickups, "RAM THE SUSPECT",
     "Chase the car under the red arrow.\nGet in its lane and smash into it.", kNoEscape},
    {"RearCar", "RearCar", "Do not touch the police cars on the road.", kGhostOnly,
     "SHAKE THEM OFF",
     "Blue arrows speed you up.\nRed arrows slow you down and let the police close in.",
     "Pass as many police cars as you can."},
    {"RearCar", "RearCar", kKeepOffTraffic, kAllPickups, "SHOOT THE SUSPECT",
     "Get behind the car under the red arrow and hold FIRE.\nWreck anyone else and you lose.",
     "Pick a weapon on the left. On a keyboard, hold Space to fire."},
    {"RearHeli", "RearCar", "Keep out of the way of the cranes: one hit ends the run.", kAllPickups,
     "STAY ON TARGET",
     "Your guns fire by themselves.\nStay in the lane of the car under the red arrow.", kNoEscape},
    {"RearBike", "RearBike", "Dodge the obstacles. Between chases, tricks earn you cash.",
     kGhostOnly, "RAM THE SUSPECT",
     "Chase the bike under the red arrow.\nGet in its lane and knock it over.",
     "Tap a trick button to start a trick, and again to land it and be paid."},
    {"RearBoat", "RearBoat", "Keep clear of the other vessels: one crash sinks you.", kAllPickups,
     "RAM THE SUSPECT", "Chase the boat under the red arrow.\nGet in its lane and smash into it.",
     kNoEscape},
    {"RearCar", "RearCar", "Do not touch the roadblocks: the first to crash loses.", kGhostOnly,
     "CATCH OR ESCAPE", "The police win by touching the suspect.\nThe suspect wins at 50 km.",
     "Blue arrows speed you up, red arrows slow you down."},
}};

/// Places things in a tutorial's picture. Positions are from the middle of its bottom edge.
class Picture {
public:
    // The frame becomes a child of the card, hung just below the title, and everything put in the
    // picture becomes a child of the frame.
    Picture(Object& card, Play play)
        : frame_(AddSprite(card, "Picture", play == Play::Boat ? "TutorialWater" : "TutorialRoad",
                           {anchor::Top, {0, -kDialogTitle - 6}, kPictureSize})
                     .Owner()),
          play_(play) {}

    // The sprite's name is also the name of the new object. The turn is in degrees, in the plane
    // of the picture.
    Object& Put(const char* sprite, Vec2 at, Vec2 size, Color tint = kWhite, double turn = 0) {
        Object& thing = AddSprite(frame_, sprite, sprite, {anchor::Bottom, at, size}, tint).Owner();
        thing.local.rotation = Euler(0, 0, turn);
        return thing;
    }
    // The height follows from the width, so vehicles keep one shape at any distance: 112 wide
    // gives about 93 high, 56 gives about 47.
    Object& PutVehicle(const char* sprite, Vec2 at, float width, Color paint) {
        return Put(sprite, at, {width, width / 1.2f}, paint);
    }
    void PutPoliceCar(Vec2 at, float width) {
        AddLightBar(PutVehicle("RearCar", at, width, kWhite), width);
    }
    // Only the run-away player is a civilian, in yellow and without a light bar. The helicopter
    // and the bike stay white but get no bar either, since it is made for the back of a car or
    // boat.
    void PutPlayer(Vec2 at) {
        constexpr float kWidth = 112;
        const bool civilian = play_ == Play::RunAway;
        Object& player = PutVehicle(kLessons[static_cast<int>(play_)].vehicle, at, kWidth,
                                    civilian ? kCivilianPaint : kWhite);
        if (!civilian && play_ != Play::Heli && play_ != Play::Bike) AddLightBar(player, kWidth);
    }
    // The caption is a child of the hand and starts 30 below it, so the hand must stand at least
    // that high: at 52 the caption starts at 22, still inside the picture.
    void PutHand(Vec2 at, const char* caption) {
        Object& hand = Put("TappingHand", at, {76, 95});
        AddLabel(hand, "Caption", caption, {anchor::Bottom, {0, -30}, {110, 28}},
                 kHeading.Sized(24).Outlined());
    }
    void PutPickup(const char* icon, Vec2 at, Color color) {
        Object& disc = Put("Disc", at, {58, 58}, kNavy);
        AddSprite(disc, "Ring", "Ring", kFillParent, color);
        AddSprite(disc, "Icon", icon, Inset(12, 12), color);
    }

private:
    // Half as wide as the vehicle and half as high as that: 56 by 28 on one of 112. The width must
    // be the one the vehicle was put with.
    static void AddLightBar(Object& car, float width) {
        AddSprite(car, "LightBar", "LightBar", {anchor::Top, {0, 0}, {width / 2, width / 4}});
    }

    // Belongs to the dialog, not to this object, so a Picture is of use only while its dialog
    // exists.
    Object& frame_;
    Play play_;
};

// What a page builder works with: it fills the picture and hands the root back for the HUD to
// keep.
struct Page {
    Object& root;
    Picture picture;
};

Page AddPage(CarNGUI& hud, Play play, int number, const char* title, std::string text,
             const char* note) {
    // The name also makes the button's action: page 2 is Tutorial02 and its button asks the HUD's
    // object for HideTutorial02. Change the name here and that action changes with it.
    const std::string name = fmt::format("Tutorial0{}", number);
    const Dialog dialog = AddDialog(hud.Owner(), name, title, kPanelSize);
    AddLabel(dialog.card, "Text", std::move(text), Row(anchor::Bottom, 138, 70, 30),
             kBody.Wrapped());
    AddLabel(dialog.card, "Note", note, Row(anchor::Bottom, 104, 30, 30), kNote);
    // The vehicle plays the click.
    AddButton(dialog.card, "Close", {"Got it", "IconCheck", Look::Gold},
              {anchor::Bottom, {0, 24}, {230, 68}}, {hud.Owner(), "Hide" + name, {}, true});
    return {dialog.root, Picture(dialog.card, play)};
}

Object& AddSteering(CarNGUI& hud, Play play, const Lesson& lesson) {
    Page page =
        AddPage(hud, play, 1, "CHANGE LANE",
                fmt::format("Tap or swipe left and right to change lane.\n{}", lesson.steering),
                "A mouse click or the arrow keys do the same.");
    page.picture.PutPlayer({0, 14});
    // Mirrored about the player, who reaches 56 to each side. An arrow 56 wide at 104 starts at
    // 76, which leaves a gap of 20.
    page.picture.Put("Pointer", {-104, 36}, {56, 56}, kGold, 90);
    page.picture.Put("Pointer", {104, 36}, {56, 56}, kGold, -90);
    page.picture.PutHand({-226, 52}, "LEFT");
    page.picture.PutHand({226, 52}, "RIGHT");
    return page.root;
}

Object& AddPickups(CarNGUI& hud, Play play, const Lesson& lesson) {
    Page page = AddPage(hud, play, 2, "GRAB THE COINS",
                        "Run through coins for cash.\nSpend it on new vehicles and upgrades.",
                        lesson.pickups);
    // 0 is far up the road and 1 is close by. The coins go from (-20, 146) at size 20 to (-78, 34)
    // at size 54, and the widening steps between them make the row seem to come nearer.
    for (const float near : {0.f, 0.25f, 0.58f, 1.f}) {
        page.picture.Put("Coin", {-20 - 58 * near, 146 - 112 * near}, Vec2(20 + 34 * near));
    }
    // Right of the middle, so that the car, from 20 to 132, does not cover the coins, which end at
    // -51.
    page.picture.PutPlayer({76, 10});
    page.picture.PutPickup("IconGhost", {232, 96}, kGhostColor);
    // Compares addresses, not text. It holds because the lessons with a yield sign use the
    // constant itself.
    if (lesson.pickups == kAllPickups) page.picture.PutPickup("IconYield", {-232, 96}, kYieldColor);
    return page.root;
}

Object& AddChase(CarNGUI& hud, Play play, const Lesson& lesson) {
    Page page = AddPage(hud, play, 3, lesson.chaseTitle, lesson.chase, lesson.chaseNote);
    Picture& picture = page.picture;
    // These two modes are about speed, not a target: a police car close by, a smaller civilian car
    // ahead, and the two kinds of arrow. The player is not drawn by PutPlayer here, so the picture
    // is the same for both.
    if (play == Play::RunAway || play == Play::Online) {
        picture.Put("Pointer", {38, 108}, {48, 48}, kBlue);
        picture.Put("Pointer", {-38, 108}, {48, 48}, kRed, 180);
        picture.PutPoliceCar({-84, 6}, 112);
        picture.PutVehicle("RearCar", {72, 22}, 96, kCivilianPaint);
        return page.root;
    }
    picture.Put("Glow", {30, 96}, {120, 90}, kRed);
    // Half the player's width, to look farther off. Its top is at 116 + 56 / 1.2, about 163, so
    // the arrow at 172 hangs just above it.
    picture.PutVehicle(lesson.suspect, {30, 116}, 56, kSuspectPaint);
    picture.Put("Pointer", {30, 172}, {44, 44}, kRed, 180);
    // Two thin discs, leaning to the left, stand for shots on their way from the player to the
    // suspect.
    if (play == Play::CrimeFighting || play == Play::Heli) {
        for (const Vec2 at : {Vec2(44, 112), Vec2(54, 94)})
            picture.Put("Disc", at, {5, 16}, kGold, 24);
    }
    picture.PutPlayer({82, 4});
    // The helicopter fires by itself, so only this mode shows the button. The caption, 110 wide
    // around 243, reaches 298 of the 300 to the picture's edge.
    if (play == Play::CrimeFighting) {
        picture.Put("FireButton", {238, 86}, {84, 84});
        picture.PutHand({243, 58}, "HOLD");
    }
    return page.root;
}

}  // namespace

// The mode is used as an index without a check, so Play must count from 0 and have a row in
// kLessons for each value passed here.
void AddTutorials(CarNGUI& hud, Play play) {
    const Lesson& lesson = kLessons[static_cast<int>(play)];
    hud.Tutorial01 = AddSteering(hud, play, lesson);
    hud.Tutorial02 = AddPickups(hud, play, lesson);
    hud.Tutorial03 = AddChase(hud, play, lesson);
}

}  // namespace vandrell
