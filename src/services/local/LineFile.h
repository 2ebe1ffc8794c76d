// A short list that a local provider keeps in a text file, one entry to a line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pelrook::LineFile {

using Lines = std::vector<std::string>;

// A missing file is an empty list; one that is there and cannot be read is none.
std::optional<Lines> Read(const std::filesystem::path& file);

// These replace the file in one step, and leave one that they cannot read alone.
bool Add(const std::filesystem::path& file, const std::string& line);
bool RemoveFirst(const std::filesystem::path& file, const std::string& line);

}  // namespace pelrook::LineFile
