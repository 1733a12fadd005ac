/*
 * Pins down the order of callbacks, messages, timers and scene loads in a world. Probe writes what
 * happens to it into a diary, prefixed with its owner's name, and the fixture sets up two objects,
 * a and b, that share one. Tests act on the probe of a, then compare what Take returns with the
 * expected entries; complaints are read from game.Errors().
 */
#include <gmock/gmock.h>

#include "support/test_game.h"

namespace vandrell {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Messages are matched by name, and two names appear here with and without an int. Probe's handler
// for Pay needs the amount, so PayNothing is an error, while its handler for Tick takes no
// argument and accepts either form.
constexpr Message<int> Pay{"Pay"};
constexpr Message<> PayNothing{"Pay"};
constexpr Message<int> Tick{"Tick"};
constexpr Message<> TickAgain{"Tick"};
constexpr Message<> Blink{"Blink"};
constexpr Message<> Split{"Split"};

using Diary = std::vector<std::string>;

class Probe final : public Behaviour {
public:
    // Not owned, and needed by the time OnCreate runs, because Note writes through it unchecked.
    Diary* diary = nullptr;
    bool notesFrames = false;
    Ref<Object> friendOfMine;

    void Note(const std::string& what) { diary->push_back(Owner().name + " " + what); }
    const Operations& Answers() const override {
        static const Operations table{
            On(Pay, [](Probe& self, int amount) { self.Note("paid " + std::to_string(amount)); }),
            On(Tick, [](Probe& self) { self.Note("tick"); }),
            On(Blink, &Probe::BlinkTwice),
            On(Split, &Probe::SplitInTwo),
        };
        return table;
    }

private:
    void OnCreate() override { Note("create"); }
    void OnStart() override { Note("start"); }
    void OnStep() override { NoteFrame("step"); }
    void OnFrame() override { NoteFrame("frame"); }
    void OnLateFrame() override { NoteFrame("late"); }
    void NoteFrame(const std::string& what) {
        if (notesFrames) Note(what);
    }
    Sequence BlinkOnce() {
        Note("on");
        co_await Wait{0.5};
        Note("off");
    }
    // The second blink starts when the first has ended: on at 0, off and on at 0.5, off at 1
    // second. The friend is looked up only then, so it may have vanished meanwhile.
    Sequence BlinkTwice() {
        co_await BlinkOnce();
        co_await BlinkOnce();
        Note("beside " + friendOfMine->name);
    }
    // The probe goes on using itself after destroying its owner, which relies on the object
    // staying alive until the handler has returned.
    void SplitInTwo() {
        Owner().Destroy();
        TheWorld().Spawn([this](Object& half) { half.Add<Probe>().diary = diary; }, Vec3(0));
        Note("split");
    }
};

class WorldTest : public testing::Test {
protected:
    void AddProbe(World& world, const char* name) {
        world.Create(name).Add<Probe>().diary = &diary;
    }
    Diary Take() { return std::exchange(diary, {}); }

