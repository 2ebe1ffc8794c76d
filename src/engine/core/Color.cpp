/*
 * Turns a text into a colour by way of hexadecimal digits: a palette name is first swapped for its
 * "#" form, so names and digits share one parser.
 */
#include "engine/core/Color.h"

#include <charconv>
#include <utility>

#include "engine/core/Strings.h"

namespace pelrook {
namespace {

constexpr std::pair<std::string_view, std::string_view> Palette[] = {
    {"white", "#fff"},     {"black", "#000"},     {"clear", "#fff0"},   {"ink", "#33203f"},  {"gold", "#ffc53d"},
    {"yellow", "#ffe14d"}, {"orange", "#ff9440"}, {"green", "#7bd04a"}, {"blue", "#4fa8f5"}, {"red", "#f4525c"},
    {"plum", "#6b53a3"},   {"purple", "#a678e8"}, {"cream", "#fff3dc"}, {"grey", "#b7b0c9"},
};

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    for (const auto& [name, hex] : Palette) {
        // No break is needed, as the hex form that replaces the text matches no name further on.
        if (EqualsIgnoringCase(name, text)) text = hex;
    }
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;

    const size_t digits = text.size() > 4 ? 2 : 1;
    // Alpha stays 1 when the text has only 3 or 6 digits.
    float channels[] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / digits; ++i) {
        const char* first = text.data() + i * digits;
        unsigned value = 0;
        if (std::from_chars(first, first + digits, value, 16).ptr != first + digits) return std::nullopt;
        // A single digit counts as doubled: "f" is 15 * 17 = 255, the same as "ff".
        channels[i] = static_cast<float>(digits == 1 ? value * 17 : value) / 255;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace pelrook
