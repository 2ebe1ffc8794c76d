/*
 * Turns the monster sheet into typed rows and writes the matching drops into a shared reward
 * table. The constructor loads the sheet first, its lines becoming rows in LoadLine, and then
 * calls AddDrops, whose amounts are fixed here rather than read from the sheet. The two sides meet
 * through text: a row lists reward ids, and AddDrops builds ids from a name and a suffix, such as
 * rewardWolfDead2. The getters leave the stored stats as loaded and work out the boosted values on
 * each call.
 */
#include "data/MonsterConfigs.h"

#include "common/config/CSVFile.h"
#include "common/utils/CollectionUtils.h"
#include "data/LootConfigs.h"
#include "data/RewardConfigs.h"
#include "engine/core/Math.h"

namespace pelrook {
namespace {

struct Drops {
    const char* Name;
    int Coins;
};

struct BossDrops {
    const char* Name;
    int Coins;
    int Rubies;
    int KingTokens;
};

struct ChestDrops {
    const char* Name;
    int WeaponCards;
    int HeroCards;
    float HeroChance;
    int Rubies;
};

enum class Hearts { No, Yes };

// An id is "reward", the name and a suffix, so {"Acorn", 10} gives rewardAcornHit1 with 10 coins.
// The name goes in as written, which makes its capitals part of the id. A boss's coins are entered
// twice, on Hit1 and on Dead1: the Wolf's 500 stand in both rows.
void AddWorldDrops(RewardConfigs& rewards, std::initializer_list<Drops> monsters, Hearts hearts, BossDrops boss) {
    for (const Drops& monster : monsters) {
        const std::string id = fmt::format("reward{}", monster.Name);
        rewards.AddLoot(id + "Hit1", LootConfigs::LOOT_COIN, monster.Coins);
        // Add hands back the new row, so its Percentage can be set to 0 here. Hearts::No leaves
        // out the Hit2 row altogether rather than adding one that differs.
        if (hearts == Hearts::Yes) rewards.Add(id + "Hit2", RewardType::life, "", 1).Percentage = 0;
    }
    const std::string id = fmt::format("reward{}", boss.Name);
    rewards.AddLoot(id + "Hit1", LootConfigs::LOOT_COIN, boss.Coins);
    rewards.AddLoot(id + "Dead1", LootConfigs::LOOT_COIN, boss.Coins);
    rewards.AddLoot(id + "Dead2", LootConfigs::LOOT_RUBY, boss.Rubies);
    rewards.AddLoot(id + "Dead3", LootConfigs::LOOT_KING_TOKEN, boss.KingTokens);
}

// The ids built here must match the MONSTER_CHEST_REWARD constants and their medium and big
// counterparts, which spell them out in full. {"Chest", 3, 1, 0.25f, 1} gives 3 weapon cards, 1
// hero card with a Percentage of 0.25, and 1 ruby.
void AddChestDrops(RewardConfigs& rewards, ChestDrops chest) {
    const std::string id = fmt::format("reward{}", chest.Name);
    // The amount is 0, yet the row gives rewardChestDead1 an entry to refer to.
    rewards.AddLoot(id + "Dead1", LootConfigs::LOOT_COIN, 0);
    rewards.Add(id + "Dead2", RewardType::weapon, "", chest.WeaponCards).IsCard = true;
    RewardConfig& hero = rewards.Add(id + "Dead3", RewardType::hero, "", chest.HeroCards);
    hero.IsCard = true;
    hero.Percentage = chest.HeroChance;
    rewards.AddLoot(id + "Dead4", LootConfigs::LOOT_RUBY, chest.Rubies);
}

void AddDrops(RewardConfigs& rewards) {
    AddWorldDrops(rewards, {{"Mushroom", 1}, {"Woodlog", 5}, {"Acorn", 10}, {"Dragon", 20}, {"Strawberry", 15}},
                  Hearts::Yes, {"Wolf", 500, 10, 10});
    AddWorldDrops(rewards, {{"Skeleton", 1}, {"Snake", 20}, {"Ghost", 15}, {"Spider", 5}, {"Eye", 10}}, Hearts::Yes,
                  {"KingPhantom", 500, 15, 10});
    AddWorldDrops(rewards, {{"Fishman", 1}, {"Leech", 5}, {"Frog", 20}, {"Salamander", 10}, {"MushroomToxic", 15}},
                  Hearts::Yes, {"SingleToad", 500, 20, 10});
    AddWorldDrops(rewards, {{"Sheep", 1}, {"Rock", 10}, {"Yeti", 20}, {"Snowman", 10}, {"DragonIce", 15}}, Hearts::No,
                  {"SnowWitch", 500, 25, 10});
    AddWorldDrops(rewards, {{"Starfish", 1}, {"Crabomb", 12}, {"Squid", 24}, {"Eel", 12}, {"Seashell", 18}}, Hearts::No,
                  {"Mermaid", 600, 25, 12});
    AddChestDrops(rewards, {"Chest", 3, 1, 0.25f, 1});
    AddChestDrops(rewards, {"ChestMedium", 6, 2, 0.333f, 2});
    AddChestDrops(rewards, {"ChestBig", 15, 5, 0.5f, 5});
}

}  // namespace

int MonsterConfig::GetMaxHP(float boost) const {
    constexpr MonsterCategory Unscaled[] = {MonsterCategory::Mob, MonsterCategory::Boss, MonsterCategory::IceFires,
                                            MonsterCategory::BabySeashell};
    // An HP of 1 or less stays as it is whatever the category, so a boost of 3 leaves 1 at 1.
    // Otherwise the category decides: 10 HP under a boost of 1.5 is 15, but stays 10 for a Mob.
    const bool isFixed = HP <= 1 || CollectionUtils::Contains(Unscaled, Category);
    return isFixed ? HP : RoundToInt(static_cast<float>(HP) * boost);
}

int MonsterConfig::GetDamage(float boost) const {
    // Only Boss is exempt here, unlike in GetMaxHP: a Mob with 4 damage hits for 6 under a boost
    // of 1.5 while its HP stays put. Damage2 is not covered.
    return Category == MonsterCategory::Boss ? Damage : RoundToInt(static_cast<float>(Damage) * boost);
}

std::string MonsterConfig::ToString() const {
    return fmt::format("[MonsterConfig Id = {}, Damage = {}, HP = {}]", Id, Damage, HP);
}

MonsterConfigs::MonsterConfigs(std::string_view sheet, RewardConfigs& rewards) : Configs(ConfigType::Monster) {
    // The base is complete by now, so its virtual call reaches this class's LoadLine.
    LoadFromText(sheet);
    AddDrops(rewards);
}

void MonsterConfigs::LoadLine(const CSVLine& line) {
    MonsterConfig& monster = AddNew(line.GetString("Id"));
    monster.Name = line.GetString("Name");
    monster.SkillDescription = line.GetString("SkillDescription");
    monster.WorldIndex = line.GetInt("WorldIndex");
    monster.Category = line.GetEnum("Category", MonsterCategory::Mob);
    monster.MonsterType = EnumUtils::TryParse(line.GetString("MonsterType"), MonsterType::Normal, false);
    monster.Mob = line.GetBool("Mob");
    monster.HP = line.GetInt("HP");
    monster.DodgeRate = line.GetFloat("DodgeRate");
    monster.MissRate = line.GetFloat("MissRate");
    monster.LifeDurationRoundCount = line.GetInt("LifeDurationRoundCount");
    monster.MovePatternForward = line.GetString("MovePatternForward");
    monster.MovePatternBackward = line.GetString("MovePatternBackward");

    monster.AttackType = line.GetEnum("AttackType", AttackType::Melee);
    monster.AttackType2 = line.GetEnum("AttackType2", AttackType::None);
    monster.AttackAreaType = line.GetEnum("AttackAreaType", AttackAreaType::None);
    monster.Damage = line.GetInt("Damage");
    monster.Damage2 = line.GetInt("Damage2");
    monster.AttackEachRoundCount = line.GetInt("AttackEachRoundCount");
    monster.AttackAttemptCountMax = line.GetInt("AttackAttemptCountMax");
    monster.WeaponId = line.GetString("WeaponId");

    monster.ProtectionType = line.GetEnum("ProtectionType", ProtectionType::None);
    monster.ProtectionParamInt1 = line.GetInt("ProtectionParamInt1");
    monster.StrongAgainstWeaponIds = line.GetListString("StrongAgainstWeaponIds");
    monster.WeakAgainstWeaponIds = line.GetListString("WeakAgainstWeaponIds");

    monster.SpellType = line.GetEnum("SpellType", SpellType::None);
    monster.CastSpellEachRoundCount = line.GetInt("CastSpellEachRoundCount");
    monster.CastSpellParamInt1 = line.GetInt("CastSpellParamInt1");
    monster.CastSpellParamString1 = line.GetString("CastSpellParamString1");

    // The ids are kept as text and not looked up, since AddDrops has yet to add its rows when the
    // sheet is read.
    monster.RewardIdHit = line.GetListString("RewardIdHit");
    monster.RewardIdDead = line.GetListString("RewardIdDead");
}

}  // namespace pelrook