    // Must be declared before game, whose builder hands out its address and whose probes write to
    // it during construction.
    Diary diary;
    TestGame game{[this](World& world) {
        AddProbe(world, "a");
        AddProbe(world, "b");
    }};
    Diary opening = Take();
    Ref<Object> a = game.Named("a");
    Probe& probe = game.The<Probe>();
};

TEST_F(WorldTest, EverythingIsCreatedBeforeAnythingStartsAndFramesKeepTheirOrder) {
    EXPECT_THAT(opening, ElementsAre("a create", "b create", "a start", "b start"));
    probe.notesFrames = true;
    probe.Repeat(TickAgain, kTick, 10);
    game.Step();
    EXPECT_THAT(Take(), ElementsAre("a step", "a frame", "a tick", "a late"));
}

TEST_F(WorldTest, APauseLeavesOneStepInAHundredFrames) {
    probe.notesFrames = true;
    // Each frame now brings a hundredth of a step, so 300 frames make 3 steps but still 300 frame
    // callbacks.
    game.TheWorld().SetTimeScale(0.01);
    game.Step(300);
    EXPECT_EQ(std::ranges::count(diary, "a step"), 3);
    EXPECT_EQ(std::ranges::count(diary, "a frame"), 300);
}

TEST_F(WorldTest, OnlyTheReportingFormComplainsOfAMissingReceiver) {
    Send(a, Pay, 5);
    Send(a, Tick, 7);
    SendSilent(a, Message<>{"Nobody"});
    SendSilent(nullptr, Blink);
    EXPECT_THAT(Take(), ElementsAre("a paid 5", "a tick"));
    EXPECT_THAT(game.Errors(), IsEmpty());

    Send(a, Message<>{"Nobody"});
    Send(a, PayNothing);
    EXPECT_THAT(game.Errors(), ElementsAre(HasSubstr("Nobody"), HasSubstr("Pay")));
}

TEST_F(WorldTest, ADisabledBehaviourKeepsItsTimersButGetsNoFrames) {
    probe.notesFrames = true;
    probe.friendOfMine = game.Named("b");
    probe.SetEnabled(false);
    probe.Repeat(TickAgain, 0.25, 0.5);
    Send(a, Blink);
    // Thirty steps make half a second, so this stops just short of the first "off"; the timer has
    // fired once, at 0.25. Cancelling it prevents the tick due at 0.75, and step 60 completes both
    // blinks.
    game.Step(29);
    EXPECT_THAT(Take(), ElementsAre("a on", "a tick"));
    probe.CancelRepeats();
    game.Step(31);
    EXPECT_THAT(Take(), ElementsAre("a off", "a on", "a off", "a beside b"));
}

TEST_F(WorldTest, AnObjectThatVanishesDuringAWaitCostsAnErrorAndNoCrash) {
    probe.friendOfMine = game.Named("b");
    game.Named("b").DestroyAfter(0.7);
    Send(a, Blink);
    game.Run(2);
    EXPECT_THAT(game.Errors(), ElementsAre(HasSubstr("Probe on \"a\"")));
}

TEST_F(WorldTest, DestroyingAndSpawningInsideAMessageIsSafe) {
    const Ref<Object> child = a->AddChild("child");
    Send(a, Blink);
    Send(a, Split);
    EXPECT_THAT(Take(), ElementsAre("a on", "Object create", "a split"));
    // The blink begun before the split would write "a off" after half a second; it must die with
    // its object.
    game.Run(2);
    EXPECT_THAT(Take(), ElementsAre("Object start"));
    EXPECT_FALSE(a);
    EXPECT_FALSE(child);
}

TEST_F(WorldTest, ALoadWaitsForTheFramesEndAndSparesKeptObjects) {
    const Ref<Object> b = game.Named("b");
    a->KeepAcrossLoads();
    EXPECT_FALSE(game.TheWorld().LoadScene("Nowhere"));
    game.TheWorld().LoadSceneSoon("Test");
    game.Step(2);
    EXPECT_TRUE(b);
    game.TheWorld().LoadScene("Test");
    // A load leaves the old scene standing until the next step has run.
    EXPECT_TRUE(b);
    game.Step();
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    EXPECT_THAT(game.Errors(), ElementsAre(HasSubstr("Nowhere")));
}

TEST_F(WorldTest, ReparentingKeepsThePlaceAndAJumpIsNotBlended) {
    Object& b = game.Named("b");
    a->local = {{1, 2, 3}, Euler(10, 200, 30), Vec3(2)};
    b.SetPosition({4, 0, -40000});
    b.SetParent(a.Get());
    EXPECT_LT(glm::distance(b.Position(), {4, 0, -40000}), 1e-9);
    EXPECT_LT(glm::distance(EulerAngles(a->Rotation()), {10, 200, 30}), 1e-9);

    game.TheWorld().RememberPoses();
    a->SetZ(5);
    // Halfway between the remembered 3 and 5. The move to 500 counts as a jump, so the new place
    // is used unblended.
    EXPECT_DOUBLE_EQ(a->BlendedPose(0.5).position.z, 4);
    a->SetZ(500);
    EXPECT_DOUBLE_EQ(a->BlendedPose(0.5).position.z, 500);
}

}  // namespace
}  // namespace vandrell
