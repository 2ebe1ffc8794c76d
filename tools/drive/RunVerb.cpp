// pelrook-drive run SCRIPT
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "drive/Script.h"
#include "drive/Verb.h"

namespace pelrook {
namespace {

int Run(const DriverOptions& options, const std::string& path) {
    const bool isPiped = path == "-";
    std::ifstream file;
    if (!isPiped) file.open(path);
    // Opening a directory can succeed, and its reads then fail as at the end of an empty script,
    // so it is refused by a test of its own.
    if (!isPiped && (!file || std::filesystem::is_directory(path))) throw DriveError("Cannot read the script " + path);

    Driver driver(options);
    RunScript(driver, isPiped ? std::cin : file, isPiped ? "stdin" : path);
    driver.Quit();
    return 0;
}

const Verb RunVerb("run", "Runs a script of commands, one a line", [](CLI::App& app) -> Verb::Work {
    // The parser fills the string after this lambda has returned, so the option's binding needs it
    // kept alive; the returned work shares its ownership.
    const auto path = std::make_shared<std::string>();
    app.add_option("SCRIPT", *path, "The script's file, or - for standard input")->required();
    app.footer("A TARGET is a visible text in double quotes, or a node's name. Commands:\n" + ListCommands());
    return [path](const DriverOptions& options) { return Run(options, *path); };
});

}  // namespace
}  // namespace pelrook
