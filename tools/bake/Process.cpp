/*
 * Starts a program with empty input and both its outputs joined in one pipe, reads them to the
 * end, then collects the exit status. RunProgram builds on RunProgramForStatus and turns a status
 * other than 0 into a SourceError.
 */
#include "bake/Process.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <system_error>

#include "bake/Text.h"

namespace pelrook::bake {
namespace {

std::string ReadToEnd(int descriptor) {
    std::string text;
    char buffer[4096];
    // A count of 0 is the end of the output. An interrupted read is tried again, and another error
    // ends the loop with what has come so far.
    while (const ssize_t count = read(descriptor, buffer, sizeof buffer)) {
        if (count > 0) text.append(buffer, static_cast<size_t>(count));
        if (count < 0 && errno != EINTR) break;
    }
    return text;
}

}  // namespace

int RunProgramForStatus(std::vector<std::string> arguments, const Location& blame, std::string& printed) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    // Close-on-exec, or a program that another thread starts would hold this pipe open.
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "cannot open a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The duplicates do not inherit close-on-exec, so the child keeps these two.
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this end is open here, the read below would wait forever for the end.
    close(ends[1]);
    // Read before waiting, or a child that fills the pipe would block and not exit.
    printed = ReadToEnd(ends[0]);
    close(ends[0]);
    if (error != 0) {
        throw SourceError(blame, fmt::format("cannot run {}: {}", argv[0], std::generic_category().message(error)));
    }

    int status = -1;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) continue;
    // -1 marks a death by signal, apart from the statuses 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string RunProgram(std::vector<std::string> arguments, const Location& blame) {
    std::string printed;
    const std::string program = arguments.at(0);
    if (RunProgramForStatus(std::move(arguments), blame, printed) != 0) {
        const auto lines = Split(printed, "\n");
        throw SourceError(blame, fmt::format("{} failed: {}", program, lines.empty() ? "no message" : lines.front()));
    }
    return printed;
}

}  // namespace pelrook::bake
