// A walk over the structure of a JSON text without parsing it: it follows the brackets that nest values and steps over
// the insides of strings, escapes included. The depth check reads a whole text this way before the parser sees it, and
// the asset index finds where each of its values ends, so that it can parse them one at a time. The text need not be
// JSON: a stray bracket only makes the depth go below zero.
#pragma once

#include <cstddef>
#include <string_view>

namespace pelrook {

class JsonBrackets {
public:
    JsonBrackets(std::string_view text, size_t from) : _text(text), _next(from) {}

    // Moves to the next character that lies outside every string, or that opens or closes one; false at the text's
    // end. Depth() and IsInString() then hold just after that character.
    bool Next() {
        while (_next < _text.size()) {
            _at = _next++;
            const char character = _text[_at];
            if (_isInString) {
                if (character == '\\') {
                    ++_next;
                } else if (character == '"') {
                    _isInString = false;
                    return true;
                }
                continue;
            }
            if (character == '"') {
                _isInString = true;
            } else if (character == '[' || character == '{') {
                ++_depth;
            } else if (character == ']' || character == '}') {
                --_depth;
            }
            return true;
        }
        return false;
    }

    size_t At() const { return _at; }
    char Character() const { return _text[_at]; }
    // The brackets open after the character; below zero once more have closed than the walk saw open.
    int Depth() const { return _depth; }
    // After a string's opening quote, true; after its closing quote, and at the end of a text whose last string is
    // closed, false.
    bool IsInString() const { return _isInString; }

private:
    std::string_view _text;
    size_t _next;
    size_t _at = 0;
    int _depth = 0;
    bool _isInString = false;
};

}  // namespace pelrook
