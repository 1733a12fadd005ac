#pragma once

#include <array>
#include <string_view>

#include "core/lanes.h"
#include "platform/physics/body.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"

// The small rules that all who share the road with the player have in common.
namespace vandrell {

/// A number for each of a run of neighbouring states of the pursuit mode.
template <class T>
struct ByState {
    int firstLevel = 0;
    int states = 0;
    std::array<T, 4> values{};
    T elsewhere{};

    T In(std::string_view scene) const;
};

/// Which of `states` states from `firstLevel` on a pursuit scene belongs to; -1 for none.
int StateIndex(std::string_view scene, int firstLevel, int states);

template <class T>
T ByState<T>::In(std::string_view scene) const {
    const int index = StateIndex(scene, firstLevel, states);
    return index < 0 ? elsewhere : values[index];
}

/// The player's vehicle, as the rest of the level sees it.
struct PlayerVehicle {
    Ref<Object> object;
    Ref<Body> body;

    static PlayerVehicle Find(const World& world);
    /// Units/s toward -z.
    double Speed() const { return -body->velocity.z; }
    /// How far it has left `other` behind; negative while `other` is ahead.
    double Lead(const Object& other) const { return other.Position().z - object->Position().z; }
};

/// Draws a lane and puts the object on it, `offset` from the middle of the road.
Lane PlaceInDrawnLane(Object& object, double offset);
/// One physics step of the glide to a lane's centre.
void KeepLane(Object& object, Lane lane, double offset);
/// Stands the object straight at its ride height, and takes away what speed a touch gave it.
void StandUpright(Object& object, Body& body, double rideHeight);

/// How far a vehicle's part in the run has gone. It only ever moves on to a later stage.
enum class Race {
    On,
    Ended,    ///< RaceEnded: knocked or wrecked, it no longer moves with the road.
    Stopped,  ///< The whole run is over: nothing but a wreck's slide goes on.
};

/// How a wreck leaves the road on its own side, to come to rest at the edge.
struct WreckSlide {
    double edge = 0;   ///< From the middle of the road; 0 for a wreck that does not slide.
    double share = 0;  ///< Of the remaining way, each physics step.

    void Step(Object& wreck, Lane lane) const;
};

/// Dollars for a smash: the body's speed along the road.
int SmashPoints(const Body& body);
/// Tells a player's vehicle of a smash, pays it and asks for the next suspect.
void ReportSmash(const Ref<Object>& vehicle, int points);

/// The tag of the nearest thing ahead of `object`, within `reach`; empty when the way is clear.
std::string_view TagAhead(const Object& object, double reach);

/// What marks the chosen suspect.
struct SuspectMarker {
    Ref<Object> FlashRed;
    Ref<MeshRenderer> arrow;
    /// The inset camera that travels with the suspect.
    Template Camera2;

    void Show(Object& suspect, const Vec3& cameraOffset) const;
    void Hide() const;
};

inline constexpr Vec3 kSuspectCameraOffset{0, 3.2, 7};
/// Game seconds between two dodges of a suspect.
inline constexpr double kDodgeGap = 1;

}  // namespace vandrell
