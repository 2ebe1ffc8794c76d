/*
 * Stateless helpers for splitting, lower-casing, parsing numbers and counting lines.
 */
#include "bake/Text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace pelrook::bake {

std::vector<std::string> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string> words;
    for (size_t start = text.find_first_not_of(separators); start != text.npos;) {
        const size_t end = text.find_first_of(separators, start);
        words.emplace_back(text.substr(start, end - start));
        // After the last word `end` is npos, and a search from there gives npos and ends the loop.
        // Runs of separators make no empty words.
        start = text.find_first_not_of(separators, end);
    }
    return words;
}

std::string Lower(std::string text) {
    // tolower is undefined for negative values, which a plain char may hold.
    for (char& letter : text) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return text;
}

std::optional<double> ParseNumber(std::string_view text) {
    // from_chars refuses a leading plus.
    if (text.starts_with('+')) text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses leftovers, as in "12px", and the "inf" and "nan" that from_chars accepts.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

int LineAt(std::string_view text, size_t offset) {
    return 1 + static_cast<int>(std::ranges::count(text.substr(0, offset), '\n'));
}

}  // namespace pelrook::bake
