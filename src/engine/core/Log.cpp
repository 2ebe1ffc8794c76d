/*
 * Sends each line to the newest live Capture, or to stderr when there is none and the level is
 * high enough.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace pelrook::Log {
namespace {

std::vector<Capture*> captures;
Level printLevel = Level::Warning;

}  // namespace

void Write(Level level, std::string text) {
    static constexpr const char* Labels[] = {"info", "warning", "error"};
    // A captured line is kept whatever its level; the print level matters only without a capture.
    if (!captures.empty()) {
        captures.back()->_lines[static_cast<int>(level)].push_back(std::move(text));
    } else if (level >= printLevel) {
        std::fprintf(stderr, "%s: %s\n", Labels[static_cast<int>(level)], text.c_str());
    }
}

void SetPrintLevel(Level level) {
    printLevel = level;
}

Capture::Capture() {
    captures.push_back(this);
}

Capture::~Capture() {
    // Erased by address, not popped, so captures may end in any order.
    std::erase(captures, this);
}

std::vector<std::string> Capture::Take(Level level) {
    return std::exchange(_lines[static_cast<int>(level)], {});
}

}  // namespace pelrook::Log
