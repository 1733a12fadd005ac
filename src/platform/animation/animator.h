#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace vandrell {

/// Keyed motion for objects below an Animator.
struct AnimationClip {
    struct Key {
        double time = 0;  ///< Seconds; keys are in rising order.
        Vec3 angles{0};  ///< Euler degrees on top of the rest pose. Keys may lie whole turns apart.
        Vec3 offset{0};  ///< From the rest position.
    };
    struct Track {
        std::string joint;  ///< The name of an object below the animator.
        std::vector<Key> keys;
    };

    std::string name;
    double length = 1;  ///< Seconds.
    std::vector<Track> tracks;
};

using AnimationRef = std::shared_ptr<const AnimationClip>;

enum class Wrap { Once, Loop };

/// Plays named clips on the objects below its own, in game time. A joint's rest pose is the one it
/// had when first animated; joints that a clip does not key return to it. A clip that ends or is
/// stopped leaves its last pose. An unknown clip name is logged as an error.
class Animator final : public Component {
public:
    std::vector<AnimationRef> clips;
    /// Applies to whatever is playing.
    Wrap wrap = Wrap::Once;

    /// Plays a clip from its beginning, unless it is already playing.
    void Play(std::string_view clip) { CrossFade(clip, 0); }
    /// The same, easing from the present pose.
    void CrossFade(std::string_view clip, double seconds = 0.3);
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(std::string_view clip) const { return playing_ && current_->name == clip; }
    /// Seconds at speed 1.
    double Length(std::string_view clip) const;
    /// A clip keeps its speed until it is set again; 1 to begin with.
    void SetSpeed(std::string_view clip, double speed);

private:
    friend class AnimationClock;
    struct Joint {
        std::string name;
        Ref<Object> object;
        Pose rest;
        Pose fadeFrom;
    };

    AnimationRef FindClip(std::string_view name) const;
    double Speed() const;
    void Advance(double seconds);

    std::vector<Joint> joints_;
    std::vector<std::pair<std::string, double>> speeds_;
    AnimationRef current_;
    bool playing_ = false;
    double time_ = 0;
    double fadeLength_ = 0;
    double faded_ = 0;
};

/// Advances every animator.
class AnimationClock final : public Service {
public:
    explicit AnimationClock(World& world) : world_(world) {}
    void Advance(double seconds) override;

private:
    World& world_;
};

}  // namespace vandrell
