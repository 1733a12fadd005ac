/*
 * Holds a camera at a varying z distance from its target, and lets messages change that distance,
 * the field of view and the time scale. The handlers of a pull-back or a crash only set or clear
 * flags; the frame callbacks read them and do the moving, so an effect builds up over many frames.
 * The three cameras with a rig join their own handlers to a shared set, which reaches the rig
 * through a public member named rig. Leaving a scene and timing a pull-back are sequences that
 * suspend, so what they refer to must outlive the wait.
 */
#include "hud/chase_cameras.h"

#include "core/messages.h"
#include "core/screens.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

// The pull-back, in units and units a frame.
constexpr double kNearest = 11;
constexpr double kFarthest = 40;
constexpr double kRamp = 0.1;
// Adding 0.1 over and over does not give exact sums, so without this slack the last step before a
// limit could be refused.
constexpr double kRoundingSlack = 1e-6;

// With the distance that an arcade camera takes.
constexpr ZoomCycle::Steps kZoomSteps{{{50, 30}, {60, 25}, {50, 30}, {40, 35}}};

constexpr double kChaseStartSeconds = 3;
constexpr double kLeaveDelay = 0.5;
constexpr double kCrashHeight = 4;
// From a height of 20, the first frame covers 0.01 of the 16 units down to 4 and ends at 19.84.
constexpr double kSinkShare = 0.01;  // of the remaining way, each frame
constexpr double kRollPerG = 1.3;    // degrees a frame
constexpr double kLevelEnough = 0.01;

/// What every chase camera answers, and then its own.
template <class T>
Operations WithRig(Operations own) {
    own.insert(
        own.end(),
        {
            On("AdjustZoom", [](T& self) { self.rig.AdjustZoom(); }),
            On("SmokeGlassBreak", [](T& self) { self.rig.SmokeGlassBreak(); }),
            On("loadmenu",
               [](T& self) { return LeaveFor(self.TheWorld(), std::string(screen::Menu)); }),
            On("restartlevel", [](T& self) { return LeaveFor(self.TheWorld(), self.SceneName()); }),
        });
    return own;
}

/// The silent cameras let a pull-back run out, and take three messages without acting on them.
template <class T>
Operations WithSilentRig(Operations own) {
    const auto ignore = [](T&) {};
    own.insert(own.end(),
               {
                   On(msg::AdjustSmoothTime, [](T& self) { return self.rig.PullBack(); }),
                   On(msg::rotate, [](T& self) { self.TheWorld().SetTimeScale(1); }),
                   On(msg::followdown, ignore),
                   On("LookAtMe", ignore),
                   On("RemoveStars", ignore),
               });
    return WithRig<T>(std::move(own));
}

}  // namespace

// The first call uses the first entry, and the fourth wraps the index back to it. With the chase
// steps, the field of view runs 50, 60, 50, 40 and then 50 again.
double ZoomCycle::Advance(Object& object) {
    const Step& step = steps_[next_];
    next_ = (next_ + 1) % steps_.size();
    Ref(object.Get<Camera>())->fieldOfView = step.fieldOfView;
    return step.reach;
}

ChaseRig::ChaseRig(Behaviour& behaviour) : behaviour_(behaviour), zoom_(kZoomSteps) {}

// The distance changes even without a target. From 11, a pull-back lasting 180 frames reaches
// about 29; once the flag is down, each frame takes 0.1 off again until about 11.
void ChaseRig::Follow() {
    if (chasing_ && ZPosAdjust + kRamp <= kFarthest + kRoundingSlack) ZPosAdjust += kRamp;
    if (!chasing_ && ZPosAdjust - kRamp >= kNearest - kRoundingSlack) ZPosAdjust -= kRamp;
    if (target) behaviour_.Owner().SetZ(target->Position().z + ZPosAdjust);
}

void ChaseRig::AdjustZoom() {
    Play(camerasound);
    const double distance = zoom_.Advance(behaviour_.Owner());
    if (IsArcade) ZPosAdjust = distance;
}

void ChaseRig::SmokeGlassBreak() const {
    if (smoke) smoke->Emit();
    if (glassbreak) glassbreak->Emit();
}

void ChaseRig::Play(const SoundRef& sound) const {
    Ref(behaviour_.Owner().Get<AudioSource>())->PlayOnce(sound);
}

// The flag is held by reference across the wait, so it has to belong to something that lives on,
// such as a member of the camera.
Sequence ChaseStart(bool& chasing) {
    chasing = true;
    co_await Wait{kChaseStartSeconds};
    chasing = false;
}

// The name is taken by value because a reference to a caller's temporary string would dangle after
// the first suspension.
Sequence LeaveFor(World& world, std::string scene) {
    co_await Wait{kLeaveDelay};
    world.SetTimeScale(1);
    world.LoadScene(scene);
}

const Operations& CameraControl::Answers() const {
    using Self = CameraControl;
    // Built at the first call and then shared by every instance, which is why the handlers get the
    // camera as self and capture nothing.
    static const Operations table = WithRig<Self>({
        On(msg::AdjustSmoothTime, &Self::AdjustSmoothTime),
        On(msg::rotate, &Self::rotate),
        On(msg::SlowDown, [](Self& self) { self.rig.Play(self.SlowSound); }),
        On(msg::SetTargetCar, [](Self& self, Ref<Object> car) { self.rig.target = car; }),
        On("LookAtMe", [](Self& self) { self.rig.EndPullBack(); }),
    });
    return table;
}

Sequence CameraControl::AdjustSmoothTime() {
    rig.Play(SpeedSound);
    return rig.PullBack();
}

// Lowering the flag here cuts the pull-back short, so the next Follow already starts to close in.
void CameraControl::rotate() {
    TheWorld().SetTimeScale(1);
    rig.EndPullBack();
}

const Operations& CameraControlScene013::Answers() const {
    using Self = CameraControlScene013;
    static const Operations table =
        WithSilentRig<Self>({On(msg::GoDown, [](Self& self) { self.goDownNow_ = true; })});
    return table;
}

void CameraControlScene013::OnFrame() {
    rig.Follow();
    if (goDownNow_ && rig.target)
        Owner().SetY(Lerp(Owner().Position().y, kCrashHeight, kSinkShare));
}

const Operations& CameraControlScene022::Answers() const {
    static const Operations table = WithSilentRig<CameraControlScene022>({});
    return table;
}

void CameraFollowZOnly::OnFrame() {
    const double tilt = Use<Input>().Acceleration().y;
    // Tilts up to 0.01 either way are ignored, so a device lying almost level does not creep. The
    // roll adds up: a tilt of 0.5 turns the view by 0.65 degrees in every frame.
    if (std::abs(tilt) > kLevelEnough) Owner().Turn(tilt * kRollPerG, kAxisZ);
}

}  // namespace vandrell
