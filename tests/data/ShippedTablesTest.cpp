// Looks for the mistakes in the sheets that the game would put up with in silence.
#include <ranges>

#include "data/GameConfigs.h"
#include "data/ShopProductCatalog.h"
#include "shell/config/ConfigLoader.h"
#include "shell/utils/CollectionUtils.h"
#include "shell/utils/StringUtils.h"
#include "support/EngineTest.h"

namespace pelrook {
namespace {

using CollectionUtils::Contains;

class Audit {
public:
    explicit Audit(const GameConfigs& configs) : _configs(configs) {
        CheckEach(configs.Heroes);
        CheckEach<WeaponConfig>(configs.Weapons);
        CheckEach(configs.Monsters);
        CheckEach(configs.Levels);
        CheckEach(configs.Worlds);
        CheckEach(configs.Loots);
        CheckEach(configs.Rewards);
        CheckEach(configs.Chests);
        CheckEach(configs.Quests);
        CheckEach(configs.Powers);
        CheckEach(configs.SystemMessages);
        CheckWhatTheCodeNames();
    }

    // Each names its sheet and row.
    std::vector<std::string> Problems;

private:
    template <class Row>
    void CheckEach(const Configs<Row>& table) {
        for (const Row* row : table.GetConfigs()) {
            _where = fmt::format("{}, row {}", ToString(table.GetConfigType()), row->Id);
            Check(*row);
        }
    }

    void Need(bool holds, const std::string& what) {
        if (!holds) Problems.push_back(fmt::format("{}: {}", _where, what));
    }

    template <class Table>
    void NeedRows(const Table& table, const std::vector<std::string>& ids) {
        for (const std::string& id : ids) {
            Need(table.Contains(id), fmt::format("no {} is called \"{}\"", ToString(table.GetConfigType()), id));
        }
    }

    template <class Table>
    void NeedRowIfNamed(const Table& table, const std::string& id) {
        if (!id.empty()) NeedRows(table, {id});
    }

    void Check(const HeroConfig& hero) {
        NeedRows(_configs.Powers, {hero.PowerId});
        NeedRows(_configs.Worlds, {hero.WorldId});
        Need(hero.HP > 0, "no Hp");
        Need(hero.Rarity == Rarity::Common, "only Common cards level up");
    }

    void Check(const WeaponConfig& weapon) {
        NeedRowIfNamed(_configs.Worlds, weapon.WorldId);
        Need(weapon.Damage > 0, "no Damage");
        Need(weapon.Rarity == Rarity::Common, "only Common cards level up");
    }

    void Check(const MonsterConfig& monster) {
        NeedRows(_configs.Rewards, monster.RewardIdHit);
        NeedRows(_configs.Rewards, monster.RewardIdDead);
        NeedRows(_configs.Weapons, monster.WeakAgainstWeaponIds);
        NeedRows(_configs.Weapons, monster.StrongAgainstWeaponIds);
        NeedRowIfNamed(_configs.Weapons, monster.WeaponId);
        if (monster.SpellType == SpellType::SpawnMonster) NeedRows(_configs.Monsters, {monster.CastSpellParamString1});
        Need(monster.HP > 0, "no HP");
        Need(monster.IsBoss() == (monster.Category == MonsterCategory::Boss), "Boss in just one of its two columns");
        Need(monster.IsChest() == monster.Id.starts_with("chest"), "only a chest's id starts with \"chest\"");
        for (const auto& move :
             StringUtils::SplitList(monster.MovePatternForward + "," + monster.MovePatternBackward)) {
            Need(EnumFromName<MoveDirection>(move).has_value(), "unknown move " + move);
        }
    }

    void Check(const LevelConfig& level) {
        NeedRows(_configs.Worlds, {level.WorldId});
        NeedRows(_configs.Monsters, level.GetMonsterIds());
        Need(level.TurnCount > 0, "no turns");
        Need(!level.MainQuests.empty(), "no main quest");
        Need(level.SecondaryQuest.size() == 1, "not exactly one secondary quest");
        CheckTargets(level, level.MainQuests);
        CheckTargets(level, level.SecondaryQuest);
        CheckGroups(level.Wave.EasyWaves, level.Wave.MaxEasyMonster);
        CheckGroups(level.Wave.HardWaves, level.Wave.MaxHardMonster);
        for (const MonsterPattern& group : std::views::join(level.Wave.EasyWaves)) {
            const MonsterConfig* monster = _configs.Monsters.Get(group.MonsterId);
            Need(!monster || !monster->IsBoss(), "a boss in an easy wave");
        }
    }

    void CheckTargets(const LevelConfig& level, const LevelQuests& quests) {
        for (const auto& [monsterId, count] : quests) {
            Need(count > 0 && Contains(level.GetMonsterIds(), monsterId), "no wave brings the target " + monsterId);
        }
    }

