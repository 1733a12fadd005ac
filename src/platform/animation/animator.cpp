/*
 * Moves joints by sampling the keys of a clip and writing the result into each object's local
 * pose. CrossFade picks the clip, gathers its joints and records where each one stands;
 * AnimationClock then has the live animators advance, blending from those recorded poses. The
 * joint list grows from clip to clip and is not cleared, so a joint that the present clip leaves
 * out is still written, back to its rest pose.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

using Key = AnimationClip::Key;

/// A curve through the keys that takes its slope at each from the two neighbours, and starts and
/// ends at rest.
Key Sample(const std::vector<Key>& keys, double time) {
    if (keys.empty()) return {};
    // The first key later than the time, so the span below is above zero even where two keys share
    // a time.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return keys.front();
    if (next == keys.end()) return keys.back();

    const auto last = next - 1;
    const double span = next->time - last->time;
    const double t = (time - last->time) / span;
    const auto curve = [&](Vec3 Key::*channel) {
        // Scaled by the span, as t runs from 0 to 1: values 0, 10, 20 a second apart give (10 +
        // 10) * 1 / 2 = 10 at the middle key.
        const auto slope = [&](auto key) {
            if (key == keys.begin() || key + 1 == keys.end()) return Vec3(0);
            const Vec3 in = (*key).*channel - key[-1].*channel;
            const Vec3 out = key[1].*channel - (*key).*channel;
            // Level at a peak or beside a hold, so that a pose is never overshot.
            const Vec3 onward(glm::greaterThan(in * out, Vec3(0)));
            return onward * (in + out) * span / (key[1].time - key[-1].time);
        };
        return glm::mix((*last).*channel, (*next).*channel, t * t * (3 - 2 * t)) +
               t * (1 - t) * (slope(last) * (1 - t) - slope(next) * t);
    };
    // Angles are blended as plain numbers, so two keys at 0 and 360 make a full turn, through 180
    // half way.
    return {time, curve(&Key::angles), curve(&Key::offset)};
}

}  // namespace

AnimationRef Animator::FindClip(std::string_view name) const {
    for (const AnimationRef& clip : clips) {
        if (clip->name == name) return clip;
    }
    log::Error("\"{}\" has no animation clip \"{}\"", Owner().name, name);
    return nullptr;
}

void Animator::CrossFade(std::string_view name, double seconds) {
    if (IsPlaying(name)) return;
    AnimationRef clip = FindClip(name);
    if (!clip) return;

    for (const AnimationClip::Track& track : clip->tracks) {
        // A known joint keeps its first rest pose; taken again, it would be one that a clip had
        // already moved.
        if (std::ranges::find(joints_, track.joint, &Joint::name) != joints_.end()) continue;
        if (Object* object = Owner().FindChild(track.joint)) {
            joints_.push_back({track.joint, object, object->local});
        } else {
            log::Error("Clip \"{}\" finds no joint \"{}\"", name, track.joint);
        }
    }
    for (Joint& joint : joints_) {
        if (joint.object) joint.fadeFrom = joint.object->local;
    }
    current_ = std::move(clip);
    playing_ = true;
    time_ = faded_ = 0;
    fadeLength_ = seconds;
}

double Animator::Length(std::string_view name) const {
    const AnimationRef clip = FindClip(name);
    return clip ? clip->length : 0;
}

void Animator::SetSpeed(std::string_view clip, double speed) {
    std::erase_if(speeds_, [&](const auto& entry) { return entry.first == clip; });
    speeds_.emplace_back(clip, speed);
}

double Animator::Speed() const {
    for (const auto& [clip, speed] : speeds_) {
        if (clip == current_->name) return speed;
    }
    return 1;
}

void Animator::Advance(double seconds) {
    if (!playing_) return;
    // Speed scales the clip's time but not the fade, which runs in unscaled seconds.
    time_ += seconds * Speed();
    faded_ += seconds;
    if (wrap == Wrap::Loop) {
        time_ = glm::mod(time_, current_->length);
    } else if (time_ >= current_->length) {
        playing_ = false;
    }

    // A clip that ends during its fade still lands fully on its last pose, as no later call would
    // finish the blend. A fade of 0 gives weight 1 without dividing; 0.1 s into 0.4 s gives 0.25.
    const double weight = playing_ && faded_ < fadeLength_ ? faded_ / fadeLength_ : 1;
    for (const Joint& joint : joints_) {
        if (!joint.object) continue;
        const auto track =
            std::ranges::find(current_->tracks, joint.name, &AnimationClip::Track::joint);
        const Key key = track == current_->tracks.end() ? Key{} : Sample(track->keys, time_);
        const Quat rotation = joint.rest.rotation * Euler(key.angles.x, key.angles.y, key.angles.z);
        Pose& pose = joint.object->local;
        pose.position = Lerp(joint.fadeFrom.position, joint.rest.position + key.offset, weight);
        pose.rotation = glm::slerp(joint.fadeFrom.rotation, rotation, weight);
    }
}

void AnimationClock::Advance(double seconds) {
    world_.ForEachLive<Animator>([seconds](Animator& animator) { animator.Advance(seconds); });
}

}  // namespace vandrell
