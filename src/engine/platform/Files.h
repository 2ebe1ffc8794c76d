// The player's data folder, and the careful ways of reading and writing what is in it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pelrook::Files {

const std::filesystem::path& DataFolder();

// The whole file; none when it is missing or cannot be read.
std::optional<std::string> Read(const std::filesystem::path& file);

// Replaces the file in one step, making its folder if need be. A failure is logged as a warning and leaves the old
// content whole.
[[nodiscard]] bool Write(const std::filesystem::path& file, std::string_view content);

// Renames a file that could not be understood to a free name beside it, and returns that; none when it is still there.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file);

// Runs the work once no other process is at work under the same lock file. Where the file system cannot lock, at once.
void WhileLocked(const std::filesystem::path& lockFile, const std::function<void()>& work);

// For the engine: makes the folder and claims it until it is closed. Throws when it cannot be made or read, or is
// already claimed; one that cannot be written is used all the same, with a warning.
void OpenDataFolder(const std::filesystem::path& folder);
void CloseDataFolder();

}  // namespace pelrook::Files
