// Every stage of the shipped tables, played by the autoplayer to a win, to a loss and at random. A few seeds run with
// the other tests; PELROOK_STAGE_SEEDS=20 plays twenty of each and prints, for the autoplayer that plays to win and for
// the one that taps at random, the share of first attempts won on each stage (won without falling once), from full
// health, with the gear that the test gives, and the rounds and hit points that such a win took. The rounds are
// counted to the end of the main quests, which is the win; PELROOK_TABLES names a folder of sheets that replace the
// shipped ones of the same name, and one with a generous TurnCount shows from them how many turns a stage needs.
// PELROOK_STAGE_PROFILES names a folder where each run leaves the player's profile as its stages left it, so that two
// builds can be shown to play the same (tools/same-play).
#include <array>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <numeric>
#include <random>

#include <fmt/ranges.h>

#include "battle/GameOverContinueManager.h"
#include "common/config/ConfigsManager.h"
#include "drive/Autoplayer.h"
#include "drive/Driver.h"
#include "drive/RuleNotes.h"
#include "player/account/PlayerTutorialManager.h"
#include "player/heroes/HeroData.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/heroes/PlayerWeaponManager.h"
#include "player/worlds/PlayerLevelManager.h"
#include "support/BattleTest.h"

namespace pelrook {
namespace {

// The tries that a stage gets to be won once.
constexpr int MostSeedsToWin = 12;

int SeedCount() {
    const char* count = std::getenv("PELROOK_STAGE_SEEDS");
    return count ? std::max(1, std::atoi(count)) : 2;
}

// The levels that the hero and every weapon gain before a world's stages; PELROOK_STAGE_LEVELS sets them for all.
int LevelsFor(const std::string& worldId) {
    const char* levels = std::getenv("PELROOK_STAGE_LEVELS");
    return levels ? std::max(0, std::atoi(levels)) : 2 + 2 * (worldId.back() - '0');
}

bool PrintsWinRates() {
    return std::getenv("PELROOK_STAGE_SEEDS") != nullptr;
}

void KeepProfile(const std::string& name, const std::string& json) {
    const char* folder = std::getenv("PELROOK_STAGE_PROFILES");
    if (!folder) return;
    std::ofstream out(std::string(folder) + "/" + name + ".json", std::ios::binary);
    out << json;
    EXPECT_TRUE(out.flush()) << "Could not write the profile of " << name << " into " << folder;
}

struct Stages {
    std::string WorldId;
    PlayStyle Style = PlayStyle::ToWin;

    friend void PrintTo(const Stages& stages, std::ostream* out) { *out << stages.Name(); }
    std::string Name() const { return WorldId + std::array{"Won", "AtRandom", "Lost"}[static_cast<size_t>(Style)]; }
};

// The sheets of the folder that PELROOK_TABLES names, by the table that each one replaces.
Sheets SheetsToTry() {
    const char* folder = std::getenv("PELROOK_TABLES");
    if (!folder) return {};
    ConfigsData replacements;
    ConfigsManager::ReplaceSheets(replacements, folder);
    return replacements.Data();
}

class StagesTest : public BattleTest, public testing::WithParamInterface<Stages> {
protected:
    StagesTest() { OwnSheets = SheetsToTry(); }

    // A hero who has kept up with the game: a person who reaches a world has levelled up on the worlds before it.
    void Strengthen(int levels) {
        Player& player = GetPlayer();
        for (const WeaponConfig* config : player.Configs().Weapons.GetConfigs()) {
            for (int i = 0; i < levels; ++i) {
                const WeaponData* weapon = player.WeaponManager().GetWeapon(config->Id);
                if (weapon && weapon->IsMaxed()) break;
                player.WeaponManager().AddXP(config->Id, weapon ? weapon->XPNeeded() : 1);
                if (weapon) player.WeaponManager().LevelUp(config->Id);
            }
        }
        PlayerHeroManager& heroes = player.HeroManager();
        const HeroData& hero = *heroes.GetHeroData(HeroConfigs::DefaultHeroId);
        for (int i = 0; i < levels && !hero.IsMaxed(); ++i) {
            heroes.AddXP(hero.Id(), hero.XPNeeded());
            heroes.LevelUp(hero.Id());
        }
    }

    struct Outcome {
        bool Won = false;
        bool Fell = false;

        // To the end of the main quests, which wins the level; the fight goes on for the secondary quest.
        int Rounds = 0;
    };

