// Children of the driver: the same program, started again with a command line of its own, its output to a log.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelrook::Children {

// The command line without the options named, each of which takes a value (as "--name value" or "--name=value").
std::vector<std::string> Without(const std::vector<std::string>& given, std::span<const std::string_view> options);

// Starts this program with the arguments (the first is its name). It reads nothing and writes to the log, its error
// stream too unless that is to stay ours. As posix_spawn, gives 0 or the number of the error.
enum class ErrorStream { ToLog, Ours };
int Spawn(std::vector<std::string> arguments, const std::filesystem::path& log, pid_t& process,
          ErrorStream errors = ErrorStream::ToLog);

// The last lines of a log, for a report of a child that failed.
std::string Tail(const std::filesystem::path& log, int lines);

}  // namespace pelrook::Children
