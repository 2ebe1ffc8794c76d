#include "services/local/LineFile.h"

#include "engine/core/Strings.h"
#include "engine/platform/Files.h"

namespace pelrook::LineFile {
namespace {

// Some thousands of entries; a longer file is none that the game wrote, and would take long to go through.
constexpr size_t Limit = 256 << 10;

bool Write(const std::filesystem::path& file, const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return Files::Write(file, text);
}

}  // namespace

std::optional<Lines> Read(const std::filesystem::path& file) {
    if (std::error_code error; !std::filesystem::exists(file, error) && !error) return Lines();
    const std::optional<std::string> text = Files::Read(file, Limit);
    if (!text) return std::nullopt;
    Lines lines = Split(*text, '\n');
    std::erase(lines, "");
    return lines;
}

bool Add(const std::filesystem::path& file, const std::string& line) {
    std::optional<Lines> lines = Read(file);
    if (!lines) return false;
    lines->push_back(line);
    return Write(file, *lines);
}

bool RemoveFirst(const std::filesystem::path& file, const std::string& line) {
    std::optional<Lines> lines = Read(file);
    if (!lines) return false;
    const auto found = std::ranges::find(*lines, line);
    if (found == lines->end()) return true;
    lines->erase(found);
    return Write(file, *lines);
}

}  // namespace pelrook::LineFile
