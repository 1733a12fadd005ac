#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/net/net_behaviour.h"

namespace vandrell {

class Car;

/// A template that peers create on each other, under a name that both know.
struct NetTemplate {
    std::string name;
    Template build;
};

/// Brings the online chase up, and takes the player out of it when it cannot go on. The room's
/// master drives the police car. The other peer drives the suspect, and owns traffic and arrows.
class PhotonInstansiatePoliceCar final : public NetBehaviour {
public:
    NetTemplate PoliceCar, PlayerCar;
    Ref<Object> PoliceCarPos, PlayerCarPos;
    NetTemplate PhotonPolice;
    std::vector<Ref<Object>> PhotonPolicePos;  ///< One police traffic car at each.
    NetTemplate SlowArrow, SpeedArrow;

    Ref<Object> SceneCamera, SirenSound, CarNGUIGO;
    Ref<AudioSource> SeparateAudio;

    /// Hands a player's car, own or copy, the scene's camera, HUD and sounds.
    void Equip(Object& car) const;
    /// The other player's car is here.
    void CanStartChase();

    const Operations& Answers() const override;
    void OnStart() override;
    void OnFrame() override;
    void OnFocus(bool focused) override;
    void OnQuit() override;
    void OnPlayerLeft(const RoomPlayer& player) override;
    void OnPutOutOfRoom() override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    Object& CreateAt(const NetTemplate& kind, const Object& place);
    void MakeArrows(Vec3 position);
    /// `why` is for the player, on the matchmaking screen.
    void BackToMatchmaking(std::string why = {});

    using WallClock = std::chrono::steady_clock;

    int counter_ = 0;
    Ref<Car> ownCar_;
    bool chaseStarted_ = false;
    /// This player opened the race, and so drives the police car. Alone in the room, either is its
    /// master.
    bool opened_ = false;
    bool goingBack_ = false;
    // By the wall clock, as the other player's car comes over the network, and a tutorial slows
    // the game's own clock a hundredfold.
    WallClock::time_point otherCarDue_;
    WallClock::time_point lastFrame_;
    /// When this game last went on after standing still itself, if it has.
    WallClock::time_point wentOn_{};
    /// When the other player's car came.
    WallClock::time_point chaseStartedAt_;
};

/// On both players' cars: it streams the own car's motion, and moves the copy by the other's.
class PhotonPlayerCar final : public NetBehaviour {
public:
    void OnStart() override;
    void OnStep() override;
    NetState WriteState() const override;
    void ReadState(const NetState& state) override;

private:
    void OnCreate() override;

    Ref<PhotonInstansiatePoliceCar> spawner_;
    /// Driven on this peer. Off the online scene there is no other peer, so every car is.
    bool IsMyCar = true;
    Vec3 correctPlayerPos_{0};  ///< The spawn point, until the first state comes.
    Vec3 currentVelocity_{0};
    double updateTime_ = 0;  ///< Game time of the last state.
};

}  // namespace vandrell
