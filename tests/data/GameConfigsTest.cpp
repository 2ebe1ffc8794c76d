/*
 * Reads small text sheets through the typed config tables and checks the rows, lookups and derived
 * numbers that come out. Most tests pass a sheet's lines to the fixture, which builds a bundle
 * from them and keeps it alive while the test holds references into it. Bad input is expected to
 * yield a fallback or a skipped piece plus a warning, so the collected warnings are compared along
 * with the values. Several tests rely on rows written in code, which are there whatever the sheets
 * contain.
 */
#include <climits>
#include <set>

#include "data/GameConstant.h"
#include "data/ShopProductCatalog.h"
#include "support/EngineTest.h"
#include "support/Tables.h"

namespace pelrook {
namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::Ge;
using testing::Gt;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

class TypedTables : public EngineTest {
protected:
    // The next call replaces the bundle held by the fixture, so references taken from an earlier
    // result must no longer be used after it.
    const GameConfigs& With(ConfigType type, std::vector<std::string> lines) {
        _configs = MakeConfigs({{type, FullSheet(type, std::move(lines))}});
        return *_configs;
    }

    // Keeps the order of the table, because several tests check where a row ends up and not just
    // that it exists.
    template <class Row>
    static std::vector<std::string> Ids(const std::vector<const Row*>& rows) {
        std::vector<std::string> ids;
        ids.reserve(rows.size());
        for (const Row* row : rows) ids.push_back(row->Id);
        return ids;
    }

private:
    std::shared_ptr<GameConfigs> _configs;
};

TEST_F(TypedTables, AnEmptyBundleStillGivesTheRowsWrittenInCode) {
    const GameConfigs configs((ConfigsData()));
    EXPECT_THAT(TakeWarnings(), SizeIs(10));
    EXPECT_EQ(configs.Heroes.GetDefaultConfig(), nullptr);
    EXPECT_EQ(configs.Chests.GetConfigCount(), 15);
    // The built-in 5 wins over the caller's fallback of 7.
    EXPECT_EQ(configs.App.GetValue(AppConfigKey::HeroHPIncrement, 7), 5);

    constexpr int Own = 48, OfMonsters = 72, OfChests = 144;
    EXPECT_EQ(configs.Rewards.GetConfigCount(), Own + OfMonsters + OfChests);
}

TEST_F(TypedTables, ARepeatedIdMovesToTheEndOrUpdatesInPlace) {
    // The second "a" removes the first and is appended, so b now leads. The "off" row is not
    // enabled and is dropped. Lookups respect case.
    const auto& heroes = With(ConfigType::Hero, {"Id|Enabled|Hp", "a|TRUE|1", "b|TRUE", "off", "a|TRUE|2"}).Heroes;
    EXPECT_THAT(Ids(heroes.GetConfigs()), ElementsAre("b", "a"));
    EXPECT_EQ(heroes.Get("a")->HP, 2);
    EXPECT_EQ(heroes.Get("A"), nullptr);

    // Loot updates a repeated ID where it stands, so a stays ahead of b, with the new title.
    const auto& loots = With(ConfigType::Loot, {"Id|Title", "a|First", "", "b", "a|Second"}).Loots;
    EXPECT_THAT(Ids(loots.GetConfigs()), ElementsAre("a", "b"));
    EXPECT_EQ(loots.Get("a")->Title, "Second");
    EXPECT_THAT(TakeWarnings(), ElementsAre("Loot failed to add a config with empty ID"));

    const auto& rewards = With(ConfigType::Reward, {"Id|AmountMin", "rewardWolfHit1|1", "own"}).Rewards;
    // The row written in code overrides the sheet's: 500 replaces the 1 given above.
    EXPECT_EQ(rewards.Get("rewardWolfHit1")->AmountMin, 500);
    EXPECT_EQ(rewards.GetConfigs().front()->Percentage, 0);
}

TEST_F(TypedTables, ALevelRowIsReadIntoWavesAndQuests) {
    // A comma separates entries and a slash separates their fields. The EasyWave1 cell runs on
    // over two adjacent string literals.
    const GameConfigs& configs = With(ConfigType::Level, {"World|Level|MainQuests|EasyWave1|EasyWave3|HardWave2",
                                                          "2|10|mushroom/10,acorn,woodlog/1|triangle/wolf/3/2,Zigzag/"
                                                          "mushroom/1/-1|Square/acorn/4/1|Random/mushroom/1/2"});
    const LevelConfig& level = *configs.Levels.GetConfigs().at(0);
    // The sheet counts worlds and levels from 1, the IDs and Index from 0: world 2, level 10
    // becomes w01L09, while the title keeps the 10.
    EXPECT_EQ(std::tuple(level.Id, level.WorldId, level.Index, level.Title, level.TurnCount),
              std::tuple("w01L09", "w01", 9, "Level 10", 15));
    // The acorn entry has no amount and is dropped without a warning.
    EXPECT_THAT(level.MainQuests, ElementsAre(FieldsAre("mushroom", 10), FieldsAre("woodlog", 1)));
    EXPECT_THAT(level.SecondaryQuest, IsEmpty());
    // The unknown pattern Zigzag becomes Random, with a warning. EasyWave2 is absent and leaves no
    // gap, so EasyWave3 is the second element.
    EXPECT_THAT(level.Wave.EasyWaves, ElementsAre(ElementsAre(FieldsAre(SpawnPattern::Triangle, "wolf", 3, 2),
                                                              FieldsAre(SpawnPattern::Random, "mushroom", 1, -1)),
                                                  SizeIs(1)));
    // Each monster is listed once, in order of first appearance, although mushroom also comes in
    // the hard wave.
    EXPECT_THAT(level.GetMonsterIds(), ElementsAre("wolf", "mushroom", "acorn"));
    EXPECT_FALSE(level.ContainsBoss(configs.Monsters)) << "the wolf is in an easy wave";
    EXPECT_THAT(TakeWarnings(), ElementsAre("Invalid Enum: Zigzag"));
}

TEST_F(TypedTables, ASpoiltPieceOfALevelIsSkippedAndNamed) {
    const auto& levels =
        With(ConfigType::Level,
             {"World|Level|SecondaryQuests|HardWave1",
              "1|1|acorn/x,wolf/1|Random/acorn/3,Random/acorn/1/1.5,Random/wolf/1/2", "", "-Infinity|-1e50"})
            .Levels;
    // Numbers beyond the int range stop at its lower end; taking 1 off for the zero-based ID must
    // not wrap them round to a positive one.
    EXPECT_THAT(Ids(levels.GetConfigs()), ElementsAre("w00L00", "w-01L-01", "w-2147483648L-2147483648"));
    EXPECT_THAT(levels.Get("w00L00")->SecondaryQuest, ElementsAre(FieldsAre("wolf", 1)));
    EXPECT_THAT(levels.Get("w00L00")->GetMonsterIds(), ElementsAre("wolf"));
    const auto about = [](const char* column) { return AllOf(HasSubstr(column), HasSubstr("w00L00")); };
    // One warning for each bad piece: the amount x, the spawn with a field too few and the
    // fractional 1.5. The wolf entries beside them are kept.
    EXPECT_THAT(TakeWarnings(), ElementsAre(about("SecondaryQuests"), about("HardWave1"), about("HardWave1")));
}

TEST_F(TypedTables, LookupsPastTheEndFindNothing) {
    const auto configs = MakeConfigs();
    // World w01 has ten levels, so index 9 is the last. A miss among levels is a null pointer,
    // whereas a miss among worlds is a config whose IsValid is false.
    EXPECT_EQ(configs->Levels.GetConfigByIndex("w01", 9)->Id, "w01L09");
    EXPECT_EQ(configs->Levels.GetConfigByIndex("w01", 10), nullptr);
    EXPECT_EQ(configs->Levels.GetConfigByIndex("w01", -1), nullptr);
    // This asks about the world after w03, which is the last one; the next line shows that nothing
    // follows it.
    EXPECT_TRUE(configs->Worlds.GetNextWorld("w03").IsLastWorld);
    EXPECT_FALSE(configs->Worlds.GetNextWorld("w04").IsValid());
    EXPECT_FALSE(configs->Worlds.GetNextWorld(WorldConfigs::WorldIdVillage).IsValid());
    EXPECT_FALSE(configs->Worlds.GetConfigByIndex(-1).IsValid());
}

TEST_F(TypedTables, AnAppValueThatDoesNotConvertGivesTheFallback) {
    const auto& app =
        With(ConfigType::App, {"Key|Value", "usePrivacyAgreement| true ", "UseBackend|no",
                               "IdleRewardWaitTimeMaxMinutes|30.5", "AutoHealingIntervalMinutes|0,25", "DiscordUrl|"})
            .App;
    EXPECT_TRUE(app.GetValue(AppConfigKey::UsePrivacyAgreement, false));
    // The comma is read as a thousands separator, not a decimal point, so 0,25 means 25. The type
    // of the fallback picks the conversion, here to float.
    EXPECT_EQ(app.GetValue(AppConfigKey::AutoHealingIntervalMinutes, 60.0f), 25);
    EXPECT_EQ(app.GetValue(AppConfigKey::DiscordUrl, "fallback"), "");
    EXPECT_THAT(TakeWarnings(), IsEmpty());

    // A fallback of false looks the same as a parsed "no"; the first warning below is what shows
    // that the conversion failed.
    EXPECT_FALSE(app.GetValue(AppConfigKey::UseBackend, false));
    // 30.5 is not cut to 30 for an int: the whole value is refused and the fallback used.
    EXPECT_EQ(app.GetValue(AppConfigKey::IdleRewardWaitTimeMaxMinutes, 720), 720);
    EXPECT_EQ(app.GetValue(AppConfigKey::AutoHealingIntervalHP, 5), 5);
    EXPECT_THAT(TakeWarnings(), ElementsAre(StartsWith("AppConfigs failed to convert UseBackend, value: no"),
                                            HasSubstr("30.5"), "AppConfigs can't find key: AutoHealingIntervalHP"));
}

TEST_F(TypedTables, ASpoiltKingTokenListGivesWayToTheBuiltInOne) {
    const auto& app =
        With(ConfigType::App, {"Key|Value", "KTVictoryRewards|10,20,,30", "KTChestCycleCost|5,x", "KTChestCycleId|"})
            .App;
    // A gap between commas is skipped and the other numbers stay, while one unreadable entry, as
    // in 5,x, discards its entire list.
    EXPECT_THAT(app.GetKTVictoryRewards(), ElementsAre(10, 20, 30));
    EXPECT_EQ(app.GetChestCost(), GameConstant::KTChestCost);
    EXPECT_EQ(app.GetChestCycleIds(), GameConstant::KTChestTimeline);
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("KTChestCycleCost"), HasSubstr("KTChestCycleId")));
}

