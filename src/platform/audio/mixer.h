#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_source.h"

namespace vandrell {

enum class SoundOutput {
    None,    ///< Sounds keep their time but are not mixed.
    Device,  ///< The sound card; silence when there is none.
    Memory,  ///< Mixed only while Mixer::Record is on.
};

class Speaker;

/// All the sounds that are playing.
class Mixer final : public Service {
public:
    Mixer(World& world, SoundOutput output);
    ~Mixer() override;

    /// Holds every sound where it is, also those started meanwhile.
    void SetPaused(bool paused) { paused_ = paused; }
    bool IsPaused() const { return paused_; }
    /// The names of the clips that are playing.
    std::vector<std::string> Playing() const;

    /// With SoundOutput::Memory: each frame from now on appends its sound to `samples` (stereo,
    /// interleaved), until this is called with null.
    void Record(std::vector<float>* samples);

    void EndFrame() override;

private:
    friend class AudioSource;
    struct Voice;
    void Begin(AudioSource& source, const SoundRef& clip, double loudness, bool oneShot);
    void Stop(const AudioSource& source, bool oneShotsToo);
    bool IsPlaying(const AudioSource& source) const;
    /// Brings the speaker up to date with the voices.
    void Sound();

    World& world_;
    SoundOutput output_;
    std::unique_ptr<Speaker> speaker_;
    std::vector<Voice> voices_;
    std::vector<float>* recording_ = nullptr;
    bool paused_ = false;
};

}  // namespace vandrell
