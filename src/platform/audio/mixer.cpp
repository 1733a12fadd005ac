#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/speaker.h"
#include "platform/base/log.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

constexpr int kSamplesPerFrame = kSampleRate / 60;
// Frames that a sound stays on its channel after its time is up: the card runs a little behind.
constexpr int kTailFrames = 8;

double PitchOf(const AudioSource& source) {
    return std::clamp(source.pitch, 0.05, 4.0);
}

}  // namespace

/// A sound keeps its own time here, so the game behaves the same with and without a sound card.
struct Mixer::Voice {
    AudioSource* source;  ///< A source stops its voices before it goes.
    SoundRef clip;
    double loudness;
    bool oneShot;
    double seconds = 0;
    int framesOverdue = 0;
    Speaker::Channel channel = 0;

    bool Loops() const { return !oneShot && source->loop; }
    bool Sounding() const { return seconds < clip->Seconds(); }
};

void AudioSource::Play() {
    Use<Mixer>().Stop(*this, false);
    Use<Mixer>().Begin(*this, clip, 1, false);
}

void AudioSource::PlayOnce(const SoundRef& sound, double loudness) {
    Use<Mixer>().Begin(*this, sound, loudness, true);
}

void AudioSource::Stop() {
    Use<Mixer>().Stop(*this, true);
}

bool AudioSource::IsPlaying() const {
    return Use<Mixer>().IsPlaying(*this);
}

void AudioSource::OnEnable() {
    if (autoplay) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

Mixer::Mixer(World& world, SoundOutput output) : world_(world), output_(output) {
    if (output != SoundOutput::Device) return;
    speaker_ = Speaker::Open(false);
    if (!speaker_) log::Info("No sound device; playing silently");
}

Mixer::~Mixer() = default;

void Mixer::Begin(AudioSource& source, const SoundRef& clip, double loudness, bool oneShot) {
    // Not IsLive(): a behaviour's creation step may come before its source's.
    if (!clip || clip->samples.empty() || !source.IsEnabled() || !source.Owner().IsActive()) return;
    // Held sounds do not end, so a shared source that everything which comes and goes meanwhile
    // asks for its one-shot would hold them all. The same one-shot again, on a source where it is
    // held from its start, is kept as one, as loud as the loudest.
    if (paused_ && oneShot) {
        const auto held = std::ranges::find_if(voices_, [&](const Voice& voice) {
            return voice.oneShot && voice.source == &source && voice.clip == clip &&
                   voice.seconds == 0;
        });
        if (held != voices_.end()) {
            held->loudness = std::max(held->loudness, loudness);
            return;
        }
    }
    voices_.push_back({&source, clip, loudness, oneShot});
}

void Mixer::Stop(const AudioSource& source, bool oneShotsToo) {
    std::erase_if(voices_, [&](const Voice& voice) {
        if (voice.source != &source || (voice.oneShot && !oneShotsToo)) return false;
        if (voice.channel) speaker_->End(voice.channel);
        return true;
    });
}

bool Mixer::IsPlaying(const AudioSource& source) const {
    return std::ranges::any_of(voices_, [&](const Voice& voice) {
        return voice.source == &source && !voice.oneShot && voice.Sounding();
    });
}

std::vector<std::string> Mixer::Playing() const {
    std::vector<std::string> names;
    for (const Voice& voice : voices_) {
        if (voice.Sounding()) names.push_back(voice.clip->name);
    }
    return names;
}

void Mixer::Record(std::vector<float>* samples) {
    if (output_ != SoundOutput::Memory) return;
    for (Voice& voice : voices_) {
        if (voice.channel) speaker_->End(std::exchange(voice.channel, 0));
    }
    speaker_.reset();
    if (samples) speaker_ = Speaker::Open(true);
    recording_ = samples;
}

void Mixer::Sound() {
    const Camera* listener = MainCamera(world_);
    for (Voice& voice : voices_) {
        if (!voice.channel && voice.Sounding()) {
            voice.channel = speaker_->Begin(voice.clip, voice.seconds);
        }
        if (!voice.channel) continue;
        const AudioSource& source = *voice.source;
        const Vec3 position = source.positional && listener
                                  ? listener->Owner().WorldPose().ToLocal(source.Owner().Position())
                                  : Vec3(0);
        const double gain = std::clamp(source.volume, 0.0, 1.0) * source.gain * voice.loudness;
        speaker_->Adjust(voice.channel, {gain, PitchOf(source), position, voice.Loops(), paused_});
    }
    speaker_->Tidy();
    if (recording_) speaker_->Render(*recording_, kSamplesPerFrame);
}

void Mixer::EndFrame() {
    if (speaker_) Sound();
    if (paused_) return;
    for (Voice& voice : voices_) {
        voice.seconds += kTick * PitchOf(*voice.source);
        if (voice.Loops()) voice.seconds = std::fmod(voice.seconds, voice.clip->Seconds());
        if (!voice.Sounding()) ++voice.framesOverdue;
        if (voice.framesOverdue > kTailFrames && voice.channel) speaker_->End(voice.channel);
    }
    std::erase_if(voices_, [](const Voice& voice) { return voice.framesOverdue > kTailFrames; });
}

}  // namespace vandrell
