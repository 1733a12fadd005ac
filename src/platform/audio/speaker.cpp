#include "platform/audio/speaker.h"

#define AL_ALEXT_PROTOTYPES
#include <al.h>
#include <alext.h>
#include <alsa/asoundlib.h>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/base/log.h"

namespace vandrell {
namespace {

constexpr int kFadeFrames = 4;
// Units within which a positional sound is at full strength: about the camera's distance.
constexpr float kFullStrengthWithin = 20;

/// ALSA's own reports, which it would print to standard error.
void LogAlsa(const char* file, int line, const char* function, int error, const char* format, ...) {
    std::array<char, 512> text{};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    log::Debug("ALSA {}:{} ({}): {}{}", file, line, function, text.data(),
               error ? fmt::format(": {}", snd_strerror(error)) : "");
}

/// With no sound card, both libraries print a screen of errors while the device is looked for,
/// before the game says in one line that it plays silently. ALSA's go to the debug log. OpenAL's
/// log has no hook, so it is off, unless ALSOFT_LOGLEVEL has been set to ask for it.
void QuietenSoundLibraries() {
    static std::once_flag once;
    std::call_once(once, [] {
        snd_lib_error_set_handler(LogAlsa);
        setenv("ALSOFT_LOGLEVEL", "0", 0);
    });
}

}  // namespace

std::unique_ptr<Speaker> Speaker::Open(bool toMemory) {
    QuietenSoundLibraries();
    ALCdevice* device = toMemory ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
    if (!device) return nullptr;
    // The limiter keeps a pile-up of crashes from clipping. A sound card ignores the format.
    // clang-format off
    const std::array<ALCint, 9> attributes{
        ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE,
        ALC_FREQUENCY, kSampleRate,
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
        ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
        0};
    // clang-format on
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    alcMakeContextCurrent(context);
    return std::unique_ptr<Speaker>(new Speaker(device, context));
}

Speaker::~Speaker() {
    for (const Fading& fading : fading_) alDeleteSources(1, &fading.channel);
    for (const auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

unsigned Speaker::BufferOf(const SoundRef& clip) {
    ALuint& buffer = buffers_[clip];
    if (!buffer) {
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, clip->samples.data(),
                     static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)),
                     kSampleRate);
    }
    return buffer;
}

Speaker::Channel Speaker::Begin(const SoundRef& clip, double fromSeconds) {
    ALuint channel = 0;
    alGenSources(1, &channel);
    if (!channel) return 0;
    alSourcei(channel, AL_BUFFER, static_cast<ALint>(BufferOf(clip)));
    alSourcei(channel, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(channel, AL_REFERENCE_DISTANCE, kFullStrengthWithin);
    alSourcef(channel, AL_SEC_OFFSET, static_cast<float>(fromSeconds));
    return channel;
}

void Speaker::Adjust(Channel channel, const Levels& levels) {
    const Vec3f at(levels.position);
    alSourcef(channel, AL_GAIN, static_cast<float>(levels.gain));
    alSourcef(channel, AL_PITCH, static_cast<float>(levels.pitch));
    alSourcei(channel, AL_LOOPING, levels.loop);
    alSource3f(channel, AL_POSITION, at.x, at.y, -at.z);  // OpenAL is right-handed.

    ALint state = 0;
    alGetSourcei(channel, AL_SOURCE_STATE, &state);
    if (levels.paused && state == AL_PLAYING) alSourcePause(channel);
    if (!levels.paused && (state == AL_INITIAL || state == AL_PAUSED)) alSourcePlay(channel);
}

void Speaker::End(Channel channel) {
    fading_.push_back({channel, kFadeFrames});
}

void Speaker::Tidy() {
    for (Fading& fading : fading_) {
        if (--fading.framesLeft > 0) {
            // OpenAL glides to a new gain over its next block of samples.
            alSourcef(fading.channel, AL_GAIN, 0);
        } else {
            alDeleteSources(1, &fading.channel);
        }
    }
    std::erase_if(fading_, [](const Fading& fading) { return fading.framesLeft == 0; });
}

void Speaker::Render(std::vector<float>& samples, int count) {
    const std::size_t begin = samples.size();
    samples.resize(begin + 2 * static_cast<std::size_t>(count));
    alcRenderSamplesSOFT(device_, &samples[begin], count);
}

}  // namespace vandrell