TEST_F(TypedTables, HeroesAndWeaponsGrowWithTheirCards) {
    const auto configs =
        MakeConfigs({{ConfigType::App, Sheet({"Key|Value"})},
                     {ConfigType::Hero, FullSheet(ConfigType::Hero, {"Id|Enabled|Hp", "a|TRUE|20", "huge|TRUE|1e50"})},
                     {ConfigType::Weapon, FullSheet(ConfigType::Weapon, {"Id|Damage|WorldId", "a|10|w00", "b|100"})}});
    // At level 4 the hero has 20 + 3 * 5 = 35 HP, and each missing point costs 10: from 25 HP that
    // is 10 * 10 = 100. Negative HP counts as 0, and HP above the maximum costs nothing.
    for (const auto& [hp, price] : {std::pair{-5, 350}, {0, 350}, {25, 100}, {40, 0}}) {
        EXPECT_EQ(configs->Heroes.Get("a")->GetHealPriceAmount(4, hp), price);
    }
    // The limit applies to the base value before the level bonus: (1000000 + 15) * 10.
    EXPECT_EQ(configs->Heroes.Get("huge")->GetHealPriceAmount(4, 0), 10'000'150) << "a million HP at most";

    std::vector<int> damages;
    for (int level = 0; level <= 10; ++level) damages.push_back(configs->Weapons.Get("a")->GetDamage(level));
    // Each level takes the previous rounded result, adds 13 percent and rounds up: 16 * 1.13 =
    // 18.08 gives 19. Rounding just once at the end would give other numbers. Level 0 counts as
    // level 1.
    EXPECT_THAT(damages, ElementsAre(10, 10, 12, 14, 16, 19, 22, 25, 29, 33, 38));
    // 100 * 1.13 is a whole number, so float error must not push it up to 114.
    EXPECT_EQ(configs->Weapons.Get("b")->GetDamage(2), 113);
    // Neither row names a range, yet the one without a WorldId is not listed.
    EXPECT_THAT(Ids(configs->Weapons.GetConfigs(WeaponRangeType::Short)), ElementsAre("a"));
}

