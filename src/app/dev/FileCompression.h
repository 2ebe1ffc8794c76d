// Texts packed with gzip.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pelrook::FileCompression {

// Equal texts give equal files. A failure is warned of, and leaves the old file whole.
[[nodiscard]] bool CompressToFile(const std::filesystem::path& file, std::string_view text);

// None for bytes that are not gzip, or are cut short.
std::optional<std::string> Decompress(std::string_view bytes);

}  // namespace pelrook::FileCompression
