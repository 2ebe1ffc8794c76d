// pelrook-drive campaign: a new player plays to the last boss, and a row per stage tells how it went.
#include <CLI/CLI.hpp>

#include "drive/Campaign.h"
#include "drive/CampaignSeeds.h"
#include "drive/Script.h"
#include "drive/Verb.h"
#include "engine/platform/Files.h"

namespace pelrook {
namespace {

struct Settings {
    CampaignOptions Campaign;
    std::string SittingGap = "8h";
    std::string Style = "to-win";

    // More than 0 plays that many seeds side by side.
    int Seeds = 0;
    int Jobs = DefaultJobs();

    // Where a child of a run over many seeds hands its rows over.
    std::string RowsFile;
};

const std::map<std::string, PlayStyle> Styles{{"to-win", PlayStyle::ToWin}, {"random", PlayStyle::AtRandom}};

int Campaign(DriverOptions options, Settings settings) {
    const std::optional<TimeSpan> gap = ParseSpan(settings.SittingGap);
    if (!gap || gap->Ticks < 0) throw CLI::ValidationError("--sitting-gap", "expected a span such as 90m or 8h");
    settings.Campaign.SittingGap = *gap;
    settings.Campaign.Style = Styles.at(settings.Style);
    if (settings.Seeds > 0 && settings.RowsFile.empty()) {
        return PlaySeeds({.FirstSeed = options.Seed,
                          .Seeds = settings.Seeds,
                          .Jobs = settings.Jobs,
                          .Folder = options.DataFolder,
                          .Worlds = settings.Campaign.Worlds});
    }
    Driver driver(std::move(options));
    CampaignResult result = PlayCampaign(driver, settings.Campaign);
    driver.Quit();
    result.Warnings = driver.ContentWarnings();
    if (!settings.RowsFile.empty() && !Files::Write(settings.RowsFile, CampaignToJson(result))) {
        throw DriveError("Cannot write the rows to " + settings.RowsFile);
    }
    fmt::print("{}", FormatSummary(result));
    const auto triedAtRandom = std::ranges::count_if(result.Stages, &StageRow::TriedAtRandom);
    fmt::print("{} fights in {} sittings{}, and {} more at random\n", result.Fights, result.Sittings,
               result.ReachedTheEnd ? " to the last boss" : "", triedAtRandom);
    // An error ends the run with its message before this line, so a finished run has none.
    fmt::print("{{\"stages_won\": {}, \"fights\": {}, \"errors\": 0, \"warnings\": {}}}\n", result.StagesWon(),
               result.Fights, result.Warnings.size());
    if (result.IsStuck) {
        fmt::print(stderr, "The player was not through after {} fights\n", result.Fights);
        return 1;
    }
    return 0;
}

const Verb CampaignVerb(
    "campaign", "A new player plays to the last boss; prints a row per stage", [](CLI::App& app) -> Verb::Work {
        const auto settings = std::make_shared<Settings>();
        CampaignOptions& campaign = settings->Campaign;
        app.add_option("--fights-per-sitting", campaign.FightsPerSitting, "Fights before the player puts the game away")
            ->check(CLI::PositiveNumber)
            ->capture_default_str();
        app.add_option("--sitting-gap", settings->SittingGap, "The time between sittings, such as 90m or 8h")
            ->type_name("SPAN")
            ->capture_default_str();
        app.add_option("--style", settings->Style, "How the fights are played")
            ->check(CLI::IsMember({"to-win", "random"}))
            ->capture_default_str();
        app.add_option("--worlds", campaign.Worlds, "Stops after this many worlds (0: all)")
            ->check(CLI::NonNegativeNumber)
            ->capture_default_str();
        app.add_option("--most-fights", campaign.MostFights, "Fights after which the player counts as stuck")
            ->check(CLI::PositiveNumber)
            ->capture_default_str();
        app.add_flag("!--no-random-tries", campaign.CompareAtRandom,
                     "Does not also play each stage's first attempt at random");
        app.add_option(
               "--seeds", settings->Seeds,
               "Plays this many seeds from --seed on, side by side, and checks the balance's targets; --data-dir "
               "then keeps their logs")
            ->type_name("N")
            ->check(CLI::PositiveNumber);
        app.add_option("--jobs", settings->Jobs, "Seeds played at once")
            ->type_name("J")
            ->check(CLI::PositiveNumber)
            ->capture_default_str();
        // Each seed's child of a run over many seeds writes its rows there.
        app.add_option("--rows-file", settings->RowsFile)->group("");
        return [settings](const DriverOptions& options) { return Campaign(options, *settings); };
    });

}  // namespace
}  // namespace pelrook