TEST_F(TypedTables, OnlyCommonCardsUpgradeAndOnlyToTwenty) {
    const CardUpgradeConfigs upgrades;
    // Level 20 is the top: it has a row whose costs are 0, so asking for it gives no warning,
    // unlike level 21 below.
    for (const auto& [level, cards, coins] : {std::tuple{1, 2, 25}, {19, 150, 30000}, {20, 0, 0}}) {
        EXPECT_EQ(upgrades.GetXPNeeded(Rarity::Common, level), cards);
        EXPECT_EQ(upgrades.GetLevelUpPriceAmount(level, Rarity::Common), coins);
    }
    // A rarity without upgrades counts as maxed from its first level, though the lookup still
    // warns.
    EXPECT_TRUE(upgrades.IsMaxed(1, Rarity::Rare));
    EXPECT_EQ(upgrades.GetConfig(Rarity::Common, 21), nullptr);
    EXPECT_THAT(TakeWarnings(), ElementsAre(testing::EndsWith("Rare"), testing::EndsWith("Common level 21")));
}

TEST_F(TypedTables, AMonstersCategoryDecidesWhatAStageBoosts) {
    const auto& monsters =
        With(ConfigType::Monster, {"Id|Category|HP|Damage|MonsterType", "tough|ToughBalanced|25|25|Giant",
                                   "frail|ToughLowHP|1|5", "mob|Giant|25|25", "boss|Boss|25|25|boss"})
            .Monsters;
    // The boost of 1.7 raises both values of a balanced monster, the damage alone for mob and
    // nothing for a boss. Halves are dropped: 42.5 gives 42 and 8.5 gives 8.
    const std::tuple<const char*, int, int> cases[] = {
        {"tough", 42, 42}, {"frail", 1, 8}, {"mob", 25, 42}, {"boss", 25, 25}};
    for (const auto& [id, hp, damage] : cases) {
        EXPECT_EQ(monsters.Get(id)->GetMaxHP(1.7f), hp) << id;
        EXPECT_EQ(monsters.Get(id)->GetDamage(1.7f), damage) << id;
    }
    // Giant is a valid MonsterType in the first row but not a category, so the single warning
    // comes from mob, which then gets the default category.
    EXPECT_THAT(TakeWarnings(), ElementsAre("Invalid Enum: Giant"));
}