    // Fighting on after a fall while it may, unless it plays to lose.
    Outcome Play(uint64_t seed) {
        const bool fightsOn = GetParam().Style != PlayStyle::ToLose;
        Autoplayer autoplayer({.Style = GetParam().Style, .Seed = seed});
        bool fell = false;
        const auto isClosed = [&] {
            autoplayer.Act();
            GameOverContinueManager& offer = Game().GameOverManager();
            fell = fell || offer.IsOfferActive();
            if (offer.IsOfferActive() && fightsOn && offer.CanOfferContinue()) offer.AcceptOffer(true);
            if (offer.IsOfferActive()) offer.DeclineOffer();
            return Screens().AreResultsShown;
        };
        try {
            EXPECT_TRUE(RunUntil(isClosed, 3600)) << "Stuck in " << Game().FSM().CurrentStateName();
        } catch (const DriveError& stuck) {
            ADD_FAILURE() << stuck.what();
        }
        return {State().IsLevelWin(), fell, autoplayer.WonInRound()};
    }
};

TEST_P(StagesTest, EveryStagePlaysToItsClose) {
    const Stages& stages = GetParam();
    if (stages.Style != PlayStyle::ToLose) Strengthen(LevelsFor(stages.WorldId));
    std::vector<const LevelConfig*> rows = GetPlayer().LevelManager().GetLevelConfigs(stages.WorldId);
    ASSERT_EQ(rows.size(), 10u);
    for (const LevelConfig* row : rows) {
        int wins = 0;
        int losses = 0;
        int firstAttemptWins = 0;
        std::vector<int> rounds;
        int hitPointsLost = 0;
        // A stage that the seeds of the rates never saw won gets a few more tries: many are lost a third of the time.
        const auto isPlayedOn = [&](int seed) {
            return seed <= SeedCount() || (stages.Style == PlayStyle::ToWin && wins == 0 && seed <= MostSeedsToWin);
        };
        for (int seed = 1; isPlayedOn(seed); ++seed) {
            Seed = static_cast<uint64_t>(seed);
            StartLevel(stages.WorldId, row->Index);
            const HeroData& hero = *GetPlayer().HeroManager().GetHeroData(HeroConfigs::DefaultHeroId);
            const int hitPointsBefore = hero.Profile.HP;
            const Outcome outcome = Play(Seed);
            (outcome.Won ? wins : losses) += 1;
            if (outcome.Won && !outcome.Fell && seed <= SeedCount()) {
                ++firstAttemptWins;
                rounds.push_back(outcome.Rounds);
                hitPointsLost += hitPointsBefore - hero.Profile.HP;
            }
            GetPlayer().HeroManager().Heal(HeroConfigs::DefaultHeroId, 10000);
            LeaveScene();
            for (const std::string& warning : TakeWarnings()) {
                if (!IsRuleNote(warning)) ADD_FAILURE() << row->Id << ": " << warning;
            }
        }
        if (stages.Style != PlayStyle::ToLose && PrintsWinRates()) {
            const int won = std::max(1, firstAttemptWins);
            std::ranges::sort(rounds);
            std::cout << fmt::format(
                "{} {} first attempts won {:>3} %, in {:>2} rounds, losing {:>3} of {} hit points; rounds {}\n",
                stages.Name(), row->Id, 100 * firstAttemptWins / SeedCount(),
                std::accumulate(rounds.begin(), rounds.end(), 0) / won, hitPointsLost / won,
                GetPlayer().HeroManager().GetHeroData(HeroConfigs::DefaultHeroId)->GetHPMax(), fmt::join(rounds, " "));
        }
        if (stages.Style == PlayStyle::ToWin) {
            EXPECT_GT(wins, 0) << row->Id << " was never won";
        } else if (stages.Style == PlayStyle::ToLose) {
            EXPECT_GT(losses, 0) << row->Id << " was never lost";
        }
    }
    KeepProfile(stages.Name(), GetPlayer().ToJson());
}

std::vector<Stages> EveryWorldInEveryStyle() {
    std::vector<Stages> all;
    for (const char* worldId : {"w00", "w01", "w02", "w03", "w04"}) {
        for (const PlayStyle style : {PlayStyle::ToWin, PlayStyle::ToLose, PlayStyle::AtRandom}) {
            all.push_back({worldId, style});
        }
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Worlds, StagesTest, testing::ValuesIn(EveryWorldInEveryStyle()),
                         [](const auto& info) { return info.param.Name(); });

class FirstStageTest : public BattleTest, public testing::WithParamInterface<uint64_t> {};

// The quests are explained at the end of the third round: a new player who plays well must still be fighting then.
TEST_P(FirstStageTest, LastsUntilTheQuestsAreExplained) {
    Seed = GetParam();
    StartLevel("w00", 0);
    Autoplayer autoplayer({.Style = PlayStyle::ToWin, .Seed = Seed});
    ASSERT_TRUE(RunUntil(
        [&] {
            autoplayer.Act();
            return Screens().AreResultsShown;
        },
        3600));
    EXPECT_TRUE(State().IsLevelWin());
    EXPECT_TRUE(GetPlayer().TutorialManager().IsTutorialCompleted(TutorialType::InGameQuests))
        << "won in round " << State().TotalRoundCount;
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstStageTest, testing::Range<uint64_t>(1, 7));

class LeavingTest : public BattleTest {};

// Going back to the map at any frame leaves no callback behind that reaches into the fight: a spawn, a burst, a
// delayed continue offer or an outro.
TEST_F(LeavingTest, TheFightCanBeLeftAtAnyFrame) {
    std::mt19937 frames(7);
    for (const auto& [worldId, levelIndex] : {std::pair{"w00", 9}, {"w02", 4}, {"w03", 9}, {"w04", 6}, {"w04", 9}}) {
        for (int attempt = 0; attempt < 4; ++attempt) {
            StartLevel(worldId, levelIndex);
            Autoplayer autoplayer({.Style = attempt % 2 ? PlayStyle::AtRandom : PlayStyle::ToLose, .Seed = frames()});
            const int frameCount = std::uniform_int_distribution(1, 3600)(frames);
            for (int frame = 0; frame < frameCount && !Screens().AreResultsShown; ++frame) {
                autoplayer.Act();
                Step();
            }
            LeaveScene();
            RunFor(3);
            GetPlayer().HeroManager().Heal(HeroConfigs::DefaultHeroId, 10000);
        }
    }
}

}  // namespace
}  // namespace pelrook
