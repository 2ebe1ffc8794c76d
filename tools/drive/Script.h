// The language of play scripts: one command a line, and comments from a # to the line's end.
#pragma once

#include <iosfwd>

#include "drive/Driver.h"

namespace pelrook {

// The words after a command's name. Taking one that is missing or malformed throws DriveError with the command's usage.
class Arguments {
public:
    Arguments(std::vector<std::string> words, std::string usage) : _words(std::move(words)), _usage(std::move(usage)) {}

    size_t Remaining() const { return _words.size() - _next; }

    Target TakeTarget();
    float TakeNumber();
    float TakeNumberOr(float fallback) { return Remaining() > 0 ? TakeNumber() : fallback; }
    Vec2 TakePoint();

    // Without its quotes, if it has any.
    std::string TakeText();

    [[noreturn]] void Fail() const { throw DriveError("Usage: " + _usage); }

private:
    std::vector<std::string> _words;
    std::string _usage;
    size_t _next = 0;
};

// A constant of this type in any source file adds a command. Its name is the first word of its usage. A command is a
// piece of play, and one that lets no frame pass returns an empty one:
//   const Command Wait("wait SECONDS", [](Driver& driver, Arguments& arguments) { return driver.WaitCR(...); });
struct Command {
    using Function = Piece (*)(Driver&, Arguments&);

    Command(const std::string& usage, Function function);
};

// A span of time such as 45s, 90m, 6h or 2d; none for anything else.
std::optional<TimeSpan> ParseSpan(std::string_view text);

// Each command's usage on a line of its own.
std::string ListCommands();

// A failure is thrown as a DriveError that gives the script's name, the line and what is on the screen.
void RunScript(Driver& driver, std::istream& script, const std::string& name);
Piece RunScriptCR(Driver& driver, std::istream& script, std::string name);

}  // namespace pelrook
