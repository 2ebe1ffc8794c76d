// The log. An error is a bug or a real loss, and fails any test or scripted run; a warning is handled misuse.
#pragma once

#include <fmt/core.h>

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace pelrook::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string text);

// Lines below this level are not printed. Warnings and errors are, by default.
void SetPrintLevel(Level level);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Runs a callback of the game; an exception is logged and ends that callback alone.
template <class Function>
void Guard(std::string_view where, Function&& function) {
    try {
        function();
    } catch (const std::exception& error) {
        Error("{}: {}", where, error.what());
    }
}

// While it is the newest of its kind, it collects the lines and nothing is printed.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    // Hands over the lines of one level collected so far, and forgets them.
    std::vector<std::string> Take(Level level);

private:
    friend void Write(Level level, std::string text);

    std::vector<std::string> _lines[3];
};

}  // namespace pelrook::Log
