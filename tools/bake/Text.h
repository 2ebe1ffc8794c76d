// Small helpers for reading the text of source files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelrook::bake {

// The non-empty runs between separators.
std::vector<std::string> Split(std::string_view text, std::string_view separators = " \t\r\n");
std::string Lower(std::string text);
// None unless the whole text is one finite number.
std::optional<double> ParseNumber(std::string_view text);
// The line, counted from 1, that holds the byte at `offset`.
int LineAt(std::string_view text, size_t offset);

}  // namespace pelrook::bake
