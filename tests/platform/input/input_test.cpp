/*
 * Feeds raw finger, mouse and key events to Input, steps the game by whole frames, and compares
 * the gestures raised, written as short strings. Events given between two steps belong to the next
 * frame, or wait for a later one if a finger has too many of them.
 */
#include "platform/input/input.h"

#include <gmock/gmock.h>

#include "support/test_game.h"

namespace vandrell {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Gestures : public testing::Test {
protected:
    /// Runs frames, and gives the gestures that they raised.
    std::vector<std::string> After(int frames) {
        game.Step(frames);
        // Leaves the list empty, so each call gives only the gestures since the last one. Calling
        // it for nothing but that effect drops the gestures that a test does not care about.
        return std::exchange(heard, {});
    }

    TestGame game{[](World&) {}};
    Input& input = game.Use<Input>();
    std::vector<std::string> heard;
    // The handlers write to heard through this. Declared last, the subscriptions are destroyed
    // first, while heard and input still exist.
    std::vector<Subscription> listening{
        input.FingerDown.Subscribe([this](int finger, Vec2 at) {
            heard.push_back(fmt::format("down {} at {:.0f}", finger, at.x));
        }),
        input.FingerUp.Subscribe(
            [this](int finger, Vec2, double) { heard.push_back(fmt::format("up {}", finger)); }),
        input.FingerDrag.Subscribe(
            [this](int, Vec2, Vec2 by) { heard.push_back(fmt::format("drag {:.0f}", by.x)); }),
        input.FingerSwipe.Subscribe([this](int, Direction way) {
            // The direction's value picks the letter, so the letters must keep the order of
            // Direction. X is a diagonal.
            heard.push_back(std::string("swipe ") + "LRUDX"[static_cast<int>(way)]);
        })};
};

TEST_F(Gestures, TapsTooQuickForAFrameAreEachSeenToBeginAndEnd) {
    for (const float x : {10.f, 20.f}) {
        input.PressFinger(0, {x, 0});
        input.LiftFinger(0);
    }
    input.PressFinger(1, {30, 0});
    // Finger 0's second tap waits until its first has been seen to end, one step a frame. Finger 1
    // has no such backlog and goes down at once.
    EXPECT_THAT(After(1), ElementsAre("down 0 at 10", "down 1 at 30"));
    EXPECT_THAT(After(1), ElementsAre("up 0"));
    EXPECT_THAT(After(3), ElementsAre("down 0 at 20", "up 0"));
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Held);
}

TEST_F(Gestures, AFramesMovesAreOneDragAndAHoveringMouseIsNone) {
    // No press came first, so neither the move nor the lift is a gesture, though the pointer
    // follows.
    input.MoveFinger(0, {50, 50});
    input.LiftFinger(0);
    EXPECT_THAT(After(1), IsEmpty());
    EXPECT_EQ(input.Pointer(), Vec2(50, 50));

    input.PressFinger(0, {100, 0});
    After(1);
    // From 100 to 112 in three moves gives one drag of 12, and the second frame adds nothing.
    for (const float x : {104.f, 108.f, 112.f}) input.MoveFinger(0, {x, 0});
    EXPECT_THAT(After(2), ElementsAre("drag 12"));
}

TEST_F(Gestures, OnlyAQuickStrokeIsASwipe) {
    const struct {
        Vec2 stroke;
        int frames;
        // Only the last gesture is compared, as the frame of the lift can raise others before it.
        // The same 200 to the right is a swipe after 5 frames but not after 90, and 20 is too
        // short at any rate.
        const char* last;
    } cases[]{{{-200, 30}, 5, "swipe L"}, {{200, 0}, 5, "swipe R"},   {{0, 200}, 5, "swipe U"},
              {{10, -90}, 5, "swipe D"},  {{200, 200}, 5, "swipe X"}, {{20, 0}, 5, "up 0"},
              {{200, 0}, 90, "up 0"}};
    for (const auto& each : cases) {
        input.PressFinger(0, {400, 300});
        After(each.frames);
        input.MoveFinger(0, Vec2(400, 300) + each.stroke);
        input.LiftFinger(0);
        EXPECT_EQ(After(1).back(), each.last);
    }
}

TEST_F(Gestures, KeysStandForASwipeAndAFingerButAreNoTouches) {
    input.PressKey(Key::Space);
    input.PressKey(Key::Left);
    EXPECT_THAT(After(1), ElementsAre("down 99 at 1254", "drag -128", "swipe L"));
    EXPECT_THAT(input.Touches(), IsEmpty());

    input.PressKey(Key::Left);  // The keyboard's own repeat.
    EXPECT_THAT(After(1), IsEmpty());
    input.ReleaseKey(Key::Space);
    EXPECT_THAT(After(1), ElementsAre("up 99"));
    // The release shows in the frame that raised "up 99". Left was never released, so it is still
    // held though its swipe is long over.
    EXPECT_TRUE(input.WasReleased(Key::Space));
    EXPECT_TRUE(input.IsHeld(Key::Left));
}

}  // namespace
}  // namespace vandrell
