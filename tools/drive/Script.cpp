/*
 * Plays a script line by line: RunScriptCR reads a line, RunLine splits it into words and looks up
 * the first among the registered commands, and the command's piece takes the rest through
 * Arguments. RunLine is awaited, so frames can pass in the middle of a line. A failure in a line
 * comes out in RunScriptCR, which adds the place and the screen and ends the script.
 */
#include "drive/Script.h"

#include <istream>
#include <map>

#include "engine/core/Strings.h"

namespace pelrook {
namespace {

struct Definition {
    std::string Usage;
    Command::Function Run;
};

std::map<std::string, Definition>& Definitions() {
    // A static inside the function exists from the first call, so constants in other source files
    // can register whatever the order of their initialization.
    static std::map<std::string, Definition> definitions;
    return definitions;
}

// A quoted text is one word, and keeps its quotes.
std::vector<std::string> SplitLine(std::string_view line) {
    std::vector<std::string> words;
    for (line = Trim(line); !line.empty() && line.front() != '#'; line = Trim(line.substr(words.back().size()))) {
        const bool isQuoted = line.front() == '"';
        // The search starts at 1 to pass the opening quote. From tap "a b" 3 come the words tap,
        // "a b" and 3; a # within a word, as in a#b, starts no comment.
        const size_t end = line.find_first_of(isQuoted ? "\"" : " \t", 1);
        if (isQuoted && end == std::string_view::npos) throw DriveError("A quote is not closed");
        words.emplace_back(line.substr(0, isQuoted ? end + 1 : end));
    }
    return words;
}

Piece RunLine(Driver& driver, std::string line) {
    const std::vector<std::string> words = SplitLine(line);
    if (words.empty()) co_return;
    const auto found = Definitions().find(words.front());
    if (found == Definitions().end()) throw DriveError("There is no such command. These exist:\n" + ListCommands());
    // Lives in this coroutine's frame, so the command's piece can refer to it across frames.
    Arguments arguments({words.begin() + 1, words.end()}, found->second.Usage);
    co_await found->second.Run(driver, arguments);
    if (arguments.Remaining() > 0) arguments.Fail();
}

}  // namespace

Target Arguments::TakeTarget() {
    if (Remaining() == 0) Fail();
    return _words[_next++];
}

float Arguments::TakeNumber() {
    const std::optional<float> number = ParseFloat(TakeTarget().Written());
    if (!number) Fail();
    return *number;
}

Vec2 Arguments::TakePoint() {
    const float x = TakeNumber();
    return {x, TakeNumber()};
}

std::string Arguments::TakeText() {
    const Target word = TakeTarget();
    // Drops the first and last characters: "a b" has five, and the three from index 1 remain.
    return word.IsText() ? word.Written().substr(1, word.Written().size() - 2) : word.Written();
}

Command::Command(const std::string& usage, Function function) {
    // With a name already taken, emplace keeps the earlier definition.
    Definitions().emplace(Words(usage).front(), Definition{usage, function});
}

std::string ListCommands() {
    std::string lines;
    for (const auto& [name, definition] : Definitions()) lines += "  " + definition.Usage + "\n";
    return lines;
}

void RunScript(Driver& driver, std::istream& script, const std::string& name) {
    RunScriptCR(driver, script, name).Finish();
}

Piece RunScriptCR(Driver& driver, std::istream& script, std::string name) {
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        try {
            co_await RunLine(driver, line);
        } catch (const std::exception& error) {
            throw DriveError(fmt::format("{}:{}: {}\n{}\nOn the screen:\n{}", name, number, Trim(line),
                                         Trim(error.what()), driver.DescribeScreen()));
        }
    }
}

}  // namespace pelrook
