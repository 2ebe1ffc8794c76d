// pelrook-drive monkey: random inputs for a while, from a new player or a late one; a stuck game or an error fails it.
#include <CLI/CLI.hpp>

#include "drive/GalleryProfiles.h"
#include "drive/Monkey.h"
#include "drive/Verb.h"

namespace pelrook {
namespace {

struct Settings {
    MonkeyOptions Monkey;
    std::string From = "new";
};

// The keys must match the names that --from accepts below, since PlayMonkey looks them up with
// at(), which throws on an unknown one.
const std::map<std::string, std::string_view> Profiles{{"new", ""}, {"played", PlayedProfile}, {"late", LateProfile}};

int PlayMonkey(DriverOptions options, const Settings& settings) {
    // A profile already set in the options wins over --from.
    if (options.Profile.empty()) options.Profile = Profiles.at(settings.From);
    Driver driver(std::move(options));
    const MonkeyResult result = Monkey(driver, settings.Monkey).Play();
    // A run can end with the game down, as when its last input was a kill.
    if (driver.IsRunning()) driver.Quit();
    for (const std::string& report : result.Reports) fmt::print(stderr, "{}\n", report);
    // Doubled braces print as single ones, so stdout gets one JSON object while the reports go to
    // stderr.
    fmt::print("{{\"inputs\": {}, \"errors\": {}, \"stuck\": {}}}\n", result.Inputs, result.Errors, result.Stuck);
    // One stuck screen and no errors still gives 1.
    return result.Errors == 0 && result.Stuck == 0 ? 0 : 1;
}

const Verb MonkeyVerb("monkey",
                      "Random taps, drags, keys, pauses, time skips and kills; fails on an error or a stuck game",
                      [](CLI::App& app) -> Verb::Work {
                          // Shared because add_option keeps references to these fields and parsing
                          // fills them after this lambda has returned; the work's captured copy
                          // keeps them alive until it runs.
                          const auto settings = std::make_shared<Settings>();
                          app.add_option("--minutes", settings->Monkey.Minutes,
                                         "Game minutes to play, without the skips of the clock")
                              ->check(CLI::PositiveNumber)
                              ->capture_default_str();
                          app.add_option("--from", settings->From,
                                         "The player it starts with, unless --profile gives one")
                              ->check(CLI::IsMember({"new", "played", "late"}))
                              ->capture_default_str();
                          return [settings](const DriverOptions& options) { return PlayMonkey(options, *settings); };
                      });

}  // namespace
}  // namespace pelrook
