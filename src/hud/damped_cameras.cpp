/*
 * Moves two cameras towards their goals with a damped step whose velocity is carried from frame to
 * frame, and passes touches and the end of a run to each camera's end screen. The spring camera
 * works in the late frame: it first finds its position, then either aims at the vehicle or, once
 * the end screen's carexploded flag is up, circles it. The road camera adjusts its lag each frame
 * before it follows, so a chase message shows as a growing delay.
 */
#include "hud/damped_cameras.h"

#include <algorithm>

#include "core/messages.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace vandrell {
namespace {

// The spring camera. A step's second number is its height.
constexpr ZoomCycle::Steps kSpringZoom{{{40, 3}, {50, 5}, {40, 4}, {30, 3}}};
constexpr double kOrbitRate = 20;                                // degrees a second
constexpr double kSpringEndDelay = 1, kSpringButtonsAfter = 10;  // seconds
constexpr int kLastSpringLevel = 12;

// The road camera.
constexpr ZoomCycle::Steps kRoadZoom{{{40}, {50}, {40}, {35}}};
constexpr double kBehind = 16;
constexpr double kAbove = 2;
constexpr double kLowest = 2.199;
constexpr double kLagRamp = 0.001;  // seconds a frame
constexpr double kLongestLag = 0.299;
constexpr double kRoadButtonsAfter = 6;  // seconds
constexpr int kLastRoadLevel = 30;

// T needs a public member named screen. LookAtMe only raises the flag, which switches the touches
// from zooming to the buttons without showing a picture.
template <class T>
Operations WithEndScreen(Operations own) {
    own.push_back(On("loadmenu", [](T& self) { return self.screen.loadmenu(); }));
    own.push_back(On("restartlevel", [](T& self) { return self.screen.restartlevel(); }));
    own.push_back(On("LookAtMe", [](T& self) { self.screen.carexploded = true; }));
    return own;
}

}  // namespace

double DampedApproach(double current, double goal, double& velocity, double smoothTime,
                      double seconds, double topSpeed) {
    // Besides preventing a division by zero, the floor keeps an infinite topSpeed times smoothTime
    // from becoming NaN. The road camera's lag drains to almost nothing and relies on this.
    smoothTime = std::max(smoothTime, 0.0001);
    const double omega = 2 / smoothTime;
    const double x = omega * seconds;
    const double decay = 1 / (1 + x + 0.48 * x * x + 0.235 * x * x * x);  // nearly exp(-x)
    // Limits how far away the goal may seem, and so the speed. With a topSpeed of 10 and a
    // smoothTime of 0.2, a gap of 50 counts as 2.
    const double gap = std::clamp(current - goal, -topSpeed * smoothTime, topSpeed * smoothTime);
    const double pull = (velocity + omega * gap) * seconds;
    velocity = (velocity - omega * pull) * decay;
    // From 0 towards 1 at rest, with a smoothTime of 0.2 and a step of 0.02 seconds, omega is 10,
    // decay about 0.819 and pull -0.2. The result is about 0.017 and the velocity about 1.64.
    const double result = current - gap + (gap + pull) * decay;
    // The two comparisons agree when the step has passed the real goal, from either side. It then
    // lands on the goal and drops its velocity, so it cannot swing back.
    if ((goal > current) != (result > goal)) return result;
    velocity = 0;
    return goal;
}

SpringFollowCamera::SpringFollowCamera() : zoom_(kSpringZoom) {}

const Operations& SpringFollowCamera::Answers() const {
    static const Operations table = WithEndScreen<SpringFollowCamera>({
        On(msg::rotate, &SpringFollowCamera::rotate),
        On("TotalDamage", &SpringFollowCamera::TotalDamage),
    });
    return table;
}

void SpringFollowCamera::OnFrame() {
    screen.ReadTouches([this] { height = zoom_.Advance(Owner()); });
}

void SpringFollowCamera::OnLateFrame() {
    if (!target) return;
    const Vec3 centre = target->Position() + centerOffset;
    Trail(centre);
    if (!screen.carexploded) return Aim(centre);
    Owner().LookAt(target->Position());
    Owner().Orbit(target->Position(), kAxisY, kOrbitRate * DeltaTime());
}

