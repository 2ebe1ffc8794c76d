#include "support/HostileDisk.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace pelrook {

ReadOnlyFolder::ReadOnlyFolder(std::filesystem::path folder)
    : _folder(std::move(folder)), _permissions(std::filesystem::status(_folder).permissions()) {
    if (geteuid() != 0) {
        std::filesystem::permissions(_folder,
                                     std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                         std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
        return;
    }
    static const bool hasOwnMounts =
        unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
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

}  // namespace pelrook
