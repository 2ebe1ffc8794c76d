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
            // The bars are the screens' to draw, and a crab hit again on its fuse is the fight's own affair: neither
            // says anything of the sheets.
            if (warning.ends_with("\"UIStatusBarCharacter\" is missing")) continue;
            if (warning.starts_with("Bomb mode monster should not be targeted again")) continue;
            ADD_FAILURE() << "Level, row " << level->Id << ": " << warning;
        }
        LeaveScene();
    }
}

}  // namespace
}  // namespace pelrook
