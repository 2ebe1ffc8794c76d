/*
 * Builds a level from a row of the test tables and checks how it answers about monster boosts and
 * quests. StagePlay is both the fixture and the LevelWorld that the level is given, so Play passes
 * itself in. Hunt is a goal that listens to no event: a test sets its flag by hand and asks the
 * level again.
 */
#include "data/LevelData.h"

#include "support/EngineTest.h"
#include "support/Tables.h"

namespace pelrook {
namespace {

struct Hunt : LevelGoal {
    explicit Hunt(std::string monsterId) : MonsterId(std::move(monsterId)) {}

    void Register(GameEvents&) override {}
    void UnRegister(GameEvents&) override {}
    bool IsCompleted() const override { return IsDone; }
    std::string GetDescription() const override { return "Hunt " + MonsterId; }
    bool TargetsMonster(std::string_view id) const override { return id == MonsterId; }

    std::string MonsterId;
    bool IsDone = false;
};

class StagePlay : public EngineTest, LevelWorld {
protected:
    std::shared_ptr<LevelData> Play(const char* id) {
        // The id must name a Level row of the tables, since the result of Get is dereferenced at
        // once.
        return LevelData::CreateCustomLevel(*_configs->Levels.Get(id), *this, id, std::nullopt, nullptr,
                                            _configs->Monsters);
    }

private:
    const WorldConfig& GetWorldConfig() const override { return _configs->Worlds.GetConfigByIndex(1); }
    int GetLevelPlayCount(const std::string&) const override { return 0; }
    void IncreasePlayCount(const std::string&) override {}

    const std::shared_ptr<GameConfigs> _configs = MakeConfigs();
};

TEST_F(StagePlay, MonstersAreBoostedByTheStageAlone) {
    const auto level = Play("w01L04");
    EXPECT_THAT(level->MonsterBoosts, testing::FieldsAre(1.4f, 1.4f, 0, 5));
    EXPECT_EQ(level->WorldTitle, "CUTIE DUNGEON");
}

TEST_F(StagePlay, AnAbsentQuestListDiffersFromAnEmptyOne) {
    const auto level = Play("w01L00");
    EXPECT_FALSE(level->AreMainQuestsCompleted());
    EXPECT_TRUE(level->AreSecondaryQuestsCompleted());
    // in_place engages the optional with an empty list, which counts as completed at once, while
    // the absent list above did not.
    level->UpdateQuests(LevelData::Goals(std::in_place), nullptr);
    EXPECT_TRUE(level->AreMainQuestsCompleted());
}

TEST_F(StagePlay, EveryMainQuestMustBeDoneAndAnyQuestMakesATarget) {
    const auto level = Play("w01L00");
    const auto ghosts = std::make_shared<Hunt>("ghost"), snakes = std::make_shared<Hunt>("snake");
    // The level shares these Hunt objects, so a flag set below reaches it without another
    // UpdateQuests.
    level->UpdateQuests(LevelData::Goals::value_type{ghosts, snakes}, std::make_shared<Hunt>("eye"));
    EXPECT_EQ(level->GetMainQuestsDescription(), "Hunt ghost\nHunt snake");
    EXPECT_TRUE(level->AreQuestsTargetMonsterId("snake") && level->AreQuestsTargetMonsterId("eye"));
    EXPECT_FALSE(level->AreQuestsTargetMonsterId("spider"));

    ghosts->IsDone = true;
    EXPECT_FALSE(level->AreMainQuestsCompleted());
    snakes->IsDone = true;
    EXPECT_TRUE(level->AreMainQuestsCompleted());
    // An absent secondary quest counts as completed, but this one is set and its flag is still
    // false.
    EXPECT_FALSE(level->AreSecondaryQuestsCompleted());
}

}  // namespace
}  // namespace pelrook
