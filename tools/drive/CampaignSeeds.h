// The campaign over many seeds. Each seed is played by a child process of the driver, side by side, which hands its
// rows over in a file; the parent sums them up in a table by seed, a table by stage and the targets that the sheets
// are tuned to, each with what was measured. The sums are apart from the processes, so that they can be tested alone.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drive/Campaign.h"

namespace pelrook {

// The file in which a child hands its campaign over, and its reading: none for a text that is not such a file.
std::string CampaignToJson(const CampaignResult& result);
std::optional<CampaignResult> CampaignFromJson(std::string_view text);

// One stage across the seeds that played it.
struct StageFigures {
    int World = 0;
    int Stage = 0;
    bool IsBoss = false;

    // One a seed, in the order of the seeds; a stage not won counts the attempts made.
    std::vector<int> Attempts;
    int FirstAttemptWins = 0;
    int Falls = 0;
    // Fights on the stage after it was won, each time a fall on the next one brought the hero back.
    int Replays = 0;

    // Over the seeds that won it in a fight of their own.
    int Wins = 0;
    double MeanTurns = 0;
    double MeanHitPointsLost = 0;

    int TriedAtRandom = 0;
    int WonAtRandom = 0;

    int Seeds() const { return static_cast<int>(Attempts.size()); }
    double FirstAttemptRate() const;
    double MedianAttempts() const;
    int MostAttempts() const;
    double RandomRate() const;

    // Such as 2-10.
    std::string Name() const { return std::to_string(World) + "-" + std::to_string(Stage); }
};

// In the order of the worlds and their stages.
std::vector<StageFigures> FiguresByStage(const std::vector<CampaignResult>& seeds);

// A target with its measured value, such as "boss 2-10: 45 % (30-70)".
struct TargetCheck {
    std::string Measured;
    bool Holds = false;
};

// The targets of a whole campaign, or of its first worlds when `worlds` is not 0. The seeds that failed handed no rows.
std::vector<TargetCheck> CheckTargets(const std::vector<CampaignResult>& seeds, int failedSeeds, int worlds);

// Tables in Markdown, ready for the docs.
std::string FormatSeedTable(const std::vector<CampaignResult>& seeds);
std::string FormatStageTable(const std::vector<StageFigures>& stages);

// A line a target, ending in "ok" or "MISSED".
std::string FormatTargets(const std::vector<TargetCheck>& targets);

// The content warnings, each text once, with how often it came and in which seeds.
std::string FormatWarnings(const std::vector<CampaignResult>& seeds);

// The single seed's last line summed over the seeds, with how many there were and how many reached the end: the last
// boss, or the boss of the last world asked for.
std::string SummaryJson(const std::vector<CampaignResult>& seeds, int failedSeeds, int worlds);

// The command line of the child that plays one seed: the one given, for another seed, without the options that only
// the parent reads or that each child gets of its own, and with the file for its rows and, when not empty, the data
// folder that it keeps.
std::vector<std::string> ChildCommandLine(const std::vector<std::string>& given, uint64_t seed,
                                          const std::filesystem::path& rowsFile,
                                          const std::filesystem::path& dataFolder = {});

struct SeedsOptions {
    uint64_t FirstSeed = 1;
    int Seeds = 1;
    int Jobs = 1;

    // For the children's logs, rows and data folders; empty for a temporary folder, which goes unless a child failed,
    // and in which the children's data folders are temporary too.
    std::filesystem::path Folder;

    // As the campaign's option: 0 for all.
    int Worlds = 0;
};

// Plays the seeds, each in a child given the driver's own command line, and prints the tables and the targets. The
// exit status is 0 when every child played its seed and every target holds.
int PlaySeeds(const SeedsOptions& options);

// The cores less one.
int DefaultJobs();

}  // namespace pelrook
