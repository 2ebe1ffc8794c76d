/*
 * Cuts a line into words and hands them out in order, as plain text, checked numbers or glides.
 * Word moves the position, and the other readers take their text through it, so the order of calls
 * must match the order on the line. The first word that does not fit throws, with the line's
 * place.
 */
#include "bake/audio/RecipeLine.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "bake/Text.h"

namespace pelrook::bake {
namespace {

// In hertz, for a small throat.
const std::map<std::string, std::array<double, 3>> VowelFormants = {
    {"a", {900, 1350, 2900}}, {"e", {560, 2200, 2950}}, {"i", {330, 2700, 3300}},
    {"o", {560, 920, 2800}},  {"u", {370, 800, 2700}},
};

std::optional<double> NoteHertz(std::string_view note) {
    // The index in this string is the number of semitones above C. "C#5" has letter 0, accidental
    // 1 and octave 5, which gives 440 * 2^(1 + (0 + 1 - 9) / 12), about 554 hertz.
    const size_t letter = std::string_view("C_D_EF_G_A_B").find(note[0]);
    if (letter == note.npos || note[0] == '_' || note.size() < 2) return std::nullopt;
    const int accidental = (note[1] == '#') - (note[1] == 'b');
    const auto octave = ParseNumber(note.substr(accidental == 0 ? 1 : 2));
    if (!octave || *octave < 0 || *octave > 9) return std::nullopt;
    return 440 * std::exp2(*octave - 4 + (static_cast<int>(letter) + accidental - 9) / 12.0);
}

}  // namespace

RecipeLine::RecipeLine(Location where, const std::string& text) : _where(std::move(where)), _words(Split(text)) {
    // Only a word that begins with # opens a comment, so the sharp in "C#5" survives.
    const auto comment = std::ranges::find_if(_words, [](const std::string& word) { return word.starts_with('#'); });
    _words.erase(comment, _words.end());
}

std::string RecipeLine::Word() {
    // back() needs at least one word, which ReadRecipes ensures by passing over empty lines.
    if (AtEnd()) Fail(fmt::format("something must follow \"{}\"", _words.back()));
    return _words[_next++];
}

double RecipeLine::Number(double least, double most) {
    return ToNumber(Word(), least, most);
}

std::vector<double> RecipeLine::Times() {
    std::vector<double> times;
    for (const std::string& item : Split(Word(), ",")) times.push_back(ToNumber(item, 0, 120));
    return times;
}

Glide RecipeLine::Value(bool relative) {
    return ToGlide(Word(), relative);
}

std::vector<Glide> RecipeLine::Values(bool relative) {
    std::vector<Glide> values;
    for (const std::string& item : Split(Word(), ",")) values.push_back(ToGlide(item, relative));
    return values;
}

std::vector<Glide> RecipeLine::Vowels() {
    std::vector<Glide> formants(3);
    for (const std::string& vowel : Split(Word(), ">")) {
        if (!VowelFormants.contains(vowel)) Fail(fmt::format("\"{}\" is not one of a, e, i, o, u", vowel));
        // "u>o" gives the three glides 370>560, 800>920 and 2700>2800.
        for (size_t i = 0; i < formants.size(); ++i) formants[i].Points.push_back(VowelFormants.at(vowel)[i]);
    }
    if (formants[0].Points.empty()) Fail("a vowel is needed");
    return formants;
}

double RecipeLine::ToNumber(const std::string& word, double least, double most) const {
    const auto number = ParseNumber(word);
    if (!number || *number < least || *number > most) {
        Fail(fmt::format("\"{}\" is not a number from {} to {}", word, least, most));
    }
    return *number;
}

Glide RecipeLine::ToGlide(const std::string& word, bool relative) const {
    Glide glide{{}, word.starts_with('x')};
    if (glide.Relative && !relative) Fail(fmt::format("\"{}\": a multiple has no meaning here", word));
    // The flag counts as 1 here and so drops the leading x.
    for (const std::string& point : Split(word.substr(glide.Relative), ">")) {
        const auto note = NoteHertz(point);
        // Zero is out of range because glides move by the ratio between points.
        glide.Points.push_back(note ? *note : ToNumber(point, 0.001, 20000));
    }
    if (glide.Points.empty()) Fail(fmt::format("\"{}\" holds no value", word));
    return glide;
}

}  // namespace pelrook::bake
