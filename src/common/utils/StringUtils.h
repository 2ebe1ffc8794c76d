// The game's ways with texts: letter case, lists, colours, numbers as the screens show them, and random ids.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace pelrook::StringUtils {

std::string ToUpperFirst(std::string_view text);
std::string ToLowerFirst(std::string_view text);

// The pieces between separators, untrimmed and without the empty ones.
std::vector<std::string> SplitList(std::string_view text, char separator = ',');

std::string Join(const std::vector<std::string>& pieces, std::string_view separator);

// "#" and 3, 4, 6 or 8 hexadecimal digits. A text that is no colour gives white.
Color ToColor(std::string_view text);

// The pattern "### ### ###" with both of its blanks kept: "  999", " 1 500", "1234 567 890", and no digit for 0.
std::string GroupDigitsPadded(int64_t number);

// The same, trimmed: "999", "1 500", and "" for 0.
std::string GroupDigits(int64_t number);

// The word that goes with a count: "card" for 1 and -1, "cards" for any other, 0 too.
std::string_view Plural(int64_t count, std::string_view one, std::string_view many);

// The count in digits and its word: "1 card", "2 cards", "1 500 coins".
std::string CountOf(int64_t count, std::string_view one, std::string_view many);

// At most 7 significant digits, which hides a float's rounding error: "30" for 30.000002, "2.5".
std::string FormatFloat(float number);

// At least two digits, after the sign: "07", "-01".
std::string TwoDigits(int number);

// Random digits and lower-case letters, without those that are easily misread.
std::string GenerateGUID(int length);

}  // namespace pelrook::StringUtils
