#pragma once

#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/lanes.h"
#include "platform/scene/world.h"

namespace vandrell::playtest {

/// Something on the road that the player has not yet left behind.
struct Sighting {
    Ref<Object> object;
    double gap = 0;      ///< Units between the two boxes along the road; 0 when alongside.
    double arrives = 0;  ///< Seconds until it is alongside.
    double x = 0;        ///< Of the middle of its box.
    double reach = 0;    ///< The player touches it when nearer to `x` than this.

    bool InTheWayAt(double playerX) const { return std::abs(playerX - x) < reach; }
};

/// The autopilot's eyes: where things are, and how fast they are coming.
class Lookout {
public:
    /// Once before each decision.
    void Scan(const Object& player);
    /// Those with one of the tags, the soonest first.
    std::vector<Sighting> Tagged(std::span<const std::string_view> tags) const;
    std::optional<Sighting> Of(const Ref<Object>& object) const;
    const std::vector<Sighting>& All() const { return sightings_; }

private:
    struct Track {
        double ahead;
        double closing;  ///< units/s
    };

    std::vector<Sighting> sightings_;
    std::map<int, Track> tracks_;  ///< By object id.
    double scanned_ = 0;           ///< Game time.
};

}  // namespace vandrell::playtest
