#pragma once

#include <alc.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/base/math.h"

namespace vandrell {

/// Private to the audio folder: OpenAL, on the sound card or rendering to memory.
class Speaker {
public:
    /// A playing sound. 0 is none.
    using Channel = unsigned;
    struct Levels {
        double gain;
        double pitch;
        Vec3 position;  ///< In the listener's own frame; zero is heard from everywhere.
        bool loop;
        bool paused;
    };

    /// Null when there is no such device.
    static std::unique_ptr<Speaker> Open(bool toMemory);
    ~Speaker();

    Channel Begin(const SoundRef& clip, double fromSeconds);
    void Adjust(Channel channel, const Levels& levels);
    /// Fades it out, quickly enough to count as a stop and slowly enough not to click.
    void End(Channel channel);
    /// Once a frame: frees the channels that have faded out.
    void Tidy();
    /// To memory only: appends that many stereo samples.
    void Render(std::vector<float>& samples, int count);

private:
    struct Fading {
        Channel channel;
        int framesLeft;
    };

    Speaker(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    unsigned BufferOf(const SoundRef& clip);

    ALCdevice* device_;
    ALCcontext* context_;
    std::map<SoundRef, unsigned> buffers_;
    std::vector<Fading> fading_;
};

}  // namespace vandrell
