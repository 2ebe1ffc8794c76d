// The baker's dealings with the file system. Everything here throws when it fails.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pelrook::bake {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file);
// Makes the folders and switches atomically. A file that already holds these bytes is left untouched.
void WriteFile(const fs::path& file, std::string_view bytes);
// The files at any depth under `folder`, sorted; none when the folder is absent.
std::vector<fs::path> ListFiles(const fs::path& folder, std::string_view extension);
// The name by which the game knows a file under `folder`: "art/UI/logo.svg" under "art" is "UI/logo".
std::string AssetPath(const fs::path& file, const fs::path& folder);

// Keeps other bakers out of a folder, waiting for its turn.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int _descriptor;
};

// A temporary folder that goes, with all it holds, at the end of its scope.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    fs::path operator/(const fs::path& name) const { return _path / name; }

private:
    fs::path _path;
};

}  // namespace pelrook::bake
