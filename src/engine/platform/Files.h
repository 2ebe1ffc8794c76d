// The player's data folder, and the careful ways of reading and writing what is in it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pelrook::Files {

const std::filesystem::path& DataFolder();

// What a file may hold for Read to take it, unless its reader names a bound of its own: far more than any of the
// game's files, and little enough to read at once.
inline constexpr size_t ReadLimit = 64 << 20;

// The whole file; none when it is missing or cannot be read, and none, with a warning, when it is no regular file (a
// pipe, a device, a folder) or holds more than the bound, neither of which it waits for or reads.
std::optional<std::string> Read(const std::filesystem::path& file, size_t limit = ReadLimit);

// Replaces the file in one step, making its folder if need be. A failure is logged as a warning and leaves the old
// content whole. A file of the data folder is handed to its keeper.
[[nodiscard]] bool Write(const std::filesystem::path& file, std::string_view content);

// Removes the file, if it is there; false when it is still there. A file of the data folder is handed to its keeper.
bool Remove(const std::filesystem::path& file);

// Renames a file that could not be understood to a free name beside it, and returns that; none when it is still there.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file);

// What keeps the data folder once it is written, as a browser keeps it in its own storage: it is handed the folder
// after each change, and answers, in a later frame, whether it kept the folder as it was then or later. Without one,
// the disk keeps each change as it is made.
using Keeper = std::function<void(std::function<void(bool isKept)> answer)>;
void SetKeeper(Keeper keeper);

// Hands the data folder to its keeper after a change that Write and SetAside did not make, such as a database's or a
// line added to a log; answers at once, kept, when there is no keeper.
void Keep(std::function<void(bool isKept)> answer = {});

// Runs the work once no other process is at work under the same lock file. Where the file system cannot lock, at once.
void WhileLocked(const std::filesystem::path& lockFile, const std::function<void()>& work);

// For the engine: makes the folder and claims it until it is closed. Throws when it cannot be made or read, or is
// already claimed; one that cannot be written is used all the same, with a warning.
void OpenDataFolder(const std::filesystem::path& folder);
void CloseDataFolder();

}  // namespace pelrook::Files
