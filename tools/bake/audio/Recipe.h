// What a .sounds file says: instruments and sounds, each a stack of layers (see docs/content.md).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bake/Error.h"

namespace pelrook::bake {

// A value that glides through evenly spaced points during a note.
struct Glide {
    std::vector<double> Points;
    bool Relative = false;  // a multiple of what the instrument was asked to play
};

enum class Shape { Sine, Triangle, Saw, Square, Noise };

// How a plain wave is coloured and faded.
struct Tone {
    Shape Form = Shape::Sine;
    double Attack = 0.003;
    std::optional<double> Release;  // without one the note dies away from its attack on
    double Sharpness = 1;           // of a noise's band
    double VibratoRate = 0, VibratoSemitones = 0;
    double TremoloRate = 0, TremoloDepth = 0;
    double FmRatio = 0;
    std::optional<Glide> FmDepth, Lowpass;
    std::vector<Glide> Formants;
};

struct Scatter {
    int Count = 1;
    double Seconds = 0;
    double Semitones = 0;
};

struct Layer;
using Layers = std::vector<Layer>;
using Instruments = std::map<std::string, std::shared_ptr<Layers>>;

struct Layer {
    std::shared_ptr<const Layers> Instrument;  // none for a plain wave
    Tone Plain;
    std::vector<Glide> Pitches;
    Glide Length;
    double Every = 0;  // seconds from one pitch to the next
    std::vector<double> Starts{0};
    double Gain = 0;  // decibels
    std::optional<Scatter> Scattered;
};

struct Recipe {
    std::string Path;
    Location Where;
    double Loudness = 0;
    std::optional<double> LoopSeconds;
    Layers Stack;
    std::vector<std::string> SoxEffects;
};

// Returns the file's sounds, and adds its instruments to those already known. Throws a SourceError.
std::vector<Recipe> ReadRecipes(const std::filesystem::path& file, const std::string& text, Instruments& instruments);

}  // namespace pelrook::bake
