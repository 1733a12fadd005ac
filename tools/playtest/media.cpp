/*
 * Turns a running session into files and measurements: a picture, frame timings or recorded sound.
 * Sound goes from the mixer into a buffer, which is written out and then read again to be
 * measured. A file that cannot be written ends in a Refusal instead of an answer.
 */
#include "playtest/media.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/audio/mixer.h"
#include "platform/window/window.h"

namespace vandrell::playtest {
namespace {

/// 16-bit stereo.
void WriteWav(std::ostream& file, const std::vector<float>& samples) {
    constexpr int kChannels = 2, kSampleBytes = 2;
    // Puts the low byte first, as WAV wants. A negative sample wraps in size_t but keeps its two's
    // complement low bytes, so -1 goes out as FF FF.
    const auto put = [&](std::size_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file.put(static_cast<char>(value >> (8 * i)));
    };
    const std::size_t dataBytes = samples.size() * kSampleBytes;
    file << "RIFF";
    // Counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data header,
    // then the samples.
    put(36 + dataBytes, 4);
    file << "WAVEfmt ";
    put(16, 4);  // The length of this chunk.
    put(1, 2);   // Plain samples.
    put(kChannels, 2);
    put(kSampleRate, 4);
    put(kSampleRate * kChannels * kSampleBytes, 4);
    put(kChannels * kSampleBytes, 2);
    put(8 * kSampleBytes, 2);
    file << "data";
    put(dataBytes, 4);
    for (const float sample : samples) {
        put(RoundToInt(std::clamp(sample, -1.f, 1.f) * kFullScale), kSampleBytes);
    }
}

}  // namespace

Json Shoot(Session& session, const std::string& path) {
    Window& window = session.TheWindow();
    const DrawStats stats = window.Draw(session.TheWorld());
    if (!SavePng(window.Capture(), path)) throw Refusal("cannot write " + path);
    return {{"triangles", stats.triangles}, {"drawCalls", stats.drawCalls}};
}

Json DrawFrames(Session& session, int frames) {
    using Clock = std::chrono::steady_clock;
    Window& window = session.TheWindow();
    // In the game these two are part of starting up and of loading a scene.
    window.WarmUp();
    window.Draw(session.TheWorld());
    double total = 0, worst = 0;
    for (int i = 0; i < frames; ++i) {
        const auto began = Clock::now();
        // Called directly and not through Step, so a session held to real time does not sleep
        // inside the measurement.
        session.TheWorld().RunFrame();
        window.Draw(session.TheWorld());
        window.Present();
        const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
        total += seconds;
        worst = std::max(worst, seconds);
    }
    return {{"fps", total > 0 ? frames / total : 0}, {"worstMs", worst * 1000}};
}

Json RecordSound(Session& session, const std::string& path, int frames) {
    std::ofstream file(path, std::ios::binary);
    if (!file) throw Refusal("cannot write " + path);

    std::vector<float> samples;
    {
        // A guard, not an owner: its deleter detaches the buffer when the scope ends, even if Step
        // throws, so the mixer is not left pointing at dead samples.
        const std::unique_ptr<Mixer, void (*)(Mixer*)> recording(
            &session.TheWorld().Use<Mixer>(), [](Mixer* mixer) { mixer->Record(nullptr); });
        recording->Record(&samples);
        session.Step(frames);
    }
    WriteWav(file, samples);
    if (!file.flush()) throw Refusal("cannot write " + path);

    double peak = 0, energy = 0;
    for (const float sample : samples) {
        // Capped as in the written file, so samples of 2 and 0 give a peak of 1 and an rms of
        // about 0.71.
        const double level = std::min(std::abs(sample), 1.f);
        peak = std::max(peak, level);
        energy += level * level;
    }
    return {{"peak", peak}, {"rms", samples.empty() ? 0 : std::sqrt(energy / samples.size())}};
}

}  // namespace vandrell::playtest
