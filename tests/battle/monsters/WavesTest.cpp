/*
 * Checks when waves come, which groups of a wave are let in, and how spawning hands over to play.
 * The waves are written as text in the arena's settings, and StartArena returns with the first
 * spawn already on the board, so later turns or direct calls to SpawnMonsters show what the
 * following waves add.
 */
#include "battle/RulesTest.h"
#include "battle/monsters/WaveController.h"
#include "engine/core/Clock.h"

namespace pelrook {
namespace {

using testing::Contains;
using testing::HasSubstr;

using WavesTest = RulesTest;

TEST_F(WavesTest, TheFirstSpawnBringsEasyBossAndQuestWavesAndTheBossOnlyOnce) {
    StartArena({.MainQuests = "acorn/99",
                .EasyWave = "Triangle/woodlog/3/3",
                .HardWaves = {"Random/eye/1/5", "Random/wolf/1/5", "Random/eye/1/5", "Random/acorn/1/5"},
                .MaxHardMonster = 40,
                .RoundCountBetweenWaves = 1});
    Journal ids;
    for (const auto& monster : Monsters()) ids.Note(monster->Id());
    // The wolf is third in reading order among the ids of the hard waves but is brought at once as
    // the boss, while the eyes are left for later spawns.
    EXPECT_EQ(ids.Take(), "woodlog woodlog woodlog wolf acorn");
    EXPECT_EQ(Screens().Shown.Take(), "bossIntro");

    // The comma puts both steps in the loop body: each pass spawns and then moves the wave's round
    // count on by one, so every pass is a new round to the controller.
    for (int i = 0; i < 15; ++i) Game().Waves().SpawnMonsters(), ++State().WaveRoundCount;
    EXPECT_EQ(CountOf("wolf"), 1);
    EXPECT_GT(CountOf("eye"), 0);
}

TEST_F(WavesTest, MonstersAppearOneAfterTheOtherAndThenPlayGoesOn) {
    StartArena({.EasyWave = "Triangle/woodlog/3/3,Random/acorn/2/5"});
    StartLevel("w01", 0);
    ASSERT_TRUE(RunUntilIn<GameSpawnMonsters>());
    const double start = Clock::GameTime();
    std::vector<double> times;
    Game().Events().MonsterSpawnedEvent.Subscribe(&Game(), [&] { times.push_back(Clock::GameTime() - start); });
    ASSERT_TRUE(RunUntil([this] { return State().TotalRoundCount == 1; }));
    times.push_back(Clock::GameTime() - start);
    // Three woodlogs and two acorns appear 0.1 seconds apart, from 0.25 to 0.65, and the last
    // entry is the start of round one, another 0.1 later.
    EXPECT_THAT(times, testing::Pointwise(testing::DoubleNear(0.03), std::vector{.25, .35, .45, .55, .65, .75}));
}

TEST_F(WavesTest, AWaveComesByItsPeriodWithTheGroupsThatFitUnderTheCap) {
    StartArena({.EasyWave = "Random/woodlog/2/5,Random/acorn/1/5", .MaxEasyMonster = 4});
    WasteTurn();
    EXPECT_EQ(Monsters().size(), 3u);
    // Three monsters stand under a cap of 4. Two more woodlogs would make 5, so that group is left
    // out whole, but the single acorn makes 4 and comes.
    WasteTurn();
    EXPECT_EQ(CountOf("woodlog"), 2);
    EXPECT_EQ(CountOf("acorn"), 2);
}

TEST_F(WavesTest, MonstersThatLiveOutTheirTimeMakeRoomForTheNextWave) {
    StartArena({.EasyWave = "Random/snowman/2/5", .MaxEasyMonster = 2, .RoundCountBetweenWaves = 99});
    const Ref<Character> first = Monsters().front();
    WasteTurn();
    EXPECT_EQ(Monsters().front(), first);
    WasteTurn();
    // The period is 99 rounds, so the new pair came because the old one had gone. The count is
    // asserted before front() is called, which needs a list that is not empty.
    ASSERT_EQ(CountOf("snowman"), 2);
    EXPECT_NE(Monsters().front(), first);
}

TEST_F(WavesTest, AnUnknownMonsterIsSkippedAndStopsNothing) {
    StartArena({.EasyWave = "Random/nobody/2/5,Random/acorn/1/5"});
    EXPECT_EQ(Monsters().size(), 1u);
    EXPECT_THAT(TakeWarnings(), Contains(HasSubstr("nobody")));

    RunFor(1);
    const int messages = Game().Stats().MonsterWaveCount;
    Game().Waves().SpawnMonsters("nobody", 3, SpawnPattern::Triangle, {2, 4}, false);
    RunFor(1);
    // The wave is counted once even though its monster is unknown and nobody appears.
    EXPECT_EQ(Game().Stats().MonsterWaveCount, messages + 1);
}

}  // namespace
}  // namespace pelrook
