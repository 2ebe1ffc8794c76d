// Disks that refuse to be written, for as long as the object lives.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Files.h"

namespace pelrook {

// No file can grow past this size, as if the disk were full.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) : _handler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &_limit);
        const rlimit lowered{bytes, _limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &_limit);
        std::signal(SIGXFSZ, _handler);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit _limit;
    sighandler_t _handler;
};

// Nothing can be written in the folder: its permissions say so, or for root, whom they do not stop, it is mounted
// again read-only in a mount namespace of this process's own.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // False when this machine gives no way to make it so.
    bool IsReadOnly() const;

private:
    std::filesystem::path _folder;
    bool _isMounted = false;
    std::filesystem::perms _permissions;
};

// A keeper of the data folder that answers a flush only when told, as a browser's storage answers in its own time.
class LateKeeper {
public:
    LateKeeper() {
        Files::SetKeeper([this](std::function<void(bool)> answer) { _answers.push_back(std::move(answer)); });
    }
    ~LateKeeper() { Files::SetKeeper({}); }
    LateKeeper(const LateKeeper&) = delete;
    LateKeeper& operator=(const LateKeeper&) = delete;

    size_t Asked() const { return _answers.size(); }

    // Answers the flush handed over with this number, the first being 0.
    void Answer(size_t flush, bool isKept) const { _answers.at(flush)(isKept); }

private:
    std::vector<std::function<void(bool)>> _answers;
};

// A browser's storage of the data folders, which keeps a copy of a folder each time it is handed it, and answers at
// once. A reload finds only what it kept, so a change that it was not handed is lost there; a closed tab runs nothing
// more, so what the game writes as it ends is not kept either.
class BrowserStorage {
public:
    BrowserStorage();
    ~BrowserStorage();
    BrowserStorage(const BrowserStorage&) = delete;
    BrowserStorage& operator=(const BrowserStorage&) = delete;

    // Holds the folder as it is, as the storage brings it back at the next start.
    void Hold(const std::filesystem::path& folder) { _kept[folder] = Read(folder); }

    // What of the folder differs from the last copy that was kept of it; none when they are the same.
    std::optional<std::string> Unkept(const std::filesystem::path& folder) const;

private:
    using Copy = std::map<std::filesystem::path, std::string>;
    static Copy Read(const std::filesystem::path& folder);

    std::map<std::filesystem::path, Copy> _kept;
};

}  // namespace pelrook
