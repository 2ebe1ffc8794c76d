/*
 * Makes a folder refuse writes, and plays a storage that remembers folders as they were when
 * handed over. ReadOnlyFolder picks permissions or a mount by the effective user, and its
 * destructor undoes whichever was used. BrowserStorage reads whole folders into maps of relative
 * path to content, which Unkept compares with the disk.
 */
#include "support/HostileDisk.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <fmt/format.h>

#include "engine/platform/Files.h"

namespace pelrook {

// The permissions are read from the member, which is declared and filled first; the parameter has
// been moved from by then.
ReadOnlyFolder::ReadOnlyFolder(std::filesystem::path folder)
    : _folder(std::move(folder)), _permissions(std::filesystem::status(_folder).permissions()) {
    if (geteuid() != 0) {
        std::filesystem::permissions(_folder,
                                     std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                         std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
        return;
    }
    // Done once per process. Marking every mount private keeps the later ones from spreading
    // outside this namespace.
    static const bool hasOwnMounts =
        unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    // Binding the folder onto itself makes it a mount point, which the remount can then turn
    // read-only without touching the rest of the disk.
    _isMounted = hasOwnMounts && mount(_folder.c_str(), _folder.c_str(), nullptr, MS_BIND, nullptr) == 0;
    if (_isMounted) mount(nullptr, _folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr);
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (_isMounted) {
        umount2(_folder.c_str(), MNT_DETACH);
    } else {
        std::filesystem::permissions(_folder, _permissions);
    }
}

bool ReadOnlyFolder::IsReadOnly() const {
    return access(_folder.c_str(), W_OK) != 0;
}

BrowserStorage::BrowserStorage() {
    // The copy is taken before the answer, so whatever the answer sets off finds the folder
    // already kept.
    Files::SetKeeper([this](std::function<void(bool)> answer) {
        Hold(Files::DataFolder());
        answer(true);
    });
}

BrowserStorage::~BrowserStorage() {
    Files::SetKeeper({});
}

// SQLite's shared memory beside a database in WAL mode is only an index, made again from the log.
BrowserStorage::Copy BrowserStorage::Read(const std::filesystem::path& folder) {
    Copy copy;
    // With an error code, a folder that does not exist gives an empty copy instead of an
    // exception.
    std::error_code missing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, missing)) {
        if (entry.is_regular_file() && !entry.path().string().ends_with("-shm"))
            copy[entry.path().lexically_relative(folder)] = Files::Read(entry.path()).value_or("(unreadable)");
    }
    return copy;
}

// A folder never held counts as empty, so its first file is reported as never kept. The second
// loop finds removed files, which the first cannot see.
std::optional<std::string> BrowserStorage::Unkept(const std::filesystem::path& folder) const {
    const auto found = _kept.find(folder);
    const Copy kept = found == _kept.end() ? Copy() : found->second;
    const Copy now = Read(folder);
    for (const auto& [file, content] : now) {
        const auto keptFile = kept.find(file);
        if (keptFile == kept.end()) return fmt::format("{} was made and never kept", file.string());
        if (keptFile->second != content) return fmt::format("{} was changed after it was last kept", file.string());
    }
    for (const auto& [file, content] : kept) {
        if (!now.contains(file)) return fmt::format("{} was removed after it was last kept", file.string());
    }
    return std::nullopt;
}

}  // namespace pelrook
