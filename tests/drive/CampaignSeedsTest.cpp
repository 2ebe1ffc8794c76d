/*
 * Checks the figures, targets and tables that sum up a campaign played with several seeds, and the
 * way a child process is started and hands back its result. Most tests start from the same four
 * made-up results of Seeds, whose rows come from Row and Boss, so each expected number can be
 * worked out by hand from the attempts given there. A change to one of those rows shifts the
 * expected texts of several tests at once.
 */
#include <gmock/gmock.h>

#include "drive/CampaignSeeds.h"

namespace pelrook {
namespace {

using testing::ElementsAre;

// Won at the given attempt, after a try at random that won or lost.
StageRow Row(int world, int stage, int attempts, bool wonAtRandom = false) {
    // All figures follow from the attempts, the last of which is a win: Row(1, 3, 2) has 1 fall, 1
    // replay, 8 turns and 20 hit points lost.
    return {.World = world,
            .Stage = stage,
            .Attempts = attempts,
            .Falls = attempts - 1,
            .Replays = attempts - 1,
            .Turns = 6 + attempts,
            .HitPointsLost = 10 * attempts,
            .IsWon = true,
            .WonAtRandom = wonAtRandom,
            .TriedAtRandom = true};
}

// A boss row keeps TriedAtRandom set and WonAtRandom false, so it counts as a lost try in the
// rates at random.
StageRow Boss(int world, int stage, int attempts) {
    StageRow row = Row(world, stage, attempts);
    row.IsBoss = true;
    return row;
}

// The stage that the story leads into: only its attempt.
const StageRow Opening{.World = 1, .Stage = 1, .Attempts = 1, .IsWon = true};

// Two small worlds of five and two stages. Seed 4 is stuck on the last boss, and a fifth seed failed.
std::vector<CampaignResult> Seeds() {
    std::vector<CampaignResult> seeds{
        {.Seed = 1,
         .Stages = {Opening, Row(1, 2, 1, true), Row(1, 3, 1), Row(1, 4, 1), Boss(1, 5, 2), Row(2, 1, 1),
                    Boss(2, 2, 1)},
         .Fights = 90,
         .ReachedTheEnd = true},
        {.Seed = 2,
         .Stages = {Opening, Row(1, 2, 1), Row(1, 3, 2), Row(1, 4, 1), Boss(1, 5, 2), Row(2, 1, 1, true),
                    Boss(2, 2, 3)},
         .Fights = 100,
         .ReachedTheEnd = true},
        {.Seed = 3,
         .Stages = {Opening, Row(1, 2, 1), Row(1, 3, 1), Row(1, 4, 1), Boss(1, 5, 1), Row(2, 1, 2, true),
                    Boss(2, 2, 9)},
         .Fights = 120,
         .ReachedTheEnd = true},
        {.Seed = 4,
         .Stages = {Opening, Row(1, 2, 1), Row(1, 3, 1), Row(1, 4, 1), Boss(1, 5, 1), Row(2, 1, 1), Boss(2, 2, 12)},
         .Fights = 600,
         .IsStuck = true,
         .Warnings = {"No monster noSuchMonster", "No monster noSuchMonster"}},
    };
    // Row assumes a win at the last attempt, which would leave 11 falls. This seed never won, so
    // all 12 attempts are falls, while the replays stay at 11.
    StageRow& stuck = seeds[3].Stages.back();
    stuck.IsWon = false;
    stuck.Falls = 12;
    return seeds;
}

TEST(CampaignSeedsTest, SumsUpEachStageAcrossTheSeeds) {
    const std::vector<StageFigures> stages = FiguresByStage(Seeds());
    std::vector<std::string> names;
    names.reserve(stages.size());
    for (const StageFigures& stage : stages) names.push_back(stage.Name() + (stage.IsBoss ? " B" : ""));
    EXPECT_THAT(names, ElementsAre("1-1", "1-2", "1-3", "1-4", "1-5 B", "2-1", "2-2 B"));

    const StageFigures& lastBoss = stages.back();
    // One entry per seed; with an even number of them the median is the mean of the middle two, (3
    // + 9) / 2 = 6.
    EXPECT_THAT(lastBoss.Attempts, ElementsAre(1, 3, 9, 12));
    EXPECT_DOUBLE_EQ(lastBoss.MedianAttempts(), 6);
    EXPECT_EQ(lastBoss.MostAttempts(), 12);
    EXPECT_DOUBLE_EQ(lastBoss.FirstAttemptRate(), 0.25);
    EXPECT_EQ(lastBoss.Falls, 0 + 2 + 8 + 12);
    // The means are of the wins alone.
    EXPECT_EQ(lastBoss.Wins, 3);
    // Turns are 6 plus the attempts, so wins at attempts 1, 3 and 9 give 7, 9 and 15. The stuck
    // seed's 18 stays out.
    EXPECT_DOUBLE_EQ(lastBoss.MeanTurns, (7 + 9 + 15) / 3.0);
    EXPECT_DOUBLE_EQ(lastBoss.MeanHitPointsLost, (10 + 30 + 90) / 3.0);

    EXPECT_DOUBLE_EQ(stages[2].MedianAttempts(), 1);
    // Stage 2-1 was won at random by seeds 2 and 3 of the four.
    EXPECT_DOUBLE_EQ(stages[5].RandomRate(), 0.5);
    // The opening stage has neither a try at random nor figures of its win.
    EXPECT_EQ(stages[0].TriedAtRandom, 0);
    EXPECT_EQ(stages[0].Wins, 0);
    // The opening still counts as won at the first attempt, though it adds nothing to Wins.
    EXPECT_DOUBLE_EQ(stages[0].FirstAttemptRate(), 1);
}

TEST(CampaignSeedsTest, ChecksEveryTargetWithWhatWasMeasured) {
    // The 1 is the number of failed seeds, which raises the first line to 3 of 5, while the rates
    // are still over the four results. World 2's skill line pools both stages: at random 2 + 0 of
    // 8 tries won, 25 %, against 3 + 1 of 8 first attempts, 50 %.
    EXPECT_EQ(FormatTargets(CheckTargets(Seeds(), 1, 0)),
              "the end: 3 of 5 seeds beat the last boss MISSED\n"
              "fights: 90 to 600 a seed (250 or fewer) MISSED\n"
              "fights: median 110, 4 of 4 seeds at 80 or more (the median and 4 of them) ok\n"
              "seeds that failed: 1 MISSED\n"
              "content warnings: 2 MISSED\n"
              "first 3 stages: 1-1 100 %, 1-2 100 %, 1-3 75 % (90 % or more) MISSED\n"
              "ordinary stages, world 1, from 1-4: 100 % (55-90) MISSED\n"
              "ordinary stages, world 2: 75 % (55-90, below world 1's 100 %) ok\n"
              "boss 1-5: 50 % (30-70) ok\n"
              "boss 2-2: 25 % (30-70) MISSED\n"
              "highest median attempts: 6, on 2-2 (5 or fewer) MISSED\n"
              // Exactly half is not less than half.
              "skill, world 2: at random 25 % against 50 % (less than half) MISSED\n");

    // The first two seeds alone reach the end in time, and their skill shows.
    std::vector<CampaignResult> two = Seeds();
    // With these two, stage 2-1 is won at the first attempt by both, so world 2 is no longer below
    // world 1. Its skill line now holds: 1 of 4 at random is less than half of 3 of 4.
    two.resize(2);
    const std::vector<TargetCheck> checks = CheckTargets(two, 0, 0);
    std::vector<std::string> missed;
    for (const TargetCheck& check : checks) {
        if (!check.Holds) missed.push_back(check.Measured);
    }
    EXPECT_THAT(missed,
                ElementsAre("first 3 stages: 1-1 100 %, 1-2 100 %, 1-3 50 % (90 % or more)",
                            "ordinary stages, world 1, from 1-4: 100 % (55-90)",
                            "ordinary stages, world 2: 100 % (55-90, below world 1's 100 %)", "boss 1-5: 0 % (30-70)"))
        << FormatTargets(checks);
}

// The floor of fights is read over the median seed and over nine seeds in ten; the ceiling holds for every seed.
TEST(CampaignSeedsTest, TheFewestFightsAreReadOverTheMedianAndNineSeedsInTen) {
    struct Case {
        std::vector<int> fights;
        bool holds;
    };
    // Nine in ten of 20 seeds is 18. Two values under 80 leave exactly 18, and the third one set
    // below leaves 17, with the median still at 155.
    const std::vector<int> twoShort{78,  79,  80,  90,  100, 110, 120, 130, 140, 150,
                                    160, 170, 180, 190, 200, 210, 220, 230, 240, 250};
    std::vector<int> threeShort = twoShort;
    threeShort[2] = 79;
    const std::vector<Case> cases{
        {twoShort, true},
        {threeShort, false},
        {{60, 80, 80, 80, 80, 80, 80, 80, 80, 80}, true},
        // The median reaches the floor, but too few seeds do.
        {{60, 70, 70, 80, 80, 80, 80, 80, 80, 80}, false},
        {{79, 79, 79, 79, 79, 90, 90, 90, 90, 90}, false},
    };
    for (const Case& c : cases) {
        std::vector<CampaignResult> seeds;
        for (int fights : c.fights) {
            // The number is read before the push, so seeds count from 1. The opening is their only
            // stage, as this test looks at the fights alone.
            seeds.push_back({.Seed = seeds.size() + 1, .Stages = {Opening}, .Fights = fights, .ReachedTheEnd = true});
        }
        const std::vector<TargetCheck> checks = CheckTargets(seeds, 0, 0);
        // Found by its text and not by its place in the list. The word median tells it from the
        // line of the ceiling, which also starts with "fights:".
        const auto floor = std::ranges::find_if(
            checks, [](const TargetCheck& check) { return check.Measured.starts_with("fights: median"); });
        ASSERT_NE(floor, checks.end());
        EXPECT_EQ(floor->Holds, c.holds) << floor->Measured;
    }
    std::vector<CampaignResult> over{{.Seed = 1, .Stages = {Opening}, .Fights = 251, .ReachedTheEnd = true}};
    EXPECT_THAT(FormatTargets(CheckTargets(over, 0, 0)),
                testing::HasSubstr("fights: 251 to 251 a seed (250 or fewer) MISSED\n"));
}

TEST(CampaignSeedsTest, AFewWorldsEndOnTheirLastBoss) {
    std::vector<CampaignResult> seeds = Seeds();
    // Each seed now ends on boss 1-5, which all four won, so seed 4 counts as reaching the end
    // although its IsStuck is still set.
    for (CampaignResult& seed : seeds) std::erase_if(seed.Stages, [](const StageRow& row) { return row.World > 1; });
    const std::string targets = FormatTargets(CheckTargets(seeds, 0, 1));
    // With one world asked for, the failed seeds follow the end directly: the two lines on fights
    // are left out.
    EXPECT_THAT(targets, testing::StartsWith("the end: 4 of 4 seeds beat world 1's boss ok\nseeds that failed:"));
    EXPECT_THAT(SummaryJson(seeds, 0, 1), testing::HasSubstr("\"seeds\": 4, \"reached_the_end\": 4}"));
}

TEST(CampaignSeedsTest, TablesBySeedAndByStage) {
    std::vector<CampaignResult> seeds = Seeds();
    // A world's cell holds wins at the first attempt, then wins at random. Seed 1 took two
    // attempts on 1-5, hence 4/5, and the opening has no try at random, hence 1/4. Seed 2's 3
    // attempts on 2-2 get no note, seed 3's 9 do.
    EXPECT_EQ(FormatSeedTable(seeds),
              "| Seed | World 1 | World 2 | Fights | Replays | Where it ended |\n"
              "|---|---|---|---|---|---|\n"
              "| 1 | 4/5, 1/4 | 2/2, 0/2 | 90 | 1 | the last boss |\n"
              "| 2 | 3/5, 0/4 | 1/2, 1/2 | 100 | 4 | the last boss |\n"
              "| 3 | 5/5, 0/4 | 0/2, 1/2 | 120 | 9 | the last boss; 2-2 took 9 attempts |\n"
              "| 4 | 5/5, 0/4 | 1/2, 0/2 | 600 | 11 | stuck on 2-2; 2-2 took 12 attempts |\n");
    const std::string stages = FormatStageTable(FiguresByStage(seeds));
    // The last three cells stay empty, not zero, because the opening has no figures of a win and
    // no try at random.
    EXPECT_THAT(stages, testing::HasSubstr("| 1-1 | 4 | 100 % | 1 | 1 | 0 | 0 |  |  |  |\n"));
    EXPECT_THAT(stages, testing::HasSubstr("| 2-2 B | 4 | 25 % | 6 | 12 | 22 | 21 | 10.3 | 43.3 | 0 % |\n"));
    // The same text as seed 4's two, so they merge into one line: 3 times in all, with each seed
    // named once.
    seeds[1].Warnings = {"No monster noSuchMonster"};
    EXPECT_EQ(FormatWarnings(seeds), "3 times, seeds 2, 4: No monster noSuchMonster\n");
    // Three seeds won 7 stages and the stuck one 6, which makes 27. The failed seed counts under
    // errors and seeds.
    EXPECT_EQ(SummaryJson(seeds, 1, 0),
              "{\"stages_won\": 27, \"fights\": 910, \"errors\": 1, \"warnings\": 3, \"seeds\": 5, "
              "\"reached_the_end\": 3}\n");
}

TEST(CampaignSeedsTest, AChildHandsItsRowsOverWhole) {
    // The stuck seed is the one whose falls do not follow from its attempts, and it carries
    // warnings too.
    const CampaignResult seed = Seeds().back();
    const std::optional<CampaignResult> read = CampaignFromJson(CampaignToJson(seed));
    ASSERT_TRUE(read);
    // Comparing the texts covers each field that is written, but not one missing from both, so a
    // few are also read back by value.
    EXPECT_EQ(CampaignToJson(*read), CampaignToJson(seed));
    EXPECT_EQ(read->Stages.back().Falls, 12);
    EXPECT_EQ(read->Stages.back().Replays, 11);
    EXPECT_TRUE(read->IsStuck);
    // Empty text, a field of the wrong type and text cut short must all give no result instead of
    // half a one.
    for (const char* broken : {"", "{\"Seed\": \"one\"}", "[1, 2"}) EXPECT_FALSE(CampaignFromJson(broken)) << broken;
}

TEST(CampaignSeedsTest, AChildGetsTheSameOptionsForItsOwnSeed) {
    // Left with --seeds, a child would start children of its own.
    const std::vector<std::string> given{"--seed",   "3",          "--tables", "sheets", "--data-dir=runs",
                                         "campaign", "--seeds=20", "--worlds", "2",      "--jobs",
                                         "4"};
    // Options come as "--name value" or "--name=value", and a dropped one must take its value
    // along. Without a fourth argument the child gets no --data-dir at all, not even the one given
    // here.
    EXPECT_THAT(ChildCommandLine(given, 7, "runs/seed-7.json"),
                ElementsAre("--seed", "7", "--tables", "sheets", "campaign", "--worlds", "2", "--rows-file",
                            "runs/seed-7.json"));
    // The fourth argument becomes the child's own --data-dir, in place of the given "runs".
    EXPECT_THAT(ChildCommandLine(given, 7, "runs/seed-7.json", "runs/seed-7"),
                ElementsAre("--seed", "7", "--data-dir", "runs/seed-7", "--tables", "sheets", "campaign", "--worlds",
                            "2", "--rows-file", "runs/seed-7.json"));
}

}  // namespace
}  // namespace pelrook
