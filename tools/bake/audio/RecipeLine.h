// One line of a .sounds file, taken a word at a time. A word that is not what was asked for is a SourceError.
#pragma once

#include <string>
#include <vector>

#include "bake/audio/Recipe.h"

namespace pelrook::bake {

class RecipeLine {
public:
    RecipeLine(Location where, const std::string& text);

    const Location& Where() const { return _where; }
    bool AtEnd() const { return _next == _words.size(); }
    [[noreturn]] void Fail(const std::string& message) const { throw SourceError(_where, message); }

    std::string Word();
    double Number(double least, double most);
    // "0,.1,.25"
    std::vector<double> Times();
    // "440", "C#5", "900>300" or, where `relative` allows it, "x2>1".
    Glide Value(bool relative);
    // Values between commas.
    std::vector<Glide> Values(bool relative);
    // "u>o>a", as one glide for each formant.
    std::vector<Glide> Vowels();

private:
    double ToNumber(const std::string& word, double least, double most) const;
    Glide ToGlide(const std::string& word, bool relative) const;

    Location _where;
    std::vector<std::string> _words;
    size_t _next = 0;
};

}  // namespace pelrook::bake