    void CheckGroups(const std::vector<WaveMonsters>& waves, int cap) {
        Need(!waves.empty(), "it needs both easy and hard waves");
        for (const MonsterPattern& group : std::views::join(waves)) {
            Need(group.MonsterCount > 0 && group.MonsterCount <= cap, "over the cap, or empty: " + group.MonsterId);
            Need(group.SpawningLayer >= -1 && group.SpawningLayer <= 5, "off the board: " + group.MonsterId);
        }
    }

    void Check(const WorldConfig& world) {
        for (int index = 0; index < 10; ++index) NeedRows(_configs.Levels, {fmt::format("{}L{:02}", world.Id, index)});
        const auto levels = _configs.Levels.GetConfigs(world.Id);
        Need(!levels.empty() && levels.back()->ContainsBoss(_configs.Monsters), "no boss in its last Level row");
    }

    void Check(const LootConfig& loot) { Need(loot.MaxCapacity > 0, "no MaxCapacity"); }

    void Check(const RewardConfig& reward) {
        NeedRows(_configs.Rewards, reward.RewardIds);
        Need(reward.AmountMin <= reward.AmountMax, "its amounts are the wrong way round");
        Need(reward.Percentage > 0 || reward.RewardType == RewardType::life, "no Percentage");
        if (reward.RewardType == RewardType::loot) NeedRows(_configs.Loots, {reward.RewardTypeId});
        if (reward.RewardType == RewardType::chest) NeedRows(_configs.Chests, {reward.RewardTypeId});
        if (reward.RewardType == RewardType::hero) NeedRowIfNamed(_configs.Heroes, reward.RewardTypeId);
        if (reward.RewardType == RewardType::weapon) NeedRowIfNamed(_configs.Weapons, reward.RewardTypeId);
    }

    void Check(const ChestConfig& chest) {
        NeedRows(_configs.Chests, {chest.ChestId});
        if (chest.RewardIds) NeedRows(_configs.Rewards, *chest.RewardIds);
    }

    void Check(const QuestConfig& quest) {
        NeedRowIfNamed(_configs.Rewards, quest.RewardId);
        NeedRowIfNamed(_configs.Loots, quest.RewardLootId);
        if (quest.QuestType == QuestType::CollectInGameLoot) NeedRows(_configs.Loots, {quest.ParamStr1.value_or("")});
        if (quest.QuestType == QuestType::MonsterKill) NeedRowIfNamed(_configs.Monsters, quest.ParamStr1.value_or(""));
        Need(quest.QuestType != QuestType::None && quest.QuestType != QuestType::UpgradeWeapon,
             "no playable QuestType");
        Need(quest.GetObjective(0) > 0, "no objective");
    }

    void Check(const PowerConfig& power) { Need(power.PowerType != PowerType::PowerInvalid, "no PowerType"); }
    void Check(const SystemMessageConfig& message) { NeedRowIfNamed(_configs.Loots, message.LootId); }

    void CheckWhatTheCodeNames() {
        _where = "App, the King Token lists";
        NeedRows(_configs.Chests, _configs.App.GetChestCycleIds());
        Need(_configs.App.GetChestCycleIds().size() == _configs.App.GetChestCost().size(), "their lengths differ");

        _where = "The defaults";
        NeedRows(_configs.Heroes, {HeroConfigs::DefaultHeroId});
        NeedRows(_configs.Weapons, {WeaponConfigs::SWORD_ID, WeaponConfigs::HAMMER_ID, WeaponConfigs::BOW_ID});
        NeedRows(_configs.Loots, {LootConfigs::LOOT_KEY, LootConfigs::LOOT_CHECKPOINT, LootConfigs::LOOT_LIFE});

        for (const ShopProductConfig* product : ShopProductCatalog::GetAllConfigs()) {
            _where = "Shop, product " + product->Id;
            const RewardConfig* reward = _configs.Rewards.Get(product->RewardId);
            const LootConfig* loot = reward ? _configs.Loots.Get(reward->RewardTypeId) : nullptr;
            Need(reward != nullptr, "no reward");
            Need(!loot || loot->MaxCapacity >= product->Amount, "the wallet cannot hold it");
        }
    }

    const GameConfigs& _configs;
    std::string _where;
};

using ShippedTables = EngineTest;

TEST_F(ShippedTables, LoadWithoutAWarningAndHoldTogether) {
    std::optional<ConfigsData> bundle;
    Node::Create("Boot")->Add<ConfigLoader>()->LoadAll(
        {nullptr, [&](const std::optional<ConfigsData>& loaded) { bundle = loaded; }});
    ASSERT_TRUE(RunUntil([&] { return bundle.has_value(); }));

    const GameConfigs configs(*bundle);
    for (const AppConfigKey key :
         {AppConfigKey::AutoHealingIntervalHP, AppConfigKey::AutoHealingIntervalMinutes,
          AppConfigKey::IdleRewardWaitTimeMinMinutes, AppConfigKey::IdleRewardWaitTimeMaxMinutes}) {
        EXPECT_GT(configs.App.GetValue(key, 0.0f), 0) << "App, row " << ToString(key);
    }
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
    for (const std::string& problem : Audit(configs).Problems) ADD_FAILURE() << problem;
}

}  // namespace
}  // namespace pelrook
