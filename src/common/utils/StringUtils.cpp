/*
 * Stateless helpers that turn texts and numbers into the forms the game shows. The number helpers
 * build on each other: CountOf takes its digits from GroupDigits, which trims what
 * GroupDigitsPadded lays out.
 */
#include "common/utils/StringUtils.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"

namespace pelrook::StringUtils {

std::string ToUpperFirst(std::string_view text) {
    return text.empty() ? "" : ToUpper(text.substr(0, 1)).append(text.substr(1));
}

std::string ToLowerFirst(std::string_view text) {
    return text.empty() ? "" : ToLower(text.substr(0, 1)).append(text.substr(1));
}

std::vector<std::string> SplitList(std::string_view text, char separator) {
    std::vector<std::string> pieces = Split(text, separator);
    std::erase(pieces, "");
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string text;
    for (const std::string& piece : pieces) {
        // Compares addresses, not texts, so a later piece equal to the first still gets its
        // separator.
        if (&piece != &pieces.front()) text += separator;
        text += piece;
    }
    return text;
}

Color ToColor(std::string_view text) {
    if (text.starts_with('#')) return Color::Parse(text).value_or(Color::White);
    Log::Warning("Color {} must start with a '#'", text);
    // Goes just one call deeper, since the text now starts with '#'.
    return ToColor(fmt::format("#{}", text));
}

std::string GroupDigitsPadded(int64_t number) {
    std::string text = number == 0 ? "" : std::to_string(number);
    const size_t digits = text.size() - (number < 0);
    for (const size_t places : {3, 6}) {
        // At 6 places the extra 1 makes up for the blank put in before: 1234567 becomes "1234
        // 567", then "1 234 567". A number too short for a blank gets it in front.
        text.insert(digits > places ? text.size() - places - (places == 6) : 0, " ");
    }
    return text;
}

std::string GroupDigits(int64_t number) {
    return std::string(Trim(GroupDigitsPadded(number)));
}

std::string_view Plural(int64_t count, std::string_view one, std::string_view many) {
    return count == 1 || count == -1 ? one : many;
}

std::string CountOf(int64_t count, std::string_view one, std::string_view many) {
    // 0 is worded here because GroupDigits gives no digit for it.
    return fmt::format("{} {}", count == 0 ? "0" : GroupDigits(count), Plural(count, one, many));
}

std::string FormatFloat(float number) {
    return number == 0 ? "0" : fmt::format("{:.7G}", number);
}

std::string TwoDigits(int number) {
    // The width counts the sign, so -1 needs 3 to give "-01".
    return fmt::format("{:0{}}", number, number < 0 ? 3 : 2);
}

std::string GenerateGUID(int length) {
    std::string pool;
    // Characters are drawn without being put back. One alphabet for each place keeps the pool from
    // running dry and lets a character recur.
    for (int i = 0; i < length; ++i) pool += "0123456789abcdefghkmnpqrstvwxyz";

    std::string id;
    for (int i = 0; i < length; ++i) {
        const int drawn = Random::Range(0, static_cast<int>(pool.size()));
        id += pool[drawn];
        pool.erase(drawn, 1);
    }
    return id;
}

}  // namespace pelrook::StringUtils
