// Plays the first turns of every shipped stage, where a wave that does not fit the board says so only in the log.
#include "support/BattleTest.h"

namespace pelrook {
namespace {

using ShippedStages = BattleTest;

TEST_F(ShippedStages, EachStartsAndPlaysItsFirstTurnsWithoutAWarning) {
    Equip({"weaponSword", "weaponHammer", "weaponBow"});
    for (const LevelConfig* level : GetPlayer().Configs().Levels.GetConfigs()) {
        StartLevel(level->WorldId, level->Index);
        RunToNextChoice();
        for (int turn = 0; turn < 8 && IsIn<GameStateRotating>(); ++turn) PlayTurn();
        for (const std::string& warning : TakeWarnings()) {
            // The bars are the screens' to draw, and say nothing of the sheets.
            if (warning.ends_with("\"UIStatusBarCharacter\" is missing")) continue;
            ADD_FAILURE() << "Level, row " << level->Id << ": " << warning;
        }
        LeaveScene();
    }
}

}  // namespace
}  // namespace pelrook
