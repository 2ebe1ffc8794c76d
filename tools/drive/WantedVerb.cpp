// pelrook-drive wanted SCRIPT...: plays the scripts one after the other in one game, drawing every frame, and prints
// the baked files that the game wanted while each played, in the order first wanted. A browser's page fetches them in
// that order, and starts the game once those of the first script are in.
#include <CLI/CLI.hpp>
#include <fstream>
#include <nlohmann/json.hpp>

#include "drive/Script.h"
#include "drive/Verb.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Files.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"

namespace pelrook {
namespace {

int RecordWanted(DriverOptions options, const std::vector<std::string>& scripts, const std::string& output) {
    // The watch is set before the game starts, so that the boot's wants are heard.
    nlohmann::json groups = nlohmann::json::array({nlohmann::json::array()});
    Resources::WatchWanted([&groups](const std::string& path) { groups.back().push_back(path); });
    Driver driver(std::move(options));
    // A picture is wanted where it is drawn, or where it is read ahead of that; a sound where it starts, which the
    // speakers, that a driver has none of, would ask for as the game does.
    driver.WatchFrames([&driver](const Driver::StepTime&) -> Piece {
        driver.GetRenderer().Render();
        for (const std::string& path : Audio::TakePlayed()) {
            if (const AudioClip* clip = Resources::Load<AudioClip>(path)) Resources::HasArrived(clip->File);
        }
        return {};
    });
    for (size_t i = 0; i < scripts.size(); ++i) {
        std::ifstream file(scripts[i]);
        if (!file) throw DriveError("Cannot read the script " + scripts[i]);
        if (i > 0) groups.push_back(nlohmann::json::array());
        RunScript(driver, file, scripts[i]);
    }
    Resources::WatchWanted({});
    driver.Quit();
    const std::string text = nlohmann::json({{"groups", groups}}).dump() + "\n";
    if (output.empty()) {
        fmt::print("{}", text);
    } else if (!Files::Write(output, text)) {
        throw DriveError("Cannot write " + output);
    }
    return 0;
}

const Verb WantedVerb(
    "wanted", "Prints the baked files that the game wants while each script plays, in order", [](CLI::App& app) {
        const auto scripts = std::make_shared<std::vector<std::string>>();
        const auto output = std::make_shared<std::string>();
        app.add_option("SCRIPT", *scripts, "Scripts played one after the other in one game")->required();
        app.add_option("-o,--output", *output, "The file to write in place of the standard output")->type_name("FILE");
        app.footer("Prints {\"groups\": [[PATH, ...], ...]}, a list of paths in the assets' folder for each script.");
        return Verb::Work(
            [scripts, output](const DriverOptions& options) { return RecordWanted(options, *scripts, *output); });
    });

}  // namespace
}  // namespace pelrook
