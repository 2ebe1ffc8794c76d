// The driver in the page: PelrookDriveRun plays one script as pelrook-drive run does, in a fresh game on the page's
// canvas, one frame of the game at each of the page's animation frames, so that the script's waits take their time.
// The page calls it through window.pelrookDrive (web/page.js), which hears at the script's end what went wrong, if
// anything did.
#include <CLI/CLI.hpp>
#include <sstream>

#include "drive/Script.h"
#include "drive/Verb.h"
#include "drive/page/OnFrames.h"
#include "engine/core/Strings.h"
#include "engine/render/Renderer.h"

namespace pelrook {
namespace {

// The scripts name their files from the build's folder, as the tests run them there; the page's file system has the
// scripts' folder at the same place beside it (cmake/Web.cmake).
constexpr const char* ScriptFolder = "/pelrook/build/web";

// The words of the script's line "# options: ...", which the tests give the driver.
std::vector<std::string> ScriptOptions(const std::string& script) {
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("# options:")) return Words(line.substr(std::string_view("# options:").size()));
    }
    return {};
}

DriverOptions ReadOptions(const std::string& script) {
    std::vector<std::string> words = ScriptOptions(script);
    std::ranges::reverse(words);
    DriverOptions options;
    CLI::App app("The options of a script", "pelrook-drive");
    DeclareDriverOptions(app, options);
    try {
        app.parse(std::move(words));
    } catch (const CLI::ParseError& error) {
        throw DriveError(fmt::format("The script's options: {}", error.what()));
    }
    return options;
}

Piece ShowFrame(Driver& driver) {
    driver.GetRenderer().Render();
    co_await FrameShown();
}

// The failure is what pelrook-drive prints, and stays empty when the script succeeds.
Piece PlayScript(std::string script, std::string name, std::string& failure) {
    try {
        std::filesystem::create_directories(ScriptFolder);
        std::filesystem::current_path(ScriptFolder);
        Driver driver(ReadOptions(script));
        driver.WatchFrames([&driver](const Driver::StepTime&) { return ShowFrame(driver); });
        std::istringstream lines(script);
        co_await RunScriptCR(driver, lines, name);
        driver.Quit();
    } catch (const std::exception& error) {
        failure = Trim(error.what());
    }
}

}  // namespace
}  // namespace pelrook

// What the script prints goes to the standard output, which the page collects.
extern "C" void PelrookDriveRun(const char* script, const char* name) {
    pelrook::Page::PlayOnFrames([script = std::string(script), name = std::string(name)](std::string& failure) {
        return pelrook::PlayScript(script, name, failure);
    });
}