TEST_F(TypedTables, AQuestsObjectiveIsAStepOrADraw) {
    const auto& quests =
        With(ConfigType::Quest, {"Id|Enabled|ObjectivesMin|ObjectivesMax", "steps|TRUE|5,10,20|99", "range|TRUE|3|6",
                                 "reversed|TRUE|3|1", "none|TRUE", "off||1", "widest|TRUE|2147483520|1e50"})
            .Quests;
    const auto objectives = [&](const char* id, int step) {
        std::set<int> seen;
        // Ranges are drawn at random, so 100 draws are collected; missing one of four values in
        // that many is practically impossible.
        for (int i = 0; i < 100; ++i) seen.insert(quests.Get(id)->GetObjective(step));
        return seen;
    };
    EXPECT_THAT(objectives("steps", 1), ElementsAre(10));
    // A step past the end of the list keeps its last entry, and a list makes ObjectivesMax
    // irrelevant: 99 does not show up.
    EXPECT_THAT(objectives("steps", 7), ElementsAre(20));
    EXPECT_THAT(objectives("range", 0), ElementsAre(3, 4, 5, 6));
    // A maximum below the minimum is ignored instead of being swapped with it.
    EXPECT_THAT(objectives("reversed", 0), ElementsAre(3));
    // 2147483520 is the largest float below 2^31, and 1e50 is far above the int range. A draw
    // whose upper bound overflowed would come out negative and fail here.
    EXPECT_THAT(objectives("widest", 0), AllOf(SizeIs(Gt(1)), Each(Ge(2147483520))));
    EXPECT_THAT(objectives("none", 0), ElementsAre(0));
    EXPECT_FALSE(quests.Contains("off"));
    EXPECT_EQ(quests.Get("none")->ParamStr2, std::nullopt);
}

