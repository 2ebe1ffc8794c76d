// Parsing JSON that comes from outside the game: a file of the data folder, a download, a stored record. The JSON
// library copies, compares and writes nested values recursively, and so does code that walks them, so a text nested a
// hundred thousand deep would overflow the stack. Such a text is refused as it is parsed; none of the game's own comes
// near the limit.
#pragma once

#include <stdexcept>
#include <string_view>

namespace pelrook::JsonDepth {

inline constexpr int Limit = 128;

struct TooDeep : std::runtime_error {
    TooDeep() : std::runtime_error("it is nested too deeply") {}
};

// Throws TooDeep when the text's brackets, outside its strings, nest deeper than the limit. The text need not be JSON.
void CheckDepth(std::string_view text);

// Json is the library's json or ordered_json. Throws the library's exceptions for a text that is not JSON, and
// TooDeep. The depth is measured before the parse, not by the library's parse with a callback, which goes through a
// list's items again after each record in it and so takes minutes over a list of a few hundred thousand.
template <class Json>
Json Parse(std::string_view text) {
    CheckDepth(text);
    return Json::parse(text);
}

// As the library's parse without exceptions: a value that tests is_discarded() for any text that Parse refuses.
template <class Json>
Json ParseOrDiscarded(std::string_view text) {
    try {
        return Parse<Json>(text);
    } catch (const std::exception&) {
        return Json(Json::value_t::discarded);
    }
}

}  // namespace pelrook::JsonDepth
