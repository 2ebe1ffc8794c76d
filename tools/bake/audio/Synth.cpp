#include "bake/audio/Synth.h"

#include <functional>
#include <numeric>
#include <random>

#include "bake/audio/Filter.h"

namespace pelrook::bake {
namespace {

constexpr double Tau = 2 * std::numbers::pi;
constexpr double HighestPitch = 14000;
// Glides are costly to work out, and the ear cannot tell steps this short.
constexpr size_t FramesPerStep = 8;

// A value by how far the note has got, from 0 to 1.
using Curve = std::function<double(double)>;

struct Note {
    Curve Pitch;
    double Seconds;
};

double ValueAt(const Glide& glide, double progress) {
    const double position = progress * static_cast<double>(glide.Points.size() - 1);
    const auto index = static_cast<size_t>(position);
    if (index + 1 >= glide.Points.size()) return glide.Points.back();
    const double from = glide.Points[index], to = glide.Points[index + 1];
    return from * std::pow(to / from, position - static_cast<double>(index));
}

Curve Follow(const Glide& glide, const Note& asked, double factor = 1) {
    return [=](double progress) {
        return factor * ValueAt(glide, progress) * (glide.Relative ? asked.Pitch(progress) : 1);
    };
}

// Calls `visit(sample, seconds, progress, isNewStep)` along a wave.
void ForEachSample(Wave& wave, auto visit) {
    for (size_t i = 0; i < wave.Frames(); ++i) {
        const double seconds = static_cast<double>(i) / SampleRate;
        visit(wave.Samples[i], seconds, seconds / wave.Seconds(), i % FramesPerStep == 0);
    }
}

// Rounds off the jump at the end of a cycle, whose highest partials would fold back as a whine.
double SoftSaw(double phase, double step) {
    const double sharp = 2 * phase - 1;
    if (phase < step) return sharp + std::pow(1 - phase / step, 2);
    if (phase > 1 - step) return sharp - std::pow(1 - (1 - phase) / step, 2);
    return sharp;
}

double Cycle(Shape shape, double turns, double step) {
    const double phase = turns - std::floor(turns);
    if (shape == Shape::Triangle) return 4 * std::abs(std::fmod(phase + 0.75, 1) - 0.5) - 1;
    if (shape == Shape::Saw) return SoftSaw(phase, step);
    if (shape == Shape::Square) return SoftSaw(phase, step) - SoftSaw(std::fmod(phase + 0.5, 1), step);
    return std::sin(Tau * phase);
}

double PitchAt(const Tone& tone, const Note& note, double seconds, double progress) {
    return note.Pitch(progress) * std::exp2(tone.VibratoSemitones / 12 * std::sin(Tau * tone.VibratoRate * seconds));
}

void Oscillate(Wave& wave, const Tone& tone, const Note& note) {
    double turns = 0, hertz = 0, depth = 0;
    ForEachSample(wave, [&](float& sample, double seconds, double progress, bool isNewStep) {
        if (isNewStep) hertz = PitchAt(tone, note, seconds, progress);
        if (isNewStep && tone.FmDepth) depth = ValueAt(*tone.FmDepth, progress) / Tau;
        const double bend = depth * std::sin(Tau * turns * tone.FmRatio);
        if (hertz < HighestPitch) sample = static_cast<float>(Cycle(tone.Form, turns + bend, hertz / SampleRate));
        turns += hertz / SampleRate;
    });
}

void LowpassFilter(Wave& wave, const Curve& cutoff) {
    Filter filter(cutoff(0), 1);
    ForEachSample(wave, [&](float& sample, double, double progress, bool isNewStep) {
        if (isNewStep) filter.Tune(cutoff(progress));
        sample = static_cast<float>(filter.Step(sample).Low);
    });
}

Wave Pronounce(const Wave& breath, const std::vector<Glide>& formants) {
    Wave voice;
    double weight = 1;
    for (const Glide& formant : formants) {
        Wave band = breath;
        Filter filter(formant.Points[0], 5);
        ForEachSample(band, [&](float& sample, double, double progress, bool isNewStep) {
            if (isNewStep) filter.Tune(ValueAt(formant, progress));
            sample = static_cast<float>(filter.Step(sample).Band);
        });
        voice.Mix(band, 0, weight);
        // Neighbouring bands would cancel between their peaks if they had the same sign.
        weight *= -0.6;
    }
    return voice;
}

// Every wave starts out equally strong, however it was filtered, so that a layer's gain means what it says.
void Level(Wave& wave) {
    const double energy = std::inner_product(wave.Samples.begin(), wave.Samples.end(), wave.Samples.begin(), 0.0);
    if (energy > 0) wave.Amplify(std::sqrt(static_cast<double>(wave.Frames()) / energy));
}

// Attack and release are quarter sines: where one overlaps the other, noise keeps a steady strength.
void Fade(Wave& wave, const Tone& tone) {
    const auto ramp = [](double part) { return part >= 1 ? 1 : std::sin(Tau / 4 * part); };
    const double length = wave.Seconds();
    ForEachSample(wave, [&](float& sample, double seconds, double, bool) {
        const double spent = seconds <= tone.Attack ? 0 : (seconds - tone.Attack) / (length - tone.Attack);
        const double ending =
            tone.Release ? ramp((length - seconds) / *tone.Release) : std::exp(-3 * spent) * (1 - spent);
        const double tremolo = 1 - tone.TremoloDepth * (0.5 - 0.5 * std::cos(Tau * tone.TremoloRate * seconds));
        sample *= static_cast<float>(ramp(seconds / tone.Attack) * ending * tremolo);
    });
}

class Synth {
public:
    explicit Synth(const std::string& seed) {
        std::seed_seq sequence(seed.begin(), seed.end());
        _random.seed(sequence);
    }