TEST_F(TypedTables, ARewardTellsWhatItOrItsOwnChildrenCanGive) {
    const auto configs = MakeConfigs();
    const RewardConfigs& rewards = configs->Rewards;
    const auto potential = [&](const char* id, RewardType type, const char* typeId = "") {
        const RewardConfig& row = *rewards.Get(id);
        // The flag selects the minimum when true and the maximum when false, so the tuple reads
        // minimum, maximum, count, odds.
        return std::tuple(row.GetPotentialRewardMinMax(rewards, {type}, typeId, true),
                          row.GetPotentialRewardMinMax(rewards, {type}, typeId, false),
                          row.GetPotentialRewardCount(rewards, {type}, typeId),
                          row.GetRewardOdds(rewards, {type}, typeId));
    };
    // With no match the minimum stays at INT_MAX and the maximum at INT_MIN, an inverted range, so
    // callers should check the count before using either.
    const std::tuple nothing(INT_MAX, INT_MIN, 0, 0.0f);
    EXPECT_EQ(potential("rewardChestAds1", RewardType::loot, "lootCoin"), std::tuple(100, 500, 1, 1.0f));
    EXPECT_EQ(potential("rewardChestMedium22", RewardType::weaponNew), std::tuple(6, 8, 1, 0.25f));
    EXPECT_EQ(potential("rewardChestBig7B", RewardType::heroNew), std::tuple(14, 14, 1, 0.5f));
    EXPECT_EQ(potential("rewardChestAds1", RewardType::loot, "lootRuby"), nothing);
    // The search goes one level down: rewardChestAds1 itself gives coins, but its parent does not
    // report them.
    EXPECT_EQ(potential("rewardChestAds", RewardType::loot), nothing) << "grandchildren";
    EXPECT_EQ(potential("rewardStarterPack", RewardType::loot), nothing) << "a list";
}

TEST_F(TypedTables, AStoreProductIsFoundByItsWholeIdAlone) {
    // The comparison covers the full ID including its case, so neither the last part alone nor an
    // upper-case spelling finds the product.
    EXPECT_EQ(ShopProductCatalog::GetInAppConfig("com.kavro.pelrook.rubies6a")->RewardId, "rewardProductRubies6");
    for (const char* id : {"rubies6a", "COM.KAVRO.PELROOK.RUBIES6A", ""})
        EXPECT_EQ(ShopProductCatalog::GetInAppConfig(id), nullptr) << id;
}

}  // namespace
}  // namespace pelrook
