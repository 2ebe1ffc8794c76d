// A library that the tests preload into a program to hear of each fork made while the program ran other threads: it
// says so on the standard error. The child has only the thread that forked, and one that the others left holding a
// lock, the allocator's for one, waits for it for ever, and so does whoever waits for the child.
#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>

namespace {

int CountThreads() {
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return 0;
    int count = 0;
    while (const dirent* entry = readdir(tasks)) count += entry->d_name[0] != '.';
    closedir(tasks);
    return count;
}

}  // namespace

extern "C" pid_t fork() {
    static const auto forkItself = reinterpret_cast<pid_t (*)()>(dlsym(RTLD_NEXT, "fork"));
    if (const int threads = CountThreads(); threads > 1) {
        std::fprintf(stderr, "forked with %d threads running\n", threads);
    }
    return forkItself();
}
