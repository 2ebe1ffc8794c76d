// Reads rich text: <size=40>, <size=+10>, <size=130%>, <color=red>, <color=#hex>, <b>, <u> and <sprite=N>. Tags may
// nest or stay open, anything else in angle brackets is text, and broken UTF-8 becomes the replacement character.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace pelrook {

// One character or inline picture, with the style that the tags around it give it.
struct StyledCharacter {
    char32_t Code = 0;
    std::optional<int> SpriteNumber;
    float Size = 0;
    std::optional<Color> OwnColor;
    bool IsBold = false;
    bool IsUnderlined = false;
};

// Relative sizes count from the base size, not from the tag around them.
std::vector<StyledCharacter> ParseMarkup(std::string_view text, float baseSize);

// The characters alone, without tags and inline pictures.
std::string StripMarkup(std::string_view text);

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codes);

}  // namespace pelrook