void SpringFollowCamera::Trail(const Vec3& centre) {
    const Vec3 above = centre + kAxisY * height;
    Vec3 position = Owner().Position();
    // The direction comes from where the camera already is, with the height removed, so the camera
    // is dragged along and not forced behind the vehicle. This also lets the circling after a run
    // carry on from frame to frame.
    const Vec3 goal = above + Normalized((position - above) * Vec3(1, 0, 1)) * distance;
    for (int axis = 0; axis < 3; ++axis) {
        position[axis] = DampedApproach(position[axis], goal[axis], velocity_[axis], smoothLag,
                                        DeltaTime(), maxSpeed);
    }
    // The line starts above the target, so the hit is the first obstacle on the way to the camera.
    // Moving there keeps the view free, and the velocity is cleared because it belonged to the
    // blocked path.
    if (const auto wall = Use<Physics>().CastLine(above, position, lineOfSightMask)) {
        position = wall->point;
        velocity_ = Vec3(0);
    }
    Owner().SetPosition(position);
}

void SpringFollowCamera::Aim(const Vec3& centre) {
    const Quat yaw = LookRotation((centre - Owner().Position()) * Vec3(1, 0, 1));
    // The downward pitch comes from the settings, not from the actual position: a height of 1 and
    // a distance of 4 give about 14 degrees.
    Owner().SetRotation(yaw * LookRotation({0, -height, distance}));

    // Along the middle of the view, the screen's shape makes no difference.
    const Camera& camera = *Ref(Owner().Get<Camera>());
    const Ray middle = camera.RayThrough({0.5, 0.5}, 1);
    const Ray limit = camera.RayThrough({0.5, clampHeadPositionScreenSpace}, 1);
    const double middleY = middle.origin.y + middle.direction.y * distance;
    const double limitY = limit.origin.y + limit.direction.y * distance;
    // Equal heights would divide by zero below, as when the clamp is 0.5 and both rays are the
    // same.
    if (middleY == limitY) return;
    const double allowed = AngleBetween(middle.direction, limit.direction);
    // A linear estimate of the angle from the middle of the view to the centre. With 15 degrees
    // allowed, middleY 2, limitY 3 and the centre at 3.2, extra is 18 and the view turns by -3
    // degrees to bring the centre back to the limit.
    const double extra = (middleY - centre.y) * allowed / (middleY - limitY);
    if (extra >= allowed) Owner().Turn(allowed - extra, kAxisX);
}

Sequence SpringFollowCamera::rotate() {
    co_await Wait{kSpringEndDelay};
    // The buttons follow 10 seconds after the picture, 11 after the message.
    co_await screen.GameOver(kSpringButtonsAfter);
}

Sequence SpringFollowCamera::TotalDamage(int stars) {
    // The run adds what it has made to the stored balance, which the HUD or another game on the
    // same save may have paid into meanwhile. A followed car that is no player's banks nothing.
    SendSilent(target, msg::SaveCash);
    co_await Wait{kSpringEndDelay};
    screen.Conclude(*screen.totaldamage);
    screen.Rate(stars, kLastSpringLevel);
}

CameraControlScene031::CameraControlScene031() : zoom_(kRoadZoom) {}

const Operations& CameraControlScene031::Answers() const {
    using Self = CameraControlScene031;
    static const Operations table = WithEndScreen<Self>({
        On(msg::rotate, [](Self& self) { return self.screen.GameOver(kRoadButtonsAfter); }),
        On(msg::AdjustSmoothTime, [](Self& self) { return ChaseStart(self.chasing_); }),
        On(msg::followdown, [](Self& self) { self.followDown_ = true; }),
        On("TotalDamage", [](Self& self, int stars) { self.screen.Rate(stars, kLastRoadLevel); }),
        On("RemoveStars", [](Self& self) { self.screen.stars->SetEnabled(false); }),
    });
    return table;
}

void CameraControlScene031::OnFrame() {
    // The lag moves by 0.001 a frame, so the initial 0.3 takes about 300 frames to drain away.
    if (chasing_ && smoothTime <= kLongestLag) smoothTime += kLagRamp;
    if (!chasing_ && smoothTime >= kLagRamp) smoothTime -= kLagRamp;
    if (target) Follow();
    screen.ReadTouches([this] { zoom_.Advance(Owner()); });
}

// Both axes share one velocity: by the time it follows down, the vehicle has all but stopped.
void CameraControlScene031::Follow() {
    const Vec3 vehicle = target->Position();
    Vec3 position = Owner().Position();
    const auto approach = [this](double from, double to) {
        return DampedApproach(from, to, yVelocity_, smoothTime, DeltaTime());
    };
    // At exactly z 0 the camera is put at 0 directly, without the offset or the damping.
    position.z = vehicle.z == 0 ? 0 : approach(position.z, vehicle.z + kBehind);
    // With the vehicle at height 0 the goal is 2, but the floor stops the camera at 2.199.
    if (followDown_) position.y = std::max(approach(position.y, vehicle.y + kAbove), kLowest);
    Owner().SetPosition(position);
}

}  // namespace vandrell
