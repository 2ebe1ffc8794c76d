// The resident set as the kernel counts it, and the heap as the allocator does. The driver's page has its own form of
// these, for a browser's heaps.
#include <malloc.h>

#include <fstream>
#include <string>

#include "drive/BenchFigures.h"

namespace pelrook {
namespace {

// The figure of a line of /proc/self/status such as "VmRSS:   81234 kB".
double StatusMiB(std::string_view key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(key) && line.size() > key.size() && line[key.size()] == ':') {
            return std::strtod(line.c_str() + key.size() + 1, nullptr) / 1024;
        }
    }
    return 0;
}

}  // namespace

double ResidentMiB() {
    return StatusMiB("VmRSS");
}

double PeakResidentMiB() {
    return StatusMiB("VmHWM");
}

#ifdef __SANITIZE_ADDRESS__
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// Large blocks are mapped apart from the heap's arenas, and counted apart.
double HeapInUseMiB() {
#ifdef __SANITIZE_ADDRESS__
    const size_t bytes = __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    const size_t bytes = heap.uordblks + heap.hblkhd;
#endif
    return static_cast<double>(bytes) / (1024 * 1024);
}

}  // namespace pelrook
