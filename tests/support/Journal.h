// Notes what happened, in order, as one line that a test can compare.
#pragma once

#include <string>
#include <utility>

namespace pelrook {

class Journal {
public:
    void Note(const std::string& word) { _text += (_text.empty() ? "" : " ") + word; }

    // A function that notes the word when called.
    auto Noting(std::string word) {
        return [this, word = std::move(word)] { Note(word); };
    }

    // What was noted since the last time.
    std::string Take() { return std::exchange(_text, ""); }

private:
    std::string _text;
};

}  // namespace pelrook
