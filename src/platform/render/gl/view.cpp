/*
 * Works out what one camera sees at one drawn moment: its axes, its edges, and the light, sky, fog
 * and waves that go to the shaders. The constructor fills everything in, and its order matters,
 * because the projection and the edges are built from the axes and `halfView`. Afterwards Faces
 * and FogAt answer for points and boxes relative to the eye.
 */
#include "platform/render/gl/view.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>

#include "platform/scene/world.h"

namespace vandrell::gl {
namespace {

/// The two layers of waves: the units across one tile, and their drift in units/s along x and z.
constexpr std::array kWaveTiles{61.0, 17.0};
constexpr std::array<glm::dvec2, 2> kWaveDrifts{{{1.5, -2.1}, {-0.9, -0.5}}};

constexpr Color kNoSky = Rgb(0x0a1230);
constexpr float kNoFog = 1e6f;

glm::vec4 Channels(const Color& color) {
    return {color.r, color.g, color.b, color.a};
}

template <class T>
const T* FirstLive(const World& world) {
    const T* first = nullptr;
    // The walk cannot stop early, so later finds are passed over; null means that there is none.
    world.ForEachLive<T>([&](const T& found) { first = first ? first : &found; });
    return first;
}

}  // namespace

Box Box::Transformed(const glm::mat4& matrix) const {
    // Absolute values give the box that just holds the turned one: a quarter turn about y makes
    // half sizes of 2, 1, 0.5 into 0.5, 1, 2.
    const glm::mat3 spread(glm::abs(Vec3f(matrix[0])), glm::abs(Vec3f(matrix[1])),
                           glm::abs(Vec3f(matrix[2])));
    return {matrix * glm::vec4(center, 1), spread * half};
}

View::View(const World& seen, const Camera& through, double aspect, double frameBlend)
    : world(seen), camera(through), blend(frameBlend) {
    const Pose pose = camera.Owner().BlendedPose(blend);
    eye = pose.position;
    right = pose.rotation * kAxisX;
    up = pose.rotation * kAxisY;
    forward = pose.rotation * kAxisZ;
    halfView = Vec2(aspect, 1) * static_cast<float>(std::tan(glm::radians(camera.fieldOfView) / 2));
    // Normals of the four side planes, which all pass through the eye. They are not of unit
    // length, which is enough for a test of sign.
    inward_ = {forward * halfView.x + right, forward * halfView.x - right,
               forward * halfView.y + up, forward * halfView.y - up};
    uniforms.viewProjection = ViewProjection(camera.nearClip, camera.farClip);

    // The drawn moment: a blend of 1 is the world's present, and 0 is one scaled tick before it.
    const double now = world.Now() - (1 - blend) * kTick * world.TimeScale();
    const auto waves = [&](int layer) {
        // Only the part within a tile is kept, while still in doubles. At time 0, an x of 130 on
        // tiles of 61 gives 0.131.
        return glm::fract((glm::dvec2(eye.x, eye.z) + kWaveDrifts[layer] * now) /
                          kWaveTiles[layer]);
    };
    uniforms.waveOffsets = {waves(0), waves(1)};
    Light();
    Veil();
}

void View::Light() {
    static const Sun plainSun;
    sun = FirstLive<Sun>(world);
    const Sun& light = sun ? *sun : plainSun;
    const Vec3 toSun = sun ? -sun->Owner().Forward() : glm::normalize(Vec3(0.4, 0.8, 0.45));
    uniforms.toSun = {toSun, eye.y};
    uniforms.sunColor = Channels(light.color * light.color);
    uniforms.skyLight = Channels(light.skyLight * light.skyLight);
    uniforms.groundLight = Channels(light.groundLight * light.groundLight);
    // The colours were squared above, so they are added as light and the root brings the sum back:
    // 0.5 for both sky and sun gives about 0.67.
    const Vec3f sum = glm::sqrt(glm::min(Vec3f(uniforms.skyLight + uniforms.sunColor * 0.8f), 1.f));
    daylight = {sum.r, sum.g, sum.b};
}

void View::Veil() {
    const Sky* sky = FirstLive<Sky>(world);
    uniforms.zenith = Channels(sky ? sky->zenith : kNoSky);
    uniforms.horizon = Channels(sky ? sky->horizon : kNoSky);
    uniforms.sunGlow = sky ? Channels(sky->sunGlow) : glm::vec4(0);
    // Whatever the camera's reach, things fade before they are clipped.
    const double end = sky ? std::min(sky->fogEnd, camera.farClip) : kNoFog;
    // Holding the start to 0.9 of the end keeps the division below from meeting zero. A fog from
    // 600 to 900 with a far clip of 500 runs from 450 to 500.
    const double start = sky ? std::min(sky->fogStart, end * 0.9) : kNoFog / 2;
    uniforms.fog = {start, 1 / (end - start), end, 0};
}

glm::mat4 View::ViewProjection(double nearClip, double farClip) const {
    // The transpose of a rotation undoes it. There is no shift, as positions are already relative
    // to the eye.
    const glm::mat4 turn(glm::transpose(glm::mat3(right, up, forward)));
    return glm::perspectiveLH_NO<float>(glm::radians(camera.fieldOfView), halfView.x / halfView.y,
                                        nearClip, farClip) *
           turn;
}

bool View::Faces(const Box& box) const {
    return std::ranges::all_of(inward_, [&](const Vec3f& normal) {
        // This is the box's furthest point along the normal. A box outside near a corner of the
        // view can still pass, so true means only that it may be seen.
        return glm::dot(normal, box.center) + glm::dot(glm::abs(normal), box.half) >= 0;
    });
}

float View::FogAt(const Vec3f& point) const {
    return glm::smoothstep(uniforms.fog.x, uniforms.fog.z, glm::dot(forward, point));
}

}  // namespace vandrell::gl
