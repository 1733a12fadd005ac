#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace vandrell {

inline constexpr int kSampleRate = 44100;
/// The largest sample.
inline constexpr float kFullScale = 32767;

/// Mono sound at kSampleRate.
struct SoundClip {
    std::string name;
    std::vector<std::int16_t> samples;

    double Seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

using SoundRef = std::shared_ptr<const SoundClip>;

/// Plays its own clip and any number of one-shots, in real time whatever the time scale. It falls
/// silent when it stops being live. Changes to volume and pitch reach sounds that are playing.
class AudioSource final : public Component {
public:
    SoundRef clip;
    bool loop = false;
    /// Play() each time the source becomes live.
    bool autoplay = false;
    double volume = 1;  ///< Held to 0..1.
    double pitch = 1;
    /// The scene's own level for this source in the mix; behaviours leave it alone.
    double gain = 1;
    /// Heard from where its object is, relative to the main camera, instead of from everywhere.
    bool positional = false;

    /// Plays `clip` from its beginning. A later change of `clip` waits for the next Play().
    void Play();
    /// Plays a clip once, over whatever else is playing. An empty clip is ignored.
    void PlayOnce(const SoundRef& sound, double loudness = 1);
    /// Stops its own clip and its one-shots.
    void Stop();
    /// Whether its own clip is playing, paused or not. The same with and without a sound card.
    bool IsPlaying() const;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vandrell
