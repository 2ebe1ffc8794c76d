// Disks that refuse to be written, for as long as the object lives.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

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

}  // namespace pelrook
