/*
 * Changes case, cuts, replaces and parses text byte by byte, with its own ASCII tables in place of
 * the locale's. Trim is the base of two others: number parsing strips the text with it before
 * reading, and Words calls it before each word. Both number parsers go through ParseNumber and
 * then FromChars, which hides whether the standard library can read floating-point numbers itself.
 * Trim returns a view into the caller's text, so that text must outlive the result.
 */
#include "engine/core/Strings.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace pelrook {
namespace {

constexpr std::string_view Blanks = " \t\r\n\f\v";

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trim(text);
    // std::from_chars refuses a leading plus, so one is dropped here. "+-5" keeps its plus and is
    // refused, where dropping it would have read -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = FromChars(text.data(), end, value);
    // Reading "12px" stops at the p, short of the end, and is refused. The finite test is for
    // "inf" and "nan", which std::from_chars accepts for floating-point types.
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

// The C library's reading, in the C locale that the game never leaves, is the same for decimal numbers; a hexadecimal
// one is refused, as std::from_chars refuses it.
template <class Number>
std::from_chars_result FromChars(const char* begin, const char* end, Number& value) {
#if !defined(_LIBCPP_VERSION) || defined(__cpp_lib_to_chars)
    return std::from_chars(begin, end, value);
#else
    if constexpr (std::is_integral_v<Number>) {
        return std::from_chars(begin, end, value);
    } else {
        const std::string text(begin, end);
        // strtof and strtod would skip leading white space and read hexadecimal, so both are
        // turned away before the call.
        if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) ||
            text.find_first_of("xX") != std::string::npos)
            return {begin, std::errc::invalid_argument};
        char* stop = nullptr;
        // The C functions set errno on a range error but do not clear it on success, so an old
        // ERANGE would be taken for this call's.
        errno = 0;
        if constexpr (std::is_same_v<Number, float>) {
            value = std::strtof(text.c_str(), &stop);
        } else {
            value = std::strtod(text.c_str(), &stop);
        }
        if (stop == text.c_str()) return {begin, std::errc::invalid_argument};
        // The stop lies in the terminated copy, so its offset is carried over to the caller's
        // range.
        return {begin + (stop - text.c_str()), errno == ERANGE ? std::errc::result_out_of_range : std::errc()};
    }
#endif
}

// The template's body is in this source file, so other files can link only against the types
// instantiated here.
template std::from_chars_result FromChars(const char*, const char*, int&);
template std::from_chars_result FromChars(const char*, const char*, float&);
template std::from_chars_result FromChars(const char*, const char*, double&);

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Lower);
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Upper);
    return result;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, Lower, Lower);
}

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    // A character that is not blank exists by now, so the second search cannot fail. For " ab " it
    // gives 2 - 1 + 1 = 2 characters from index 1.
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
        pieces.emplace_back(text.substr(0, end));
    }
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    // Trimming in each round removes the blanks before the next word, and ends the loop when only
    // blanks are left. The last word has no blank after it, and substr then takes the whole rest.
    while (!(text = Trim(text)).empty()) {
        words.emplace_back(text.substr(0, text.find_first_of(Blanks)));
        text.remove_prefix(words.back().size());
    }
    return words;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty text is found at every position, so the loop below would not end.
    if (from.empty()) return text;
    // The search goes on behind the inserted text, so replacing "a" with "aa" ends. What a removal
    // joins is not searched again from its start: taking "ab" out of "aabb" leaves "ab".
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::optional<int> ParseInt(std::string_view text) {
    return ParseNumber<int>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseNumber<float>(text);
}

std::string TypeName(const std::type_info& type) {
    // The demangler allocates its result with malloc, hence std::free. It returns null on failure,
    // and the raw name then serves.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    std::string name = demangled ? demangled.get() : type.name();
    // Pointers are reduced to their class too: "pelrook::Node const*" becomes "Node".
    for (const char* noise : {"pelrook::", "(anonymous namespace)::", " const", "*"}) {
        name = ReplaceAll(std::move(name), noise, "");
    }
    return name;
}

}  // namespace pelrook
