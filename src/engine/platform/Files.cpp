#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"

namespace pelrook::Files {
namespace {

namespace fs = std::filesystem;

class Descriptor {
public:
    Descriptor(const fs::path& path, int flags) : _number(open(path.c_str(), flags | O_CLOEXEC, 0666)) {}
    Descriptor(Descriptor&& other) noexcept : _number(std::exchange(other._number, -1)) {}
    ~Descriptor() {
        if (IsOpen()) close(_number);
    }

    bool IsOpen() const { return _number >= 0; }
    int Number() const { return _number; }

private:
    int _number;
};

fs::path dataFolder;

// The system drops the lock with the process, so a crash leaves no stale claim.
std::optional<Descriptor> claim;

// It outlasts the data folders.
Keeper keeper;

bool WriteToDisk(const fs::path& file, std::string_view content) {
    const Descriptor output(file, O_WRONLY | O_CREAT | O_TRUNC);
    if (!output.IsOpen()) return false;
    while (!content.empty()) {
        const ssize_t written = write(output.Number(), content.data(), content.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) content.remove_prefix(written);
    }
    return fsync(output.Number()) == 0;
}

void KeepIfInDataFolder(const fs::path& file) {
    if (dataFolder.empty()) return;
    const fs::path whole = fs::absolute(file).lexically_normal();
    const fs::path folder = fs::absolute(dataFolder).lexically_normal();
    if (std::mismatch(folder.begin(), folder.end(), whole.begin(), whole.end()).first == folder.end()) Keep();
}

}  // namespace

const fs::path& DataFolder() {
    return dataFolder;
}

std::optional<std::string> Read(const fs::path& file, size_t limit) {
    // Opening a pipe without O_NONBLOCK would wait for a writer.
    const Descriptor input(file, O_RDONLY | O_NONBLOCK);
    if (!input.IsOpen()) return {};
    struct stat status {};
    if (fstat(input.Number(), &status) != 0) return {};
    if (!S_ISREG(status.st_mode)) {
        Log::Warning("{} is not read: it is not a regular file", file.string());
        return {};
    }
    const auto tooLarge = [&] {
        Log::Warning("{} is not read: it holds more than {} bytes", file.string(), limit);
        return std::nullopt;
    };
    if (static_cast<uintmax_t>(status.st_size) > limit) return tooLarge();
    std::string content;
    char block[16384];
    // A file that grows while it is read is held to the bound too.
    while (const ssize_t count = read(input.Number(), block, sizeof block)) {
        if (count < 0 && errno != EINTR) return {};
        if (count > 0) content.append(block, count);
        if (content.size() > limit) return tooLarge();
    }
    return content;
}

bool Write(const fs::path& file, std::string_view content) {
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    const fs::path draft = file.string() + ".new";
    if (!WriteToDisk(draft, content) || std::rename(draft.c_str(), file.c_str()) != 0) {
        Log::Warning("Cannot write {}: {}", file.string(), std::strerror(errno));
        unlink(draft.c_str());
        return false;
    }
    // The new name outlasts a power cut only once the folder is on the disk too.
    if (const Descriptor folder(file.parent_path(), O_RDONLY); folder.IsOpen()) fsync(folder.Number());
    KeepIfInDataFolder(file);
    return true;
}

bool Remove(const fs::path& file) {
    std::error_code error;
    if (!fs::remove(file, error)) return !error;
    KeepIfInDataFolder(file);
    return true;
}

std::optional<fs::path> SetAside(const fs::path& file) {
    std::error_code error;
    fs::path target = file.string() + ".unreadable";
    for (int number = 2; fs::exists(target, error); ++number) {
        target = fmt::format("{}.unreadable-{}", file.string(), number);
    }
    fs::rename(file, target, error);
    if (error) return std::nullopt;
    KeepIfInDataFolder(target);
    return target;
}

void SetKeeper(Keeper kept) {
    keeper = std::move(kept);
}

void Keep(std::function<void(bool isKept)> answer) {
    if (!answer) answer = [](bool) {};
    if (keeper) {
        keeper(std::move(answer));
    } else {
        answer(true);
    }
}

void WhileLocked(const fs::path& lockFile, const std::function<void()>& work) {
    std::error_code ignored;
    fs::create_directories(lockFile.parent_path(), ignored);
    const Descriptor lock(lockFile, O_RDWR | O_CREAT);
    if (lock.IsOpen()) flock(lock.Number(), LOCK_EX);
    work();
}

void OpenDataFolder(const fs::path& folder) {
    const auto refuse = [&](std::string_view reason) {
        throw std::runtime_error(fmt::format("Cannot use the data folder {}: {}", folder.string(), reason));
    };
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) refuse(error.message());
    // A folder that can be read but not written holds a save to play on from; each save then tells why it failed.
    Descriptor lock(folder, O_RDONLY | O_DIRECTORY);
    if (!lock.IsOpen()) refuse(std::strerror(errno));
    if (access(folder.c_str(), W_OK) != 0)
        Log::Warning("The data folder {} cannot be written: {}", folder.string(), std::strerror(errno));
    // Some network file systems cannot lock at all, which is no reason not to play.
    if (flock(lock.Number(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        refuse("Pelrook is already running on it");
    claim.emplace(std::move(lock));
    dataFolder = folder;
}

void CloseDataFolder() {
    claim.reset();
    dataFolder.clear();
}

}  // namespace pelrook::Files
