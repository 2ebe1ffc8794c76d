#include "drive/CampaignSeeds.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

namespace pelrook {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(StageRow, World, Stage, Attempts, Falls, Replays, IsBoss, Turns,
                                                HitPointsLost, HeroLevel, WeaponLevels, IsWon, WonAtRandom,
                                                TriedAtRandom)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CampaignResult, Seed, Stages, Fights, Sittings, ReachedTheEnd, IsStuck,
                                                Warnings)

namespace {

// What the sheets are tuned to. A new player's first three stages are nearly always won at once; a world's ordinary
// stages less and less often from world to world; a boss often takes more than one attempt, and none takes many.
constexpr int FirstStages = 3;
constexpr double FirstStagesLeast = 0.9;
constexpr double OrdinaryLeast = 0.55;
constexpr double OrdinaryMost = 0.9;
constexpr double BossLeast = 0.3;
constexpr double BossMost = 0.7;
constexpr double MedianMost = 5;
// Every seed ends within the most fights. The least is read over the median seed and over nine seeds in ten (18 of
// 20): a seed that hardly ever falls plays little more than the stages and their losses, and the first-attempt rates
// above leave the luckiest seeds no room for more.
constexpr int FightsLeast = 80;
constexpr int FightsLeastTenths = 9;
constexpr int FightsMost = 250;

// Taps at random win less than this share of the autoplayer's first attempts, with the same gear, from this world on.
constexpr double SkillShare = 0.5;
constexpr int SkillFromWorld = 2;

// Rates are sums of exact fractions, which a target's bound should not miss by a rounding.
constexpr double Slack = 1e-9;

double Rate(int count, int of) {
    return of > 0 ? static_cast<double>(count) / of : 0;
}

std::string Percent(double rate) {
    return fmt::format("{:.0f} %", 100 * rate);
}

int WorldCount(const std::vector<CampaignResult>& seeds) {
    int worlds = 0;
    for (const CampaignResult& seed : seeds) {
        for (const StageRow& row : seed.Stages) worlds = std::max(worlds, row.World);
    }
    return worlds;
}

// The player is through: past the last boss, or past the boss of the last world asked for.
bool IsThrough(const CampaignResult& seed, int worlds) {
    if (worlds == 0) return seed.ReachedTheEnd;
    return std::ranges::any_of(seed.Stages,
                               [&](const StageRow& row) { return row.World == worlds && row.IsBoss && row.IsWon; });
}

std::string WhereItEnded(const CampaignResult& seed) {
    std::string where = "the last boss";
    if (!seed.ReachedTheEnd) {
        const auto open = std::ranges::find_if(seed.Stages, [](const StageRow& row) { return !row.IsWon; });
        where = open != seed.Stages.end() ? "on " + open->Name()
                : seed.Stages.empty()     ? "before the first stage"
                                          : "after " + seed.Stages.back().Name();
        if (seed.IsStuck) where = "stuck " + where;
    }
    // The stages that took more attempts than a median may.
    for (const StageRow& row : seed.Stages) {
        if (row.Attempts <= MedianMost) continue;
        const bool isFirst = where.find(';') == std::string::npos;
        where += isFirst ? fmt::format("; {} took {} attempts", row.Name(), row.Attempts)
                         : fmt::format(", {} {}", row.Name(), row.Attempts);
    }
    return where;
}

// The first stages have a target of their own, and a world's ordinary stages are the others.
bool IsFirstStage(const StageFigures& stage) {
    return stage.World == 1 && stage.Stage <= FirstStages;
}

std::string Verdict(bool holds) {
    return holds ? "ok" : "MISSED";
}

TargetCheck Within(std::string what, double value, double least, double most) {
    return {fmt::format("{}: {} ({:.0f}-{:.0f})", what, Percent(value), 100 * least, 100 * most),
            value >= least - Slack && value <= most + Slack};
}

double Median(std::vector<int> values) {
    std::ranges::sort(values);
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

void CheckFights(std::vector<TargetCheck>& checks, const std::vector<CampaignResult>& seeds) {
    std::vector<int> fights;
    fights.reserve(seeds.size());
    for (const CampaignResult& seed : seeds) fights.push_back(seed.Fights);
    const auto [fewest, most] = std::ranges::minmax(fights);
    checks.push_back(
        {fmt::format("fights: {} to {} a seed ({} or fewer)", fewest, most, FightsMost), most <= FightsMost});

    const double median = Median(fights);
    const auto enough = std::ranges::count_if(fights, [](int count) { return count >= FightsLeast; });
    const auto least = (FightsLeastTenths * std::ssize(fights) + 9) / 10;
    checks.push_back({fmt::format("fights: median {}, {} of {} seeds at {} or more (the median and {} of them)", median,
                                  enough, fights.size(), FightsLeast, least),
                      median >= FightsLeast && enough >= least});
}

void CheckTheEnd(std::vector<TargetCheck>& checks, const std::vector<CampaignResult>& seeds, int failedSeeds,
                 int worlds) {
    const int all = static_cast<int>(seeds.size()) + failedSeeds;
    const auto through =
        std::ranges::count_if(seeds, [&](const CampaignResult& seed) { return IsThrough(seed, worlds); });
    const std::string end = worlds == 0 ? "the last boss" : fmt::format("world {}'s boss", worlds);
    checks.push_back({fmt::format("the end: {} of {} seeds beat {}", through, all, end), through == all && all > 0});
    if (worlds == 0 && !seeds.empty()) {
        CheckFights(checks, seeds);
    }
    checks.push_back({fmt::format("seeds that failed: {}", failedSeeds), failedSeeds == 0});
    int warnings = 0;
    for (const CampaignResult& seed : seeds) warnings += static_cast<int>(seed.Warnings.size());
    checks.push_back({fmt::format("content warnings: {}", warnings), warnings == 0});
}

void CheckFirstAttempts(std::vector<TargetCheck>& checks, const std::vector<StageFigures>& stages) {
    std::vector<std::string> first;
    bool holds = true;
    for (const StageFigures& stage : stages) {
        if (!IsFirstStage(stage)) continue;
        first.push_back(stage.Name() + " " + Percent(stage.FirstAttemptRate()));
        holds = holds && stage.FirstAttemptRate() >= FirstStagesLeast - Slack;
    }
    if (!first.empty()) {
        checks.push_back({fmt::format("first {} stages: {} ({:.0f} % or more)", FirstStages, fmt::join(first, ", "),
                                      100 * FirstStagesLeast),
                          holds && std::ssize(first) == FirstStages});
    }

    std::optional<double> before;
    for (int world = 1; world <= (stages.empty() ? 0 : stages.back().World); ++world) {
        double sum = 0;
        int ordinary = 0;
        for (const StageFigures& stage : stages) {
            if (stage.World != world || stage.IsBoss || IsFirstStage(stage)) continue;
            sum += stage.FirstAttemptRate();
            ++ordinary;
        }
        if (ordinary == 0) continue;
        const double rate = sum / ordinary;
        const std::string what = world == 1 ? fmt::format("ordinary stages, world 1, from 1-{}", FirstStages + 1)
                                            : fmt::format("ordinary stages, world {}", world);
        TargetCheck check = Within(what, rate, OrdinaryLeast, OrdinaryMost);
        if (before) {
            check.Measured.insert(check.Measured.size() - 1,
                                  fmt::format(", below world {}'s {}", world - 1, Percent(*before)));
            check.Holds = check.Holds && rate < *before;
        }
        checks.push_back(check);
        before = rate;
    }

    for (const StageFigures& stage : stages) {
        if (stage.IsBoss) {
            checks.push_back(Within("boss " + stage.Name(), stage.FirstAttemptRate(), BossLeast, BossMost));
        }
    }

    const auto highest = std::ranges::max_element(stages, {}, &StageFigures::MedianAttempts);
    if (highest != stages.end()) {
        checks.push_back({fmt::format("highest median attempts: {:g}, on {} ({:g} or fewer)", highest->MedianAttempts(),
                                      highest->Name(), MedianMost),
                          highest->MedianAttempts() <= MedianMost});
    }
}

// With the same gear: the tries at random start from the state of the autoplayer's first attempt.
void CheckSkill(std::vector<TargetCheck>& checks, const std::vector<CampaignResult>& seeds) {
    for (int world = SkillFromWorld; world <= WorldCount(seeds); ++world) {
        int tried = 0, autoplayerWins = 0, randomWins = 0;
        for (const CampaignResult& seed : seeds) {
            for (const StageRow& row : seed.Stages) {
                if (row.World != world || !row.TriedAtRandom) continue;
                ++tried;
                autoplayerWins += row.IsFirstAttemptWin();
                randomWins += row.WonAtRandom;
            }
        }
        const std::string what = fmt::format("skill, world {}: ", world);
        if (tried == 0) {
            checks.push_back({what + "not measured, no first attempt was also played at random", false});
            continue;
        }
        const double autoplayer = Rate(autoplayerWins, tried);
        const double random = Rate(randomWins, tried);
        checks.push_back(
            {what + fmt::format("at random {} against {} (less than half)", Percent(random), Percent(autoplayer)),
             random < SkillShare * autoplayer});
    }
}

}  // namespace

std::string CampaignToJson(const CampaignResult& result) {
    return nlohmann::json(result).dump() + "\n";
}

std::optional<CampaignResult> CampaignFromJson(std::string_view text) {
    try {
        return nlohmann::json::parse(text).get<CampaignResult>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

double StageFigures::FirstAttemptRate() const {
    return Rate(FirstAttemptWins, Seeds());
}

double StageFigures::MedianAttempts() const {
    if (Attempts.empty()) return 0;
    std::vector<int> sorted = Attempts;
    std::ranges::sort(sorted);
    const size_t middle = sorted.size() / 2;
    return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2.0;
}

int StageFigures::MostAttempts() const {
    return Attempts.empty() ? 0 : std::ranges::max(Attempts);
}

double StageFigures::RandomRate() const {
    return Rate(WonAtRandom, TriedAtRandom);
}

std::vector<StageFigures> FiguresByStage(const std::vector<CampaignResult>& seeds) {
    std::vector<StageFigures> stages;
    for (const CampaignResult& seed : seeds) {
        for (const StageRow& row : seed.Stages) {
            if (row.Attempts == 0) continue;
            auto found = std::ranges::find_if(stages, [&](const StageFigures& stage) {
                return stage.World == row.World && stage.Stage == row.Stage;
            });
            StageFigures& stage = found != stages.end()
                                      ? *found
                                      : stages.emplace_back(StageFigures{.World = row.World, .Stage = row.Stage});
            stage.IsBoss = stage.IsBoss || row.IsBoss;
            stage.Attempts.push_back(row.Attempts);
            stage.FirstAttemptWins += row.IsFirstAttemptWin();
            stage.Falls += row.Falls;
            stage.Replays += row.Replays;
            // The opening stage, which the story leads into, has no figures of its win.
            if (row.IsWon && row.Turns > 0) {
                ++stage.Wins;
                stage.MeanTurns += row.Turns;
                stage.MeanHitPointsLost += row.HitPointsLost;
            }
            stage.TriedAtRandom += row.TriedAtRandom;
            stage.WonAtRandom += row.WonAtRandom;
        }
    }
    for (StageFigures& stage : stages) {
        stage.MeanTurns = stage.Wins > 0 ? stage.MeanTurns / stage.Wins : 0;
        stage.MeanHitPointsLost = stage.Wins > 0 ? stage.MeanHitPointsLost / stage.Wins : 0;
    }
    std::ranges::sort(stages, {}, [](const StageFigures& stage) { return std::pair(stage.World, stage.Stage); });
    return stages;
}

std::vector<TargetCheck> CheckTargets(const std::vector<CampaignResult>& seeds, int failedSeeds, int worlds) {
    std::vector<TargetCheck> checks;
    CheckTheEnd(checks, seeds, failedSeeds, worlds);
    CheckFirstAttempts(checks, FiguresByStage(seeds));
    CheckSkill(checks, seeds);
    return checks;
}

// First attempts won by world, by the autoplayer and at random from the same state, as the single seed sums them up.
std::string FormatSeedTable(const std::vector<CampaignResult>& seeds) {
    const int worlds = WorldCount(seeds);
    std::string table = "| Seed |";
    for (int world = 1; world <= worlds; ++world) table += fmt::format(" World {} |", world);
    table += " Fights | Replays | Where it ended |\n|---|";
    for (int world = 1; world <= worlds; ++world) table += "---|";
    table += "---|---|---|\n";
    for (const CampaignResult& seed : seeds) {
        table += fmt::format("| {} |", seed.Seed);
        for (int world = 1; world <= worlds; ++world) {
            const FirstAttempts counts = FirstAttemptsIn(seed, world);
            table += counts.Stages == 0 ? " |"
                                        : fmt::format(" {}/{}, {}/{} |", counts.Won, counts.Stages, counts.WonAtRandom,
                                                      counts.TriedAtRandom);
        }
        int replays = 0;
        for (const StageRow& row : seed.Stages) replays += row.Replays;
        table += fmt::format(" {} | {} | {} |\n", seed.Fights, replays, WhereItEnded(seed));
    }
    return table;
}

std::string FormatStageTable(const std::vector<StageFigures>& stages) {
    std::string table =
        "| Stage | Seeds | First attempts won | Median attempts | Most | Falls | Replays | Turns | Hit points lost | "
        "At "
        "random |\n"
        "|---|---|---|---|---|---|---|---|---|---|\n";
    for (const StageFigures& stage : stages) {
        const std::string random = stage.TriedAtRandom > 0 ? Percent(stage.RandomRate()) : "";
        const std::string wins =
            stage.Wins > 0 ? fmt::format("{:.1f} | {:.1f}", stage.MeanTurns, stage.MeanHitPointsLost) : " | ";
        table += fmt::format("| {}{} | {} | {} | {:g} | {} | {} | {} | {} | {} |\n", stage.Name(),
                             stage.IsBoss ? " B" : "", stage.Seeds(), Percent(stage.FirstAttemptRate()),
                             stage.MedianAttempts(), stage.MostAttempts(), stage.Falls, stage.Replays, wins, random);
    }
    return table;
}

std::string FormatTargets(const std::vector<TargetCheck>& targets) {
    std::string lines;
    for (const TargetCheck& target : targets) lines += fmt::format("{} {}\n", target.Measured, Verdict(target.Holds));
    return lines;
}

std::string FormatWarnings(const std::vector<CampaignResult>& seeds) {
    struct Seen {
        int Count = 0;
        std::vector<uint64_t> Seeds;
    };
    std::map<std::string, Seen> byText;
    for (const CampaignResult& seed : seeds) {
        for (const std::string& warning : seed.Warnings) {
            Seen& seen = byText[warning];
            ++seen.Count;
            if (seen.Seeds.empty() || seen.Seeds.back() != seed.Seed) seen.Seeds.push_back(seed.Seed);
        }
    }
    std::string lines;
    for (const auto& [text, seen] : byText) {
        lines += fmt::format("{} times, seeds {}: {}\n", seen.Count, fmt::join(seen.Seeds, ", "), text);
    }
    return lines;
}

std::string SummaryJson(const std::vector<CampaignResult>& seeds, int failedSeeds, int worlds) {
    int stagesWon = 0, fights = 0, warnings = 0, atTheEnd = 0;
    for (const CampaignResult& seed : seeds) {
        stagesWon += seed.StagesWon();
        fights += seed.Fights;
        warnings += static_cast<int>(seed.Warnings.size());
        atTheEnd += IsThrough(seed, worlds);
    }
    return fmt::format(
        "{{\"stages_won\": {}, \"fights\": {}, \"errors\": {}, \"warnings\": {}, \"seeds\": {}, \"reached_the_end\": "
        "{}}}\n",
        stagesWon, fights, failedSeeds, warnings, std::ssize(seeds) + failedSeeds, atTheEnd);
}

}  // namespace pelrook
