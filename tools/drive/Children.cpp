/*
 * Strips options from a command line, starts the running executable again with the result, and
 * reads back the end of the log that the new process wrote. Spawn returns without waiting for the
 * process, so Tail gives its final lines only once the caller has seen it end.
 */
#include "drive/Children.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>

#include "engine/core/Strings.h"
#include "engine/platform/Files.h"

namespace pelrook::Children {

std::vector<std::string> Without(const std::vector<std::string>& given, std::span<const std::string_view> options) {
    std::vector<std::string> kept;
    for (size_t i = 0; i < given.size(); ++i) {
        const std::string_view name = std::string_view(given[i]).substr(0, given[i].find('='));
        if (std::ranges::find(options, name) == options.end()) {
            kept.push_back(given[i]);
        } else if (name.size() == given[i].size()) {
            // The value is the next argument, so it goes too: without "--seed", {"run", "--seed",
            // "5", "all"} becomes {"run", "all"}.
            ++i;
        }
    }
    return kept;
}

int Spawn(std::vector<std::string> arguments, const std::filesystem::path& log, pid_t& process, ErrorStream errors) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    // The pointers lead into this function's own copy of the strings, which therefore must stay
    // unchanged until posix_spawn returns.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added, so standard output is already the log here,
    // and both streams share one file position instead of overwriting each other.
    if (errors == ErrorStream::ToLog) posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int error = posix_spawn(&process, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

std::string Tail(const std::filesystem::path& log, int lines) {
    const std::vector<std::string> all = Split(Trim(Files::Read(log).value_or("")), '\n');
    // The smaller number keeps the start inside the list: 10 lines asked of a log of 3 give all 3.
    const auto from = all.end() - std::min<ptrdiff_t>(std::ssize(all), lines);
    return fmt::format("{}", fmt::join(from, all.end(), "\n"));
}

}  // namespace pelrook::Children
