#pragma once

#include <algorithm>

#include "core/layers.h"
#include "core/messages.h"
#include "core/tags.h"
#include "platform/physics/physics.h"
#include "scenes/catalog.h"
#include "support/test_game.h"

namespace vandrell {

enum class Tutorials { Seen, Unseen };

/// A real level, entered as from the menus. So that a test can wait for what it is about, the
/// player drives through all but pickups until Ram() or MakeSolid().
class LevelGame : public TestGame {
public:
    explicit LevelGame(const std::string& scene, const Saved& saved = {},
                       Tutorials tutorials = Tutorials::Seen)
        : TestGame(Prepared(scene, tutorials), scene, saved) {
        solid_ = std::exchange(Player().Get<Collider>()->touches, LayerMask::Of(layer::Pickup));
        Step();
    }

    Object& Player() { return Tagged(tag::Player); }
    /// Units/s down the road.
    double Speed() { return -Player().Get<Body>()->velocity.z; }
    double Seconds() { return TheWorld().SecondsInScene(); }
    void MakeSolid() { Player().Get<Collider>()->touches = solid_; }
    /// Runs one of the player's operations, as a button would.
    void Press(std::string_view operation) { Deliver(Player(), operation, {}, Form::Reporting); }

    /// Takes all other traffic off the road.
    void LeaveOnly(const Object* kept) {
        for (const std::string_view kind : {tag::Cars, tag::Buses}) {
            for (const Ref<Object>& each : TheWorld().AllTagged(kind)) {
                if (each.Get() != kept && each->name != "Pursuer") each->SetActive(false);
            }
        }
    }
    /// Puts a vehicle that far ahead, alone on the road and in the player's lane.
    void Face(Object& vehicle, double ahead) {
        LeaveOnly(&vehicle);
        // Each placement draws a lane.
        do {
            SendSilent(vehicle, msg::SetMyNewPos, Player().Position().z - ahead);
        } while (vehicle.Position().x * Player().Position().x < 0);
    }
    /// Drives on until that vehicle has been knocked aside.
    [[nodiscard]] bool Ram(Object& vehicle) {
        Face(vehicle,
             0.3 + (vehicle.Get<Collider>()->size.z + Player().Get<Collider>()->size.z) / 2);
        MakeSolid();
        // A suspect would dash off as fast as the player.
        return RunUntil(
            [&] {
                vehicle.Move(kAxisZ * 0.2);
                return vehicle.Get<Body>()->velocity.x != 0;
            },
            1);
    }
    /// Drives through a pickup.
    void Take(const Template& pickup) {
        TheWorld().Spawn(pickup, Player().Position() + Vec3(0, 1, -1));
        Step(2);
    }
    /// Adds trip units by a jump back up the road and down again, which passes nothing.
    void AddTrip(double units) {
        for (const double way : {1, -1}) {
            Player().Move(kAxisZ * (way * units * 50));
            Step();
        }
    }
    /// The names of the messages sent since there were `from` of them that are among `names`.
    std::vector<std::string> Order(const std::vector<std::string>& names, std::size_t from = 0) {
        std::vector<std::string> order;
        for (std::size_t i = from; i < Messages().size(); ++i) {
            if (std::ranges::count(names, Messages()[i].name)) order.push_back(Messages()[i].name);
        }
        return order;
    }

private:
    static std::unique_ptr<World> Prepared(const std::string& scene, Tutorials tutorials) {
        auto world = MakeGame({.online = false});
        PrepareToStartIn(*world, scene);
        if (tutorials == Tutorials::Seen) {
            for (const char* key : {"FirstTime", "FirstTimePatrol"}) {
                world->Use<Prefs>().SetString(key, "True");
            }
        }
        return world;
    }

    LayerMask solid_;
};

}  // namespace vandrell
