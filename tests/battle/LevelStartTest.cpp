// A stage starts only with a hero to play it.
#include "support/BattleTest.h"

namespace pelrook {
namespace {

using LevelStart = BattleTest;

TEST_F(LevelStart, TablesWithoutTheDefaultHeroStartNoStageAndSaySo) {
    std::string heroes(MakeBundle().Text(ConfigType::Hero));
    heroes.replace(heroes.find("heroTheobald\tTRUE"), 17, "heroTheobald\tFALSE");
    OwnSheets[ConfigType::Hero] = heroes;
    StartLevel("w00", 0);
    EXPECT_FALSE(Game().IsReadyToStart());
    EXPECT_THAT(TakeWarnings(), testing::Contains("GameController::SetLevel() there is no hero to play w00L00"));
}

}  // namespace
}  // namespace pelrook
