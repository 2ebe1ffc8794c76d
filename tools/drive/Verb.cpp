/*
 * Builds the command line from the verbs that constants of type Verb have registered, then runs
 * the one that was named. Main lets all verbs declare their arguments before it parses, and keeps
 * the work that each returns. Parsing fills the driver's options through the converters above, and
 * then the chosen work runs with them. A value that a converter refuses is thrown as a
 * CLI::ValidationError, which Main reports like any other mistake on the command line.
 */
#include "drive/Verb.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Strings.h"
#include "engine/platform/Files.h"
#include "engine/platform/Window.h"

namespace pelrook {
namespace {

struct Definition {
    std::string Summary;
    Verb::Declare Declare;
};

std::map<std::string, Definition>& Definitions() {
    // Made at the first call, as verbs register during static initialization, in no fixed order
    // between source files.
    static std::map<std::string, Definition> definitions;
    return definitions;
}

std::vector<std::string>& GivenCommandLine() {
    static std::vector<std::string> given;
    return given;
}

DateTime ParseNow(const std::string& text) {
    const auto parsed = DateTime::Parse(text);
    if (!parsed) throw CLI::ValidationError("--now", "expected a time such as 2026-01-05T14:00:00");
    return parsed->Time;
}

std::string ReadProfile(const std::string& file) {
    const std::optional<std::string> text = Files::Read(file);
    if (!text) throw CLI::ValidationError("--profile", fmt::format("cannot read {}", file));
    try {
        // Parsed for the check alone: the text goes on as it was read, and a broken profile is
        // reported before the game starts.
        const nlohmann::json parsed = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& error) {
        throw CLI::ValidationError("--profile", fmt::format("{} is not JSON: {}", file, error.what()));
    }
    return *text;
}

std::string ReadSheet(const std::string& file) {
    const std::optional<std::string> text = Files::Read(file);
    if (!text) throw CLI::ValidationError("--promo-codes", fmt::format("cannot read {}", file));
    return *text;
}

Vec2 ParseSize(const std::string& text) {
    if (const std::optional<Vec2> size = ParseWindowSize(text)) return *size;
    throw CLI::ValidationError("--size", "expected WxH, such as 540x960, with sides from 90 to 8192");
}

}  // namespace

void DeclareDriverOptions(CLI::App& app, DriverOptions& options) {
    const auto add = [&](const char* name, const char* type, auto& field, auto parse, const char* help) {
        // Runs during the parse, after this function has returned, so options must outlive the
        // app's parsing. A field whose option is not given keeps its default.
        const auto store = [&field, parse](const std::string& text) { field = parse(text); };
        app.add_option_function<std::string>(name, store, help)->type_name(type);
    };
    add("--data-dir", "DIR", options.DataFolder, std::identity(), "The data folder (default: a fresh temporary one)");
    app.add_option("--seed", options.Seed, "The seed of all chance")->type_name("N")->capture_default_str();
    add("--now", "TIME", options.Now, ParseNow, "The local time at the start (default: 2026-01-05T14:00:00)");
    add("--size", "WxH", options.Size, ParseSize, "The screen's size in pixels (default: 1080x1920)");
    add("--tables", "DIR", options.Tables, std::identity(), "Sheets that replace the built-in ones of the same name");
    add("--profile", "FILE", options.Profile, ReadProfile, "A player's profile (JSON) stored before the boot");
    add("--promo-codes", "FILE", options.PromoCodes, ReadSheet,
        "A sheet of promo codes (tab-separated) that a server on this machine answers with");
    app.add_option("--scene", options.Scene, "The scene to start in")->type_name("NAME")->capture_default_str();
}

Verb::Verb(std::string name, std::string summary, Declare declare) {
    Definitions().emplace(std::move(name), Definition{std::move(summary), declare});
}

const std::vector<std::string>& Verb::CommandLine() {
    return GivenCommandLine();
}

int Verb::Main(int argumentCount, char** arguments) {
    // The min keeps the range valid when there is no program name: a count of 0 gives an empty
    // list, and a count of 3 gives the last two words.
    GivenCommandLine().assign(arguments + std::min(argumentCount, 1), arguments + argumentCount);
    CLI::App app("Plays Pelrook without a window or hands.", "pelrook-drive");
    // Fallthrough lets the shared options follow the verb, as in run FILE --seed 5. Subcommands
    // inherit it when they are added, so it has to be set before the loop below.
    app.require_subcommand(1)->fallthrough();
    DriverOptions options;
    DeclareDriverOptions(app, options);
    std::map<std::string, Work> works;
    for (const auto& [name, verb] : Definitions()) works[name] = verb.Declare(*app.add_subcommand(name, verb.Summary));

    try {
        app.parse(argumentCount, arguments);
        return works.at(app.get_subcommands().front()->get_name())(options);
    } catch (const CLI::ParseError& error) {
        // This handler must stand before the one for std::exception, which is a base of
        // ParseError. A request for help arrives here too, and exit prints it and gives status 0.
        return app.exit(error);
    } catch (const std::exception& error) {
        // Flushed first, so that what the verb had printed comes before the message where both
        // streams go to one place.
        std::fflush(stdout);
        fmt::print(stderr, "{}\n", Trim(error.what()));
        return 1;
    }
}

}  // namespace pelrook
