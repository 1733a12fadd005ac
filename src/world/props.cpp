/*
 * Dresses, places and moves scenery, each behaviour working on its own, save that a bus takes its
 * skin from the scene's `BussTextures`. Some act once, as they are created or started; the rest
 * act on each frame, step or contact.
 */
#include "world/props.h"

#include <cmath>

#include "core/tags.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/render/lighting.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

constexpr double kBuildingLine = 13;
constexpr int kCarSkins = 12;
constexpr double kCraneLifetime = 7;
constexpr double kBeaconSpin = 500;  // degrees a second
constexpr double kSpringTravel = 0.1;

void Dress(const std::vector<Ref<MeshRenderer>>& body, const TextureRef& skin) {
    for (const auto& part : body) part->material.texture = skin;
}

}  // namespace

void BuidingLeftOrRight::OnStart() {
    // Draws from 4 up take the negative side, about six in ten.
    Owner().SetX(Chance().Real(0, 10) >= 4 ? -kBuildingLine : kBuildingLine);
}

void CarGrabTextures::OnCreate() {
    Dress(MyBody, MyMaterial.at(Chance().Int(0, kCarSkins)));
}

void BussGrabTextures::OnCreate() {
    Dress(MyBody, Ref(TheWorld().Find<BussTextures>())->MyMaterial.at(0));
}

void ConstrainMotion::OnStep() {
    const Ref<Body> body = Owner().Get<Body>();
    // The conjugate of a unit rotation is its inverse, so this is the velocity in the object's own
    // frame. The flags count as 1 or 0: with only x set, (3, 0, 8) becomes (0, 0, 8).
    const Vec3 own = glm::conjugate(Owner().Rotation()) * body->velocity;
    body->AddLocalVelocity(-own * Vec3(xMotion, yMotion, zMotion));
}

void CraneControl::OnStart() {
    Owner().DestroyAfter(kCraneLifetime);
}

void FlagWave::OnStart() {
    if (randomize) {
        Random& chance = TheWorld().DecorChance();
        globalScale -= chance.Int(0, globalScale / 2);
        speed += chance.Real(-0.25 * speed, 0.25 * speed);
    }
    TurnIntoWind(1);
}

void FlagWave::TurnIntoWind(double share) {
    const Vec3 angles = EulerAngles(Owner().local.rotation);
    const double yaw = Lerp<double>(angles.y, windDirection, share);
    Owner().local.rotation = Euler(angles.x, yaw, angles.z);
}

void FlagWave::OnFrame() {
    if (Owner().isStatic) return;
    TurnIntoWind(DeltaTime());

    Mesh& mesh = Ref(Owner().Get<MeshRenderer>())->EditMesh();
    // The rest shape is copied once, and each wave is added to it rather than to the last frame's
    // result, so the flag does not drift out of shape. The mesh must not lose vertices from then
    // on.
    if (baseHeight_.empty()) {
        for (const Vertex& vertex : mesh.vertices) baseHeight_.push_back(vertex.position);
    }
    const Vec3 swing(waveX * scaleX, waveY * scaleY, waveZ * scaleZ);
    const double phase = Now() * speed;
    for (std::size_t i = 0; i < baseHeight_.size(); ++i) {
        const Vec3 base = baseHeight_[i];
        // At a scale of 20, a full wave spans about 0.31 units of x + y + z.
        const double wave = std::sin(phase + (base.x + base.y + base.z) * globalScale);
        mesh.vertices[i].position = base + swing * wave;
    }
    mesh.RecomputeNormals();
    mesh.RecomputeBounds();
}

void Flare::OnFrame() {
    const double half = (endRange - startRange) / 2;
    const double swing = half * std::sin(Now() * speed);
    const double above = startFirst ? swing - DeltaTime() * speed : -swing;
    // By default the middle is 30 and the swing 20, so one flare is near 50 while its opposite is
    // at 10.
    Ref(Owner().Get<LensFlare>())->brightness = startRange + half + above;
}

void PlaySimpleAnimationClip::OnStart() {
    Target->wrap = Wrap::Loop;
    Target->SetSpeed(ClipName, speed);
    Target->CrossFade(ClipName);
}

void PlayerFootSoundControl::OnStart() {
    Ref(Owner().Get<Collider>())->Ignore(*playercollider);
}

void PlayerFootSoundControl::OnTrigger(Object& other) {
    if (other.tag == tag::House) Ref(Owner().Get<AudioSource>())->Play();
}

// Only the fraction shows, and a float would lose it after hours of play.
void ScrollngFloor::OnFrame() {
    Ref(Owner().Get<MeshRenderer>())->material.textureOffset = Vec2(0, std::fmod(Now(), 1.0));
}

void SirenPoleRotate::OnFrame() {
    Owner().Turn(kBeaconSpin * DeltaTime(), Axes);
}

void SpringDown::OnContact(const Contact&) {
    // Each thing adds its own 0.1, so two hold it 0.2 down, and it is back up when both have left.
    Owner().Move(-kAxisY * kSpringTravel);
}

void SpringDown::OnContactEnd(Object&) {
    Owner().Move(kAxisY * kSpringTravel);
}

}  // namespace vandrell