    Wave PlayStack(const Layers& layers, const Note& asked) {
        Wave mix;
        for (const Layer& layer : layers) {
            for (double start : layer.Starts) {
                for (const Glide& pitch : layer.Pitches) {
                    PlayPitch(layer, pitch, asked, start, mix);
                    start += layer.Every;
                }
            }
        }
        return mix;
    }

private:
    // From 0 to 1. The standard distributions differ between libraries; the generator does not.
    double Chance() { return static_cast<double>(_random()) / std::mt19937::max(); }

    void PlayPitch(const Layer& layer, const Glide& pitch, const Note& asked, double start, Wave& mix) {
        const double seconds = layer.Length.Points[0] * (layer.Length.Relative ? asked.Seconds : 1);
        const Scatter scatter = layer.Scattered.value_or(Scatter());
        for (int i = 0; i < scatter.Count; ++i) {
            // Each copy falls somewhere in its own share of the time, so that they neither clump nor tick.
            const double delay = scatter.Seconds * (i + Chance()) / scatter.Count;
            const Note note{Follow(pitch, asked, std::exp2(scatter.Semitones / 12 * (2 * Chance() - 1))), seconds};
            const double gain = layer.Gain - (layer.Scattered ? 8 * Chance() : 0);
            const Wave wave =
                layer.Instrument ? PlayStack(*layer.Instrument, note) : PlayTone(layer.Plain, note, asked);
            mix.Mix(wave, start + delay, Amplitude(gain));
        }
    }

    Wave PlayTone(const Tone& tone, const Note& note, const Note& asked) {
        Wave wave{1, std::vector<float>(FramesIn(note.Seconds))};
        if (tone.Form == Shape::Noise) {
            Hiss(wave, tone, note);
        } else {
            Oscillate(wave, tone, note);
        }
        if (tone.Lowpass) LowpassFilter(wave, Follow(*tone.Lowpass, asked));
        if (!tone.Formants.empty()) wave = Pronounce(wave, tone.Formants);
        Level(wave);
        Fade(wave, tone);
        return wave;
    }

    // A band of noise round the pitch. A higher band is wider, so it is fed less.
    void Hiss(Wave& wave, const Tone& tone, const Note& note) {
        Filter first(note.Pitch(0), tone.Sharpness), second = first;
        double feed = 1;
        const auto next = [&] { return second.Step(first.Step(feed * (2 * Chance() - 1)).Band).Band; };
        // The filters need a run-up, or a short burst would end before it had begun.
        feed = 1 / std::sqrt(note.Pitch(0));
        for (size_t i = 0; i < FramesIn(0.05); ++i) next();
        ForEachSample(wave, [&](float& sample, double seconds, double progress, bool isNewStep) {
            if (isNewStep) {
                const double hertz = PitchAt(tone, note, seconds, progress);
                first.Tune(hertz);
                second.Tune(hertz);
                feed = 1 / std::sqrt(hertz);
            }
            sample = static_cast<float>(next());
        });
    }

    std::mt19937 _random;
};

}  // namespace

Wave Synthesise(const Recipe& recipe) {
    return Synth(recipe.Path).PlayStack(recipe.Stack, {});
}

}  // namespace pelrook::bake
