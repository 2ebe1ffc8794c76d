// Looks for the mistakes in the sheets that the game would put up with in silence.
#include <ranges>
#include <set>

#include "common/config/ConfigLoader.h"
#include "common/utils/StringUtils.h"
#include "data/TablesAudit.h"
#include "player/quests/QuestFactory.h"
#include "support/PlayerTest.h"

namespace pelrook {
namespace {

using ShippedTables = EngineTest;

TEST_F(ShippedTables, LoadWithoutAWarningAndHoldTogether) {
    std::optional<ConfigsData> bundle;
    // The tables arrive through the callback, which writes to a local, so the test has to stay in
    // this scope until they are there.
    Node::Create("Boot")->Add<ConfigLoader>()->LoadAll(
        TablesAudit::WhatStopsTheGame, {nullptr, [&](const std::optional<ConfigsData>& loaded) { bundle = loaded; }});
    // If no bundle arrives the test ends here, because the audit below dereferences it.
    ASSERT_TRUE(RunUntil([&] { return bundle.has_value(); }));

    for (const std::string& problem : TablesAudit::Problems(*bundle, TablesAudit::Scope::EveryRule))
        ADD_FAILURE() << problem;
    // Taken last, so that a warning logged during the audit fails the test as well as one from
    // loading.
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
}

TEST_F(ShippedTables, TheAuditNamesWhatItFinds) {
    // One Level row breaks many rules at once. Its main quest wants mushrooms, yet only the easy
    // wave brings them; the boss wolf stands in both hard waves; a Square gets 3 monsters instead
    // of 4. The count 2147483647 is the largest 32-bit signed int, so the audit must turn it down
    // without overflowing. World 1, Level 1 is reported as w00L00, because the ids count from
    // zero.
    const auto configs = MakeConfigs(
        {{ConfigType::Level,
          FullSheet(ConfigType::Level,
                    {"World|Level|SpawnLayerMin|SpawnLayerMax|MaxEasyMonster|MaxHardMonster|MainQuests|SecondaryQuests|"
                     "EasyWave1|HardWave1|HardWave2",
                     "1|1|2|4|4|3|mushroom/5|wolf/1|Square/mushroom/3/1,LineQueue/mushroom/2147483647/0|"
                     "Random/wolf/1/2,Triangle/eye/3/5|"
                     "Random/wolf/1/2,Random/yeti/4/-1"})},
         {ConfigType::Loot, FullSheet(ConfigType::Loot, {"Id|MaxCapacity", "lootKey|5"})},
         {ConfigType::Monster,
          FullSheet(ConfigType::Monster,
                    {"Id|Name|HP|MonsterType|Category|SpellType|CastSpellEachRoundCount",
                     "wolf|Wolf|240|Boss|Boss|SpawnMonster|0", "eye|Eye|26|Normal|ToughNoDamage|AttackAl|3",
                     "wolfCub|Wolf Cub|10|Normal|Mob|None|0"})}});
    const std::vector<std::string> problems = TablesAudit::Problems(*configs, TablesAudit::Scope::EveryRule);
    for (const char* problem :
         {"Level, row w00L00: Square/mushroom/3/1: a square is 4",
          "Level, row w00L00: LineQueue/mushroom/2147483647/0: it runs off the outer ring",
          "Level, row w00L00: Random/yeti/4/-1: over the cap",
          "Level, row w00L00: Triangle/eye/3/5: it runs off the outer ring",
          "Level, row w00L00: no hard wave brings the target mushroom",
          "Level, row w00L00: a boss in more than one hard wave", "Level, row w00L00: an eye beside yeti would stick",
          "Loot, row lootKey: a MaxCapacity below 12", "Monster, row wolf: quests say \"Wolfs\"",
          "Monster, row wolf: a spell that it never casts",
          "Monster, row eye: it casts with no spell that the game knows", "World, row w01: not ten Level rows",
          "Monster, the records of the kinds: wolfCub has no record",
          "The ids that the game names: no Monster is called \"mushroom\"",
          "Level, row w00L00: it brings more than one new species", "Level, the formations: no stage has a LineWall"}) {
        // Contains leaves the order free and lets the audit find further problems, and StartsWith
        // lets a message go on with details. A rule that reports too much is therefore not caught
        // here.
        EXPECT_THAT(problems, testing::Contains(testing::StartsWith(problem)));
    }
}

using ANewPlayer = PlayerTest;

// Five are held at once, and a refresh needs one more group to draw from.
TEST_F(ANewPlayer, CanDrawSixGroupsOfDailyQuests) {
    // A set, because several rows may share a group: two usable rows of one group still count as
    // one.
    std::set<std::string> groups;
    for (const QuestConfig* row : Tables().Quests.GetConfigByScope(QuestScope::Daily)) {
        // Only rows that yield a profile for a new player count, so a group whose rows all yield
        // nothing is left out.
        if (GetPlayer().GetQuestFactory().GenerateProfile(*row)) groups.insert(row->Group);
    }
    EXPECT_GE(groups.size(), 6u) << "Quest: the groups " << StringUtils::Join({groups.begin(), groups.end()}, ", ");
}

}  // namespace
}  // namespace pelrook
