/*
 * Builds a small physics scene: a flat ground, a light crate and a heavy car on wheels, with
 * buttons on a screen. A button sends an operation by name to the car, where Rammer's table turns
 * the name into a push or a video. The crash comes back to Rammer as a contact, which sets off the
 * crate's particles and the car's sound.
 */
#include "scenes/trial.h"

#include "art/kit/mesh_builder.h"
#include "art/sound/sounds.h"
#include "platform/outside/ads.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/camera.h"
#include "platform/render/lighting.h"
#include "platform/render/particles.h"
#include "scenes/screens/menu_services.h"
#include "scenes/ui/builders.h"

namespace vandrell {
namespace {

class Rammer final : public Behaviour {
public:
    const Operations& Answers() const override {
        static const Operations table{
            On("Ram",
               [](Rammer& self) {
                   // The velocity is set, not added, so repeated presses don't build up speed. The
                   // nose starts at z = -2 and the crate's near face is at z = -8, so at 14 the
                   // gap takes under half a second.
                   self.Owner().Get<Body>()->velocity = {0, 0, -14};
               }),
            On("Video", [](Rammer& self) { self.Use<Ads>().ShowVideo({}, {}); })};
        return table;
    }
    void OnStart() override { banner_ = Use<Ads>().ShowBanner("trial", BannerPosition::Bottom); }
    void OnContact(const Contact& contact) override {
        // The ground has no Body, so touching it ends here. Whatever does have one must also carry
        // a ParticleEmitter, as the crate does.
        if (!contact.other->Get<Body>()) return;
        contact.other->Get<ParticleEmitter>()->Emit(80);
        Owner().Get<AudioSource>()->PlayOnce(art::Sound(art::Sfx::CrashBig));
    }

private:
    Banner banner_;
};

// `at` is the middle of the box: the ground, 2 thick at y = -1, has its top at y = 0, and the
// crate, 2 high at y = 1, stands on it.
Object& AddBox(World& world, std::string name, const Vec3& at, const Vec3& size, Color color) {
    Object& box = world.Create(std::move(name), at);
    art::MeshBuilder builder;
    builder.Use(color).Box(Vec3f(0), size);
    box.Add<MeshRenderer>().SetMesh(builder.Share());
    box.Add<Collider>().size = size;
    return box;
}

}  // namespace

void BuildTrial(World& world) {
    Object& camera = world.Create("Camera", {-14, 6, 4});
    camera.Add<Camera>();
    camera.LookAt({0, 1, -6});
    Object& sun = world.Create("Sun");
    sun.Add<Sun>();
    sun.Add<Sky>();
    sun.SetRotation(Euler(45, 160, 0));
    AddBox(world, "Ground", {0, -1, 0}, {400, 2, 400}, Rgb(0x7a8088));

    Object& crate = AddBox(world, "Crate", {0, 1, -9}, Vec3(2), Rgb(0xd9822b));
    crate.Add<Body>().mass = 30;
    crate.Add<ParticleEmitter>().look = {.born = ui::kGold, .scatter = Vec3f(7)};

    Object& car = AddBox(world, "Car", {0, 1.1, 0}, {2, 1, 4}, ui::kBlue);
    car.Add<Body>().mass = 3000;
    car.Add<AudioSource>();
    car.Add<Rammer>();
    for (const Vec2 corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, -1), Vec2(1, 1)}) {
        Object& wheel = car.AddChild("Wheel", {corner.x, -0.5, corner.y * 1.4});
        art::MeshBuilder builder;
        builder.Use(Rgb(0x202020)).Cylinder({-0.2f, 0, 0}, {0.2f, 0, 0}, 0.5f, 16);
        wheel.Add<MeshRenderer>().SetMesh(builder.Share());
        wheel.Add<WheelCollider>();
    }

    Object& screen = ui::AddScreen(world, "Trial");
    // The handler's name must match an entry in Rammer's table.
    ui::AddButton(screen, "Ram", {"Ram it", "IconSiren", ui::Look::Gold},
                  {anchor::BottomRight, {-20, 20}, {240, 72}}, {car, "Ram"});
    ui::AddButton(screen, "Video", {"Video", "IconVideo"},
                  {anchor::BottomLeft, {20, 20}, {240, 72}}, {car, "Video"});
    AddMenuServices(screen, {anchor::TopLeft, {20, -20}, {200, 60}},
                    {anchor::TopRight, {-20, -20}, {64, 64}});
}

}  // namespace vandrell
