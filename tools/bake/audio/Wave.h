// Sound in memory, and the measurements taken of it.
#pragma once

#include <cmath>
#include <filesystem>
#include <vector>

namespace pelrook::bake {

constexpr int SampleRate = 44100;

inline size_t FramesIn(double seconds) {
    return static_cast<size_t>(std::llround(seconds * SampleRate));
}
inline double Decibels(double amplitude) {
    return 20 * std::log10(amplitude);
}
inline double Amplitude(double decibels) {
    return std::pow(10.0, decibels / 20);
}

// On libsndfile's scale from 0 to 1: about 128 kbit/s for stereo music, where a listener hears no difference.
constexpr double VorbisQuality = 0.4;

struct Wave {
    size_t Channels = 1;
    std::vector<float> Samples;  // interleaved

    static Wave Read(const std::filesystem::path& file);
    // 16-bit FLAC when the name ends in .flac, Ogg Vorbis of the quality given when it ends in .ogg, else
    // floating-point WAV.
    void Write(const std::filesystem::path& file, double vorbisQuality = VorbisQuality) const;

    size_t Frames() const { return Samples.size() / Channels; }
    double Seconds() const { return static_cast<double>(Frames()) / SampleRate; }
    double Peak() const;
    // In decibels below full scale, of the loudest stretch that lasts `seconds`. Deep bass, which the ear and a small
    // speaker make little of, counts for less, and treble for more.
    double Loudness(double seconds) const;

    void Amplify(double factor);
    // Adds a wave of as many channels, growing to hold it.
    void Mix(const Wave& other, double startSeconds, double factor);
};

}  // namespace pelrook::bake
