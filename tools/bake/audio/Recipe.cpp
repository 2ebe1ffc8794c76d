/*
 * Reads a .sounds text line by line, the first word of each line choosing what it means. A sound
 * or instrument line opens a stack, and the layer lines after it are added to that stack until the
 * next such line. Names must be defined before they are used, and instruments go into the caller's
 * map, so files read later with the same map can use them. A loudness line before the first stack
 * sets the default that later sounds copy.
 */
#include "bake/audio/Recipe.h"

#include <fmt/core.h>

#include <sstream>

#include "bake/audio/RecipeLine.h"

namespace pelrook::bake {
namespace {

const std::map<std::string, Shape> Shapes = {{"sine", Shape::Sine},
                                             {"triangle", Shape::Triangle},
                                             {"saw", Shape::Saw},
                                             {"square", Shape::Square},
                                             {"noise", Shape::Noise}};

// Handles the options that a plain wave and an instrument share. False means that no further word
// was taken, so ReadTone can try the same option.
bool ReadPlacement(const std::string& option, RecipeLine& line, Layer& layer) {
    if (option == "at") {
        layer.Starts = line.Times();
    } else if (option == "every") {
        layer.Every = line.Number(0, 10);
    } else if (option == "gain") {
        layer.Gain = line.Number(-60, 20);
    } else if (option == "scatter") {
        // Braces evaluate from left to right, so the words are read as count, seconds, semitones;
        // a count of 2.7 becomes 2.
        layer.Scattered = {static_cast<int>(line.Number(1, 500)), line.Number(0, 120), line.Number(0, 36)};
    } else {
        return false;
    }
    return true;
}

bool ReadTone(const std::string& option, RecipeLine& line, Tone& tone, bool inInstrument) {
    if (option == "attack") {
        tone.Attack = line.Number(0.0001, 60);
    } else if (option == "release") {
        tone.Release = line.Number(0.001, 60);
    } else if (option == "q") {
        tone.Sharpness = line.Number(0.1, 100);
    } else if (option == "vibrato") {
        tone.VibratoRate = line.Number(0, 1000);
        tone.VibratoSemitones = line.Number(0, 36);
    } else if (option == "tremolo") {
        tone.TremoloRate = line.Number(0, 1000);
        tone.TremoloDepth = line.Number(0, 1);
    } else if (option == "fm") {
        tone.FmRatio = line.Number(0, 50);
        tone.FmDepth = line.Value(false);
    } else if (option == "lowpass") {
        // Only an instrument is asked for a pitch, so only there can a cutoff be a multiple of it,
        // as in "x2".
        tone.Lowpass = line.Value(inInstrument);
    } else if (option == "vowel") {
        tone.Formants = line.Vowels();
    } else {
        return false;
    }
    return true;
}

class RecipeReader {
public:
    explicit RecipeReader(Instruments& instruments) : _instruments(instruments) {}

    std::vector<Recipe> Recipes;

    void Read(RecipeLine& line) {
        const std::string word = line.Word();
        if (word == "sound") {
            BeginSound(line);
        } else if (word == "instrument") {
            BeginInstrument(line);
        } else if (word == "loudness") {
            (_open ? Sound(line).Loudness : _fileLoudness) = line.Number(-60, 0);
        } else if (word == "loop") {
            Sound(line).LoopSeconds = line.Number(0.1, 120);
        } else if (word == "sox") {
            while (!line.AtEnd()) Sound(line).SoxEffects.push_back(line.Word());
        } else {
            if (!_open) line.Fail("a layer belongs under a sound or an instrument");
            _open->push_back(ReadLayer(word, line));
        }
        if (!line.AtEnd()) line.Fail(fmt::format("\"{}\" is one word too many", line.Word()));
    }

private:
    // Compares addresses, which holds because BeginSound sets _open anew after each emplace_back
    // that may move the recipes.
    bool InSound() const { return !Recipes.empty() && _open == &Recipes.back().Stack; }

    Recipe& Sound(const RecipeLine& line) {
        if (!InSound()) line.Fail("this line belongs under a sound");
        return Recipes.back();
    }

    void BeginSound(RecipeLine& line) {
        const std::string path = line.Word();
        if (path.find('.') != path.npos) line.Fail("a sound's path holds no dot");
        _open = &Recipes.emplace_back(Recipe{path, line.Where(), _fileLoudness, {}, {}, {}}).Stack;
    }

    void BeginInstrument(RecipeLine& line) {
        const std::string name = line.Word();
        if (Shapes.contains(name) || _instruments.contains(name)) line.Fail(fmt::format("\"{}\" is taken", name));
        // The map's shared pointer owns the layers, so _open stays valid while the map grows. The
        // name is known from here on, before its layers are read.
        _open = (_instruments[name] = std::make_shared<Layers>()).get();
    }

    Layer ReadLayer(const std::string& source, RecipeLine& line) const {
        Layer layer;
        // The open instrument is already in the map but is refused as its own source, or playing
        // it would never end. Since sources must exist already and names cannot be reused, no
        // longer cycle can form either.
        if (Shapes.contains(source)) {
            layer.Plain.Form = Shapes.at(source);
        } else if (_instruments.contains(source) && _instruments.at(source).get() != _open) {
            layer.Instrument = _instruments.at(source);
        } else {
            line.Fail(fmt::format("\"{}\" is neither a wave nor an instrument defined above", source));
        }
        layer.Pitches = line.Values(!InSound());
        layer.Length = line.Value(!InSound());
        // ToGlide gives at least one point, so Points[0] exists. In an instrument the limit also
        // applies to a multiple: "x2" is checked as 2.
        if (layer.Length.Points.size() > 1 || layer.Length.Points[0] > 120) line.Fail("a length is up to 120 seconds");

        while (!line.AtEnd()) {
            const std::string option = line.Word();
            if (ReadPlacement(option, line, layer)) continue;
            if (!layer.Instrument && ReadTone(option, line, layer.Plain, !InSound())) continue;
            line.Fail(fmt::format("\"{}\" is not an option of {}", option, source));
        }
        return layer;
    }

    Instruments& _instruments;
    Layers* _open = nullptr;
    double _fileLoudness = -20;
};

}  // namespace

std::vector<Recipe> ReadRecipes(const std::filesystem::path& file, const std::string& text, Instruments& instruments) {
    RecipeReader reader(instruments);
    std::istringstream lines(text);
    int number = 0;
    for (std::string words; std::getline(lines, words);) {
        // Blank and comment lines are counted before they are skipped, so errors name the right
        // line.
        RecipeLine line({file, ++number}, words);
        if (!line.AtEnd()) reader.Read(line);
    }
    return std::move(reader.Recipes);
}

}  // namespace pelrook::bake
