// Disks that refuse to be written, for as long as the object lives.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/platform/Preferences.h"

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
        Preferences::SetKeeper([this](std::function<void(bool)> answer) { _answers.push_back(std::move(answer)); });
    }
    ~LateKeeper() { Preferences::SetKeeper({}); }
    LateKeeper(const LateKeeper&) = delete;
    LateKeeper& operator=(const LateKeeper&) = delete;

    size_t Asked() const { return _answers.size(); }

    // Answers the flush handed over with this number, the first being 0.
    void Answer(size_t flush, bool isKept) const { _answers.at(flush)(isKept); }

private:
    std::vector<std::function<void(bool)>> _answers;
};

}  // namespace pelrook
