// Plays the first turns of every shipped stage, where a wave that does not fit the board says so only in the log.
#include "player/heroes/PlayerHeroManager.h"
#include "support/BattleTest.h"

namespace pelrook {
namespace {

using ShippedStages = BattleTest;

TEST_F(ShippedStages, EachStartsAndPlaysItsFirstTurnsWithoutAWarning) {
    Equip({"weaponSword", "weaponHammer", "weaponBow"});
    for (const LevelConfig* level : GetPlayer().Configs().Levels.GetConfigs()) {
        // Wounds carry over, and a hero who starts a stage dead plays none of it.
        GetPlayer().HeroManager().InstantHeal(HeroConfigs::DefaultHeroId);
        StartLevel(level->WorldId, level->Index);
        RunToNextChoice();
        EXPECT_TRUE(IsIn<GameStateRotating>() && !Monsters().empty()) << "Level, row " << level->Id << ": no fight";
        for (int turn = 0; turn < 8 && IsIn<GameStateRotating>(); ++turn) PlayTurn();
        for (const std::string& warning : TakeWarnings()) {
            // A crab hit again on its fuse is the fight's own affair, and says nothing of the sheets.
            if (warning.starts_with("Bomb mode monster should not be targeted again")) continue;
            ADD_FAILURE() << "Level, row " << level->Id << ": " << warning;
        }
        LeaveScene();
    }
}

}  // namespace
}  // namespace pelrook
