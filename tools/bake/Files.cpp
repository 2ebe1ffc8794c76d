/*
 * Wraps the file system for the baker: whole-file reads and writes, sorted listings, and two
 * scope-bound guards for a lock and a scratch folder. WriteFile compares through ReadFile before
 * it writes, and failed system calls end in Fail, which throws what errno holds.
 */
#include "bake/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace pelrook::bake {
namespace {

[[noreturn]] void Fail(const std::string& action, const fs::path& path) {
    throw std::system_error(errno, std::generic_category(), "cannot " + action + " " + path.string());
}

}  // namespace

std::string ReadFile(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) Fail("open", file);
    std::string bytes(fs::file_size(file), '\0');
    if (!stream.read(bytes.data(), std::ssize(bytes))) Fail("read", file);
    return bytes;
}

void WriteFile(const fs::path& file, std::string_view bytes) {
    std::error_code absent;
    // An absent file gives the largest possible size, which no `bytes` has, so it goes on to the
    // write.
    if (fs::file_size(file, absent) == bytes.size() && ReadFile(file) == bytes) return;

    fs::create_directories(file.parent_path());
    // The draft lies beside its target, so the rename stays on one file system and replaces the
    // old file in one step.
    const fs::path draft = file.string() + ".draft";
    std::ofstream stream(draft, std::ios::binary);
    stream.write(bytes.data(), std::ssize(bytes));
    // Closing flushes the buffer, so a full disk shows in the stream's state before the rename.
    stream.close();
    if (!stream) Fail("write", file);
    fs::rename(draft, file);
}

std::vector<fs::path> ListFiles(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    }
    // Directory iteration has no set order.
    std::ranges::sort(files);
    return files;
}

std::string AssetPath(const fs::path& file, const fs::path& folder) {
    return file.lexically_relative(folder).replace_extension().generic_string();
}

FolderLock::FolderLock(const fs::path& folder) : _descriptor(open(folder.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (_descriptor < 0) Fail("open", folder);
    if (flock(_descriptor, LOCK_EX) != 0) {
        close(_descriptor);
        Fail("lock", folder);
    }
}

FolderLock::~FolderLock() {
    close(_descriptor);
}

ScratchFolder::ScratchFolder() {
    std::string pattern = fs::temp_directory_path() / "pelrook-bake-XXXXXX";
    // Overwrites the X's in place, so `pattern` then holds the real name.
    if (!mkdtemp(pattern.data())) Fail("create", pattern);
    _path = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

}  // namespace pelrook::bake
