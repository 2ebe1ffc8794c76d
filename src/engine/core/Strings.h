// Text helpers that ignore the locale.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace pelrook {

// Only ASCII letters change case.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

std::string_view Trim(std::string_view text);

// Every piece between separators, empty ones included; an empty text is one empty piece.
std::vector<std::string> Split(std::string_view text, char separator);

// The pieces between runs of white space.
std::vector<std::string> Words(std::string_view text);

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

// The whole text as a finite decimal number; a sign and surrounding white space are allowed.
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

// std::from_chars for an int, a float or a double, also where the standard library reads only integers with it.
template <class Number>
std::from_chars_result FromChars(const char* begin, const char* end, Number& value);

// A class's name as written in the source, without namespaces.
std::string TypeName(const std::type_info& type);

}  // namespace pelrook
