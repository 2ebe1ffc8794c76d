/*
 * Turns tagged UTF-8 text into a flat list of characters, each with its full style. The parser
 * walks the text once: a tag it knows changes a stack of styles or adds a picture, and all else is
 * decoded as a character. Append gives each new character the tops of the stacks, so the order of
 * tags and characters matters.
 */
#include "engine/text/Markup.h"

#include <algorithm>
#include <bit>

#include "engine/core/Strings.h"

namespace pelrook {
namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr size_t LongestTag = 32;
constexpr float LargestSize = 2000;

// Takes one character off the front. A broken sequence costs one byte.
char32_t TakeCode(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80) return lead;

    // The leading ones of the first byte count the whole sequence: 0xE2 has three, so two bytes
    // follow. A stray following byte has one, which gives 0 and is refused.
    const size_t following = std::countl_one(lead) - 1;
    if (following < 1 || following > 3 || following > text.size()) return Replacement;
    // Keeps the payload of the lead: with two bytes following, the mask is 0x0F.
    char32_t code = lead & (0x3F >> following);
    for (const char byte : text.substr(0, following)) {
        if ((byte & 0xC0) != 0x80) return Replacement;
        code = code << 6 | (byte & 0x3F);
    }
    constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
    // Refuses codes written longer than needed, surrogates and codes past the end of Unicode. Only
    // the lead is gone by then, so the bytes after it are read again by themselves.
    if (code < Smallest[following] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return Replacement;
    text.remove_prefix(following);
    return code;
}

std::optional<float> ParseSize(std::string_view value, float baseSize) {
    const bool isPercent = value.ends_with('%');
    const auto number = ParseFloat(value.substr(0, value.size() - isPercent));
    if (!number) return std::nullopt;
    // The sign stays in the number, so from a base of 30, "-10" gives 20, "130%" gives 39 and
    // "+50%" gives 45.
    const float start = value.starts_with('+') || value.starts_with('-') ? baseSize : 0;
    return std::clamp(start + (isPercent ? baseSize * *number / 100 : *number), 0.0f, LargestSize);
}

class Parser {
public:
    explicit Parser(float baseSize) : _baseSize(baseSize) {}

    std::vector<StyledCharacter> Parse(std::string_view text) {
        while (!text.empty()) {
            // The closing bracket must be among the first 32 bytes. Otherwise, or when Obey
            // refuses the tag, the "<" becomes a character and reading goes on right after it.
            const size_t end = text.front() == '<' ? text.substr(0, LongestTag).find('>') : std::string_view::npos;
            if (end != std::string_view::npos && Obey(ToLower(text.substr(1, end - 1)))) {
                text.remove_prefix(end + 1);
            } else {
                Append().Code = TakeCode(text);
            }
        }
        return std::move(_characters);
    }

private:
    // False when it is no tag.
    bool Obey(std::string_view tag) {
        if (tag == "b") return Open(_bold, std::optional(true));
        if (tag == "u") return Open(_underline, std::optional(true));
        if (tag == "/b") return Close(_bold);
        if (tag == "/u") return Close(_underline);
        if (tag == "/size") return Close(_sizes);
        if (tag == "/color") return Close(_colors);

        // Without "=" this is the whole tag, which does no harm, as each test below needs the "=".
        const std::string_view value = tag.substr(tag.find('=') + 1);
        if (tag.starts_with("size=")) return Open(_sizes, ParseSize(value, _baseSize));
        if (tag.starts_with("color=")) return Open(_colors, Color::Parse(value));
        const auto number = tag.starts_with("sprite=") ? ParseInt(value) : std::nullopt;
        if (number) Append().SpriteNumber = number;
        return number.has_value();
    }

    template <class T>
    static bool Open(std::vector<T>& stack, std::optional<T> value) {
        // A value that could not be parsed opens nothing, and the tag then shows as text.
        if (value) stack.push_back(*value);
        return value.has_value();
    }

    template <class T>
    static bool Close(std::vector<T>& stack) {
        // A closing tag with nothing open is still a tag, and vanishes from the text.
        if (!stack.empty()) stack.pop_back();
        return true;
    }

    StyledCharacter& Append() {
        StyledCharacter& character = _characters.emplace_back();
        character.Size = _sizes.empty() ? _baseSize : _sizes.back();
        if (!_colors.empty()) character.OwnColor = _colors.back();
        character.IsBold = !_bold.empty();
        character.IsUnderlined = !_underline.empty();
        return character;
    }

    float _baseSize;
    std::vector<float> _sizes;
    std::vector<Color> _colors;
    std::vector<bool> _bold;
    std::vector<bool> _underline;
    std::vector<StyledCharacter> _characters;
};

}  // namespace

std::vector<StyledCharacter> ParseMarkup(std::string_view text, float baseSize) {
    return Parser(baseSize).Parse(text);
}

std::string StripMarkup(std::string_view text) {
    std::u32string codes;
    for (const StyledCharacter& character : ParseMarkup(text, 1)) {
        if (!character.SpriteNumber) codes += character.Code;
    }
    return EncodeUtf8(codes);
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string codes;
    while (!text.empty()) codes += TakeCode(text);
    return codes;
}

std::string EncodeUtf8(std::u32string_view codes) {
    constexpr char32_t Leads[] = {0, 0xC0, 0xE0, 0xF0};
    std::string text;
    for (const char32_t code : codes) {
        // U+20AC passes two of the bounds, so two bytes follow: the lead is 0xE2, then come 0x82
        // and 0xAC.
        int following = (code >= 0x80) + (code >= 0x800) + (code >= 0x10000);
        text += static_cast<char>(Leads[following] | code >> 6 * following);
        while (following-- > 0) text += static_cast<char>(0x80 | (code >> 6 * following & 0x3F));
    }
    return text;
}

}  // namespace pelrook
