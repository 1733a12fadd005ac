// What shows of the helicopter in flight: its shadow and rotor wash, and how far ahead it flies.
#include "platform/render/camera.h"
#include "platform/render/lighting.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particles.h"
#include "vehicles/vehicle_game.h"
#include "world/traffic_kinds.h"

namespace vandrell {
namespace {

// Within this of the point straight below the helicopter, it lies under it: about its half length.
constexpr double kUnder = 3.5;
// The chase camera pulls back at most 29 units beyond its 11, while the chase starts; more when a
// tutorial holds the game; and it follows a point 4 behind the helicopter.
constexpr double kFarthestBehind = 40 + 4, kUsuallyBehind = 15;

Vec2 Flat(const Vec3& point) {
    return {point.x, point.z};
}

/// Sunset in Nevada: a low sun, which casts long shadows.
class HeliLook : public testing::Test {
protected:
    HeliLook() {
        game.Click("HideTutorial01");
        for (const Ref<ParticleEmitter>& emitter : heli.GetInTree<ParticleEmitter>()) {
            if (emitter->look.flat && emitter->emitting) wash = emitter;
        }
    }

    /// Fails where something that the helicopter leaves on the ground is not under it.
    void ExpectGroundMarksUnder() {
        ExpectShadowUnder();
        const Vec2 below = Flat(heli.Position());
        // The rings of the wash are left behind as they spread, and at a lane change, but the
        // middle of them stays under it.
        ASSERT_TRUE(wash && !wash->Particles().empty());
        Vec2 middle(0);
        for (const Particle& particle : wash->Particles()) middle += Flat(particle.position);
        middle /= static_cast<double>(wash->Particles().size());
        ASSERT_LT(glm::distance(middle, below), kUnder) << "rotor wash at " << game.Seconds();
    }

    /// Where its sun shadow falls, and whether anything of it lies on the ground.
    void ExpectShadowUnder() {
        const Vec2 below = Flat(heli.Position());
        const Vec3 sunlight = game.TheWorld().Find<Sun>()->Owner().Forward();
        int lying = 0;
        for (const Ref<MeshRenderer>& part : heli.GetInTree<MeshRenderer>()) {
            if (!part->IsEnabled() || !part->Owner().IsActive()) continue;
            const Vec3 at = part->Owner().Position();
            if (std::abs(at.y - kHeliCarRideHeight) < 0.5) {
                ++lying;
                ASSERT_LT(glm::distance(Flat(at), below), kUnder) << part->Owner().name;
            }
            if (part->castsShadow) {
                const Vec3 shade = at + sunlight * ((kHeliCarRideHeight - at.y) / sunlight.y);
                ASSERT_LT(glm::distance(Flat(shade), below), kUnder)
                    << "the sun shadow of " << part->Owner().name;
            }
        }
        ASSERT_GT(lying, 0) << "no shadow on the ground";
    }

    double Behind() { return camera.Position().z - heli.Position().z; }

    VehicleGame game{"Scene14", {}, Tutorials::Unseen};
    Object& heli = game.Player();
    Object& camera = game.TheWorld().Find<Camera>()->Owner();
    Ref<ParticleEmitter> wash;
};

TEST_F(HeliLook, ItsShadowAndWashStayUnderItAsTheCameraPullsBackAndReturns) {
    game.Run(2);
    ExpectGroundMarksUnder();
    EXPECT_NEAR(Behind(), kUsuallyBehind, 0.01);

    // The first chase stops for its tutorial, while the camera goes on pulling back.
    ASSERT_TRUE(game.RunUntil([&] { return game.TheRun().chasing; }, 30));
    double farthest = 0;
    for (int frame = 0; frame < 900; ++frame) {
        if (frame == 300) game.Click("HideTutorial03");
        game.Step();
        ExpectGroundMarksUnder();
        farthest = std::max(farthest, Behind());
    }
    EXPECT_NEAR(farthest, kFarthestBehind, 0.2);
    EXPECT_NEAR(Behind(), kUsuallyBehind, 0.2);

    // The crash: it falls, and its shadow waits for it on the ground.
    game.LetEscape(*game.TheRun().CurCarChoosen);
    int falling = 0;
    for (; falling < 120 && heli.Position().y > 3; ++falling) {
        game.Step();
        ExpectShadowUnder();
    }
    EXPECT_GT(falling, 10);
    EXPECT_LT(heli.Position().y, 3);
}

}  // namespace
}  // namespace vandrell
