/*
 * Measures how far ahead each collider is and how fast it is closing, by comparing its distance
 * with that of the scan before. Scan rebuilds both the sightings and the tracks; the queries only
 * read the sightings, so they are as old as the last scan. The list is sorted by arrival, and
 * callers take the first match as the soonest.
 */
#include "playtest/lookout.h"

#include <algorithm>

#include "core/layers.h"
#include "platform/physics/physics.h"

namespace vandrell::playtest {
namespace {

constexpr double kSight = 500;
constexpr double kClearBehind = 0.5;
constexpr double kLongestBreak = 0.5;    // s
// Keeps the divisor above zero for things that stand off or draw away.
constexpr double kSlowestClosing = 0.1;  // units/s

// Half the extent along the world axes. A box with halves 1, 0.5 and 2, turned a quarter about y,
// gives 2, 0.5 and 1.
Vec3 HalfSize(const Collider& collider) {
    if (collider.shape == Collider::Shape::Sphere) return Vec3(collider.radius);
    const Quat turn = collider.Owner().Rotation();
    const Vec3 half = collider.size / 2.0;
    return glm::abs(turn * kAxisX) * half.x + glm::abs(turn * kAxisY) * half.y +
           glm::abs(turn * kAxisZ) * half.z;
}

Vec3 Middle(const Collider& collider) {
    return collider.Owner().WorldPose().ToWorld(collider.center);
}

}  // namespace

// The road runs towards negative z, hence the signs of speed and ahead. The player needs both a
// Collider and a Body.
void Lookout::Scan(const Object& player) {
    const World& world = player.TheWorld();
    const Collider& own = *player.Get<Collider>();
    const double speed = -player.Get<Body>()->velocity.z;
    const double elapsed = world.Now() - std::exchange(scanned_, world.Now());
    // Only objects seen in this scan get a new track, so those that have gone drop out.
    const std::map<int, Track> before = std::exchange(tracks_, {});

    // Behind a panel too little moves to measure, and in a long break traffic is placed anew.
    const bool measurable = elapsed > kTick / 2 && elapsed < kLongestBreak;

    sightings_.clear();
    world.ForEachLive<Collider>([&](Collider& other) {
        Object& object = other.Owner();
        if (&other == &own || object.layer == layer::Ground) return;
        const Vec3 middle = Middle(other);
        const double ahead = Middle(own).z - middle.z;
        const Vec3 reach = HalfSize(own) + HalfSize(other);
        if (ahead < -reach.z - kClearBehind || ahead > kSight) return;

        // At first sight it is taken to stand still.
        double closing = speed;
        if (const auto known = before.find(object.Id()); known != before.end()) {
            // Going from 50 to 49 units in 0.02 seconds gives 50 units a second. When the time
            // cannot be used, the last known speed stays.
            closing = measurable ? (known->second.ahead - ahead) / elapsed : known->second.closing;
        }
        tracks_[object.Id()] = {ahead, closing};
        // Overlapping boxes give 0, not a negative gap, so they arrive at 0 and sort first.
        const double gap = std::max(ahead - reach.z, 0.0);
        sightings_.push_back(
            {object, gap, gap / std::max(closing, kSlowestClosing), middle.x, reach.x});
    });
    std::ranges::stable_sort(sightings_, {}, &Sighting::arrives);
}

std::vector<Sighting> Lookout::Tagged(std::span<const std::string_view> tags) const {
    std::vector<Sighting> found;
    for (const Sighting& each : sightings_) {
        if (each.object && std::ranges::count(tags, each.object->tag) > 0) found.push_back(each);
    }
    return found;
}

std::optional<Sighting> Lookout::Of(const Ref<Object>& object) const {
    const auto found = std::ranges::find(sightings_, object, &Sighting::object);
    // An empty reference never finds anything, even if a sighted object has since gone and left an
    // empty one too.
    return object && found != sightings_.end() ? std::optional(*found) : std::nullopt;
}

}  // namespace vandrell::playtest
