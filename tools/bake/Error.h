// A fault in a source file, worded as a compiler would so that editors can jump to it.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace pelrook::bake {

struct Location {
    std::filesystem::path File;
    int Line = 1;

    std::string ToString() const { return File.string() + ":" + std::to_string(Line); }
};

class SourceError : public std::runtime_error {
public:
    SourceError(const Location& where, const std::string& message)
        : std::runtime_error(where.ToString() + ": " + message) {}
};

}  // namespace pelrook::bake
