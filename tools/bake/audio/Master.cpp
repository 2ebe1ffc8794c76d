#include "bake/audio/Master.h"

#include <fmt/core.h>

#include <algorithm>

#include "bake/audio/Filter.h"

namespace pelrook::bake {
namespace {

constexpr double InaudibleDecibels = -54;  // from the clip's peak
constexpr double HighestPeakDecibels = -1;

// Distortion and some sampled instruments leave an offset, which would thud when the clip is stopped.
void RemoveOffset(Wave& wave) {
    std::vector<Filter> filters(wave.Channels, Filter(20, 0.7));
    for (size_t i = 0; i < wave.Samples.size(); ++i) {
        wave.Samples[i] = static_cast<float>(filters[i % wave.Channels].Step(wave.Samples[i]).High);
    }
}

// What rings on past the end is laid over the start, where the next time round would hear it.
void CloseLoop(Wave& wave, double seconds) {
    const size_t size = FramesIn(seconds) * wave.Channels;
    for (size_t i = size; i < wave.Samples.size(); ++i) wave.Samples[i % size] += wave.Samples[i];
    wave.Samples.resize(size);
}

void CleanEnds(Wave& wave) {
    wave.Samples.resize(AudibleFrames(wave) * wave.Channels);
    for (size_t i = 0; i < wave.Samples.size(); ++i) {
        const size_t frame = i / wave.Channels;
        const float in = static_cast<float>(frame) / static_cast<float>(FramesIn(0.0005));
        const float out = static_cast<float>(wave.Frames() - 1 - frame) / static_cast<float>(FramesIn(0.01));
        wave.Samples[i] *= std::min({in, out, 1.0f});
    }
}

}  // namespace

size_t AudibleFrames(const Wave& wave) {
    const double floor = wave.Peak() * Amplitude(InaudibleDecibels);
    size_t size = wave.Samples.size();
    while (size > 0 && std::abs(wave.Samples[size - 1]) <= floor) --size;
    return (size + wave.Channels - 1) / wave.Channels;
}

Asset Master(Wave wave, const ClipPlan& plan, const fs::path& out) {
    RemoveOffset(wave);
    if (plan.LoopSeconds) {
        CloseLoop(wave, *plan.LoopSeconds);
    } else {
        CleanEnds(wave);
    }
    if (wave.Peak() == 0) throw SourceError(plan.Where, plan.Path + " is silent");

    wave.Amplify(Amplitude(plan.Loudness - wave.Loudness(plan.JudgedOverSeconds)));
    if (const double excess = Decibels(wave.Peak()) - HighestPeakDecibels; excess > 0) {
        throw SourceError(plan.Where, fmt::format("{} would clip: give it a loudness of {} or less", plan.Path,
                                                  std::floor(plan.Loudness - excess)));
    }

    // FLAC, because a lossy codec would not keep a loop's ends matched.
    const ScratchFolder scratch;
    wave.Write(scratch / "clip.flac");
    WriteFile(out / plan.File, ReadFile(scratch / "clip.flac"));
    return {"clips", {plan.Path}, plan.File, plan.Where.Line, fmt::format(R"("seconds":{:.6f})", wave.Seconds())};
}

}  // namespace pelrook::bake
