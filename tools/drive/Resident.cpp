// The resident set as the kernel counts it. The driver's page has its own form of these, for a browser's heaps.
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

}  // namespace pelrook
