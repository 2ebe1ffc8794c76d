/*
 * Reads the command line into Options and runs the engine with them. Play gives the engine its
 * data folder, a random seed, the window's options and two callbacks: one loads the first scene,
 * the other reports why the game could not start. An exception that reaches main goes to that same
 * report and makes the process exit with a failure code.
 */
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <random>

#include "engine/MainLoop.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/render/textures/CutsAhead.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"

namespace pelrook {
namespace {

struct Options {
    std::string DataFolder;
    std::string Scene = "Boot";
    WindowOptions Window;
};

Vec2 ParseSize(const std::string& text) {
    if (const std::optional<Vec2> size = ParseWindowSize(text)) return *size;
    // This is thrown while the command line is being parsed, so CLI11_PARSE catches it and prints
    // it as a usage error. It does not reach the catch in main.
    throw CLI::ValidationError("--size", "expected WxH, such as 540x960, with sides from 90 to 8192");
}

void DeclareOptions(CLI::App& command, Options& options) {
    command.add_option("--data-dir", options.DataFolder, "Where the game is saved (default: $XDG_DATA_HOME/pelrook)")
        ->type_name("DIR");
    // The parser calls this after DeclareOptions has returned, so the Options passed in must
    // outlive the parsing.
    const auto setSize = [&](const std::string& text) { options.Window.Size = ParseSize(text); };
    command.add_option_function<std::string>("--size", setSize, "The window's size (default: to fit the desktop)")
        ->type_name("WxH");
    command.add_flag("--fullscreen", options.Window.IsFullScreen, "Fill the screen");
    command.add_option("--scene", options.Scene, "The scene to start in (default: Boot)")->type_name("NAME");
    command.set_version_flag("--version", "Pelrook " + Device::ApplicationVersion());
}

std::filesystem::path DefaultDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Only an absolute path counts: /data gives /data/pelrook, while an empty or relative value
    // falls through to HOME.
    if (dataHome && *dataHome == '/') return std::filesystem::path(dataHome) / "pelrook";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local/share/pelrook";
    throw std::runtime_error("HOME is not set: name a folder for the saved game with --data-dir");
}

void SayWhyItCannotStart(const std::exception& error) {
    fmt::print(stderr, "pelrook: {}\n", error.what());
    // The box forks, which no other thread may be running through.
    CutsAhead::Forget();
    ShowStartFailure(error.what());
}

void Play(const Options& options) {
    // The scene's name is copied into the callback. It is looked up before loading so that a
    // mistyped --scene ends in an error that names it.
    const auto loadScene = [scene = options.Scene] {
        if (!Resources::Load<Node>("Scenes/" + scene)) {
            throw std::runtime_error(fmt::format("There is no scene \"{}\"", scene));
        }
        Scenes::Load(scene);
    };
    // Its first screen's pictures are cut while the window opens.
    CutsAhead::BeginScene(options.Scene);
    // The default folder is worked out only when --data-dir is absent, so an unset HOME matters
    // only then.
    StartAndRun(
        EngineOptions{.DataFolder = options.DataFolder.empty() ? DefaultDataFolder().string() : options.DataFolder,
                      .Seed = std::random_device()(),
                      .IsAudible = true},
        options.Window, loadScene, SayWhyItCannotStart);
    // A game that quits at once may still be cutting, from an index that goes before the cutters would.
    CutsAhead::Forget();
}

}  // namespace
}  // namespace pelrook

int main(int argumentCount, char** arguments) {
    try {
        pelrook::Options options;
        CLI::App command("Pelrook, a turn-based monster-battling game", "pelrook");
        pelrook::DeclareOptions(command, options);
        // For a bad option, --help or --version this macro prints the text and returns from main
        // with the parser's exit code, so Play is not reached.
        CLI11_PARSE(command, argumentCount, arguments);
        pelrook::Play(options);
    } catch (const std::exception& error) {
        pelrook::SayWhyItCannotStart(error);
        return EXIT_FAILURE;
    }
}
