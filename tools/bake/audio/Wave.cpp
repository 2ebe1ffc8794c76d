/*
 * Moves interleaved sound between memory and files through libsndfile, and measures or changes it
 * in place. Reading and writing open their file through one locked helper that throws on failure.
 * Positions are counted in single floats, so a time is turned into frames and then multiplied by
 * the channel count, which keeps each channel in its own slot.
 */
#include "bake/audio/Wave.h"

#include <algorithm>
#include <mutex>
#include <sndfile.hh>
#include <stdexcept>

#include "bake/audio/Filter.h"

namespace pelrook::bake {
namespace {

SndfileHandle Open(const std::filesystem::path& file, int mode, int format = 0, int channels = 0, int rate = 0) {
    // libsndfile reports on opening through globals.
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    SndfileHandle handle(file.c_str(), mode, format, channels, rate);
    // Asked while the lock is still held, so that another thread's opening can't replace the
    // message.
    if (handle.error()) throw std::runtime_error("cannot open " + file.string() + ": " + handle.strError());
    return handle;
}

}  // namespace

Wave Wave::Read(const std::filesystem::path& file) {
    SndfileHandle handle = Open(file, SFM_READ);
    if (handle.samplerate() != SampleRate) throw std::runtime_error("the sample rate must stay at 44100");
    Wave wave{static_cast<size_t>(handle.channels()), {}};
    wave.Samples.resize(static_cast<size_t>(handle.frames()) * wave.Channels);
    if (handle.readf(wave.Samples.data(), handle.frames()) != handle.frames()) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return wave;
}

void Wave::Write(const std::filesystem::path& file, double vorbisQuality) const {
    const bool isVorbis = file.extension() == ".ogg";
    const int format = file.extension() == ".flac" ? SF_FORMAT_FLAC | SF_FORMAT_PCM_16
                       : isVorbis                  ? SF_FORMAT_OGG | SF_FORMAT_VORBIS
                                                   : SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SndfileHandle handle = Open(file, SFM_WRITE, format, static_cast<int>(Channels), SampleRate);
    if (isVorbis) {
        double quality = vorbisQuality;
        handle.command(SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    }
    // The Vorbis encoder takes room on the stack for all that it is given at once, so it is given blocks.
    const size_t block = isVorbis ? 4096 * Channels : std::max<size_t>(Samples.size(), 1);
    for (size_t start = 0; start < Samples.size(); start += block) {
        const sf_count_t count = static_cast<sf_count_t>(std::min(block, Samples.size() - start));
        // Counts single samples, not frames as readf does, so a Vorbis block is a multiple of the
        // channel count: 8192 for stereo.
        if (handle.write(Samples.data() + start, count) != count)
            throw std::runtime_error("cannot write " + file.string());
    }
}

double Wave::Peak() const {
    float peak = 0;
    for (float sample : Samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

// Keeps a running sum of weighted energies over the window, all channels together, and takes the
// root mean square of the fullest one. A wave shorter than the window is still divided by the
// whole window, so it measures quieter. Silence gives minus infinity.
double Wave::Loudness(double seconds) const {
    std::vector<Filter> bass(Channels, Filter(100, 0.5)), treble(Channels, Filter(1500, 0.5));
    const size_t window = FramesIn(seconds) * Channels;
    std::vector<double> energies(Samples.size());
    double sum = 0, most = 0;
    for (size_t i = 0; i < Samples.size(); ++i) {
        // Each channel steps its own pair of filters, so that neighbours in the interleaved data
        // don't mix.
        const double withoutBass = bass[i % Channels].Step(Samples[i]).High;
        const double heard = withoutBass + 0.6 * treble[i % Channels].Step(withoutBass).High;
        energies[i] = heard * heard;
        sum += energies[i] - (i >= window ? energies[i - window] : 0);
        most = std::max(most, sum);
    }
    return Decibels(std::sqrt(most / static_cast<double>(window)));
}

void Wave::Amplify(double factor) {
    for (float& sample : Samples) sample *= static_cast<float>(factor);
}

void Wave::Mix(const Wave& other, double startSeconds, double factor) {
    const size_t start = FramesIn(startSeconds) * Channels;
    // New room is filled with zeros, so adding works there too. Half a second into a stereo wave
    // is sample 44100.
    Samples.resize(std::max(Samples.size(), start + other.Samples.size()));
    for (size_t i = 0; i < other.Samples.size(); ++i)
        Samples[start + i] += other.Samples[i] * static_cast<float>(factor);
}

}  // namespace pelrook::bake
