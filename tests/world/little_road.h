#pragma once

#include <gmock/gmock.h>

#include "core/layers.h"
#include "core/messages.h"
#include "core/tags.h"
#include "platform/physics/physics.h"
#include "support/test_game.h"
#include "world/traffic_classes.h"
#include "world/weapons.h"

// An empty road with a player who drives straight on and answers nothing.
namespace vandrell {

inline constexpr double kPlayerSpeed = 60;

/// A car-sized box that floats where it is put.
inline Body& AddSolid(Object& object, std::string_view tag, double mass) {
    object.tag = tag;
    auto& collider = object.Add<Collider>();
    collider.center = {0, 1, 0};
    collider.size = {2, 2, 4};
    object.Add<AudioSource>();
    auto& body = object.Add<Body>();
    body.mass = mass;
    body.useGravity = false;
    body.frozenRotation = kFreezeAll;
    return body;
}

/// A row of vertices across the back of that box.
inline MeshRenderer& AddBodywork(Object& object) {
    Mesh mesh;
    for (int i = -10; i <= 10; ++i) {
        for (const float y : {0.f, 1.f, 2.f})
            mesh.vertices.push_back({.position = {i / 10.f, y, 2}});
    }
    auto& renderer = object.AddChild("Bodywork").Add<MeshRenderer>();
    renderer.SetMesh(std::make_shared<Mesh>(mesh));
    return renderer;
}

inline void FitMarker(Object& object, SuspectMarker& marker) {
    marker.FlashRed = object.AddChild("FlashRed");
    marker.arrow = object.AddChild("Arrow").Add<MeshRenderer>();
    marker.Camera2 = [](Object& camera) { camera.name = "Camera2"; };
}

inline std::vector<TextureRef> Skins(int count) {
    std::vector<TextureRef> skins(count);
    for (auto& skin : skins) skin = std::make_shared<Texture>();
    return skins;
}

/// Puts one of the traffic classes on an object.
using TrafficClass = Traffic& (*)(Object&);
template <class T>
Traffic& As(Object& object) {
    return object.Add<T>().traffic;
}

class LittleRoad : public TestGame {
public:
    /// The player begins beside the road, where it touches nothing.
    explicit LittleRoad(const std::string& scene = "Scene01", const Saved& saved = {})
        : TestGame(
              [](World& world) {
                  Object& player = world.Create("Player", {20, 0, 0});
                  AddSolid(player, tag::Player, 3000).velocity.z = -kPlayerSpeed;
              },
              saved, scene) {}

    Object& Player() { return Named("Player"); }

    struct Vehicle {
        Ref<Object> object;
        Traffic& traffic;
    };
    /// Started, and about that far ahead of the player.
    Vehicle Add(TrafficClass kind, double ahead) {
        Object& object = TheWorld().Create("Traffic", {0, 0, Player().Position().z - ahead});
        Traffic& traffic = kind(object);
        AddSolid(object, traffic.Kind().role == TrafficRole::Car ? tag::Cars : tag::Buses, 30);
        FitMarker(object, traffic.marker);
        traffic.vehicle = {AddBodywork(object)};
        traffic.mycolors = Skins(traffic.Kind().paint == TrafficPaint::Palette ? 26 : 2);
        Step();
        return {object, traffic};
    }
    /// Draws its lane again until it is the one that is wanted.
    static void PutInLane(const Vehicle& vehicle, Lane lane) {
        while (vehicle.traffic.TheLane() != lane) {
            vehicle.traffic.SetMyNewPos(vehicle.object->Position().z);
        }
    }

    /// Units/s along z, over one step.
    double SpeedOf(const Object& object) {
        const double before = object.Position().z;
        Step();
        return (object.Position().z - before) / kTick;
    }

    /// Fires a bullet or a rocket at it from 30 units behind, and waits for it to arrive.
    void Shoot(const Object& target, std::string_view shotTag) {
        const auto shot = [&](Object& object) {
            object.tag = shotTag;
            object.layer = layer::Shot;
            object.Add<Collider>().radius = 0.2;
            auto& body = object.Add<Body>();
            body.swept = true;
            body.useGravity = false;
            object.Add<BulletControl>();
        };
        TheWorld().Spawn(shot, target.Position() + Vec3(0, 1, 30), Euler(0, 180, 0));
        Step(8);
    }
};

}  // namespace vandrell
