// The kinds of monster: their stats, attacks, walks, protections, spells and drops.
#pragma once

#include "common/config/Configs.h"
#include "data/Enums.h"
#include "data/MonsterKinds.h"

namespace pelrook {

// A forward declaration is enough because this header only takes the table by reference; the
// source file includes the full type.
class RewardConfigs;

// GetMaxHP and GetDamage read this to choose what a boost changes. Mob, Boss, IceFires and
// BabySeashell keep their HP, and Boss alone keeps its damage, so a new category grows in both
// unless it is added to those checks.
PELROOK_ENUM(MonsterCategory, Mob, Boss, ToughBalanced, ToughBalancedStronger, ToughLowDamage, ToughHighDamage,
             ToughNoDamage, ToughLowHP, ToughHighHP, IceFires, Snowman, BabySeashell);
// Separate from MonsterCategory, though both have a Boss: IsBoss reads this one, while the boosts
// read the category. A row that sets just one of them gets half of a boss's treatment.
PELROOK_ENUM(MonsterType, Normal, Static, MidBoss, Boss);
PELROOK_ENUM(AttackAreaType, None, Firebreath, Icebreath, KingPhantom);
PELROOK_ENUM(ProtectionType, None, Combos, CombosTeleport, CombosTrap, CombosMelee, Block, Underwater, Teleport);
PELROOK_ENUM(SpellType, None, SpawnMonster, AttackAll);

// One row of the monster sheet, filled by MonsterConfigs::LoadLine. The stats are the unboosted
// ones; the fixed traits of its kind live in MonsterKinds and are reached through the Id.
struct MonsterConfig : ComparableConfig<MonsterConfig> {
    std::string Name;
    std::string SkillDescription;
    int WorldIndex = 0;

    // Decides which stats grow from stage to stage.
    MonsterCategory Category = MonsterCategory::Mob;
    // The type is qualified because the member has the same name and hides it inside the struct.
    // The other fields named after their enum do likewise.
    pelrook::MonsterType MonsterType = pelrook::MonsterType::Normal;
    // Read from a column of its own, not derived from Category being Mob, so the two can differ.
    bool Mob = false;

    // The base value from the sheet. GetMaxHP gives the value under a boost and does not write it
    // back here.
    int HP = 0;
    float DodgeRate = 0;
    float MissRate = 0;

    // 0 or less is for ever.
    int LifeDurationRoundCount = -1;

    std::string MovePatternForward;
    std::string MovePatternBackward;

    pelrook::AttackType AttackType = pelrook::AttackType::Melee;
    // None, unlike the Melee of the first attack, so a monster has no second attack unless its row
    // names one.
    pelrook::AttackType AttackType2 = pelrook::AttackType::None;
    pelrook::AttackAreaType AttackAreaType = pelrook::AttackAreaType::None;
    // The base value; GetDamage applies the boost to this field and leaves Damage2 alone.
    int Damage = 0;
    int Damage2 = 0;
    int AttackEachRoundCount = 0;
    int AttackAttemptCountMax = 0;

    // With a weapon, the damage is the weapon's.
    std::string WeaponId;

    pelrook::ProtectionType ProtectionType = pelrook::ProtectionType::None;
    int ProtectionParamInt1 = 0;
    std::vector<std::string> StrongAgainstWeaponIds;
    std::vector<std::string> WeakAgainstWeaponIds;

    pelrook::SpellType SpellType = pelrook::SpellType::None;
    int CastSpellEachRoundCount = 0;
    int CastSpellParamInt1 = 0;
    std::string CastSpellParamString1;

    // Ids into the reward table, such as rewardAcornHit1, not the rewards themselves.
    std::vector<std::string> RewardIdHit;
    std::vector<std::string> RewardIdDead;

    // The stats under a stage's boost, which is the same in every world.
    int GetMaxHP(float boost) const;
    // Boosted and rounded to a whole number, except for the Boss category, which returns Damage
    // unchanged.
    int GetDamage(float boost) const;

    // What sets it apart beyond this row.
    const MonsterKind& Kind() const { return MonsterKinds::Of(Id); }

    // Tests for Boss exactly, so a MidBoss is not one.
    bool IsBoss() const { return MonsterType == pelrook::MonsterType::Boss; }
    // Answered by the kind's record, not by a column of the row. An id without a record falls back
    // to the plain one, and so is no chest.
    bool IsChest() const { return Kind().IsChest; }
    bool IsLockedChest() const { return Kind().IsLockedChest; }
    std::string ToString() const;
};

// The table of monster rows, along with the ids that code uses to name them. MonsterKinds builds
// its records from the same constants, so a changed id moves the record with it but must still
// match the sheet's Id column.
class MonsterConfigs : public Configs<MonsterConfig> {
public:
    static constexpr const char* MONSTER_SOLDIER = "soldier";
    static constexpr const char* MONSTER_KNIGHT = "knight02";
    static constexpr const char* MONSTER_ARCHER = "archer";

    static constexpr const char* MONSTER_MUSHROOM = "mushroom";
    static constexpr const char* MONSTER_WOODLOG = "woodlog";
    static constexpr const char* MONSTER_ACORN = "acorn";
    static constexpr const char* MONSTER_STRAWBERRY = "strawberry";
    static constexpr const char* MONSTER_DRAGON = "dragon";
    static constexpr const char* MONSTER_WOLF = "wolf";

    static constexpr const char* MONSTER_SKELETON = "skeleton";
    static constexpr const char* MONSTER_SNAKE = "snake";
    static constexpr const char* MONSTER_GHOST = "ghost";
    static constexpr const char* MONSTER_SPIDER = "spider";
    static constexpr const char* MONSTER_EYE = "eye";
    static constexpr const char* MONSTER_KING_PHANTOM = "kingPhantom";

    static constexpr const char* MONSTER_FISHMAN = "fishman";
    static constexpr const char* MONSTER_LEECH = "leech";
    static constexpr const char* MONSTER_MUSHROOM_TOXIC = "mushroomToxic";
    static constexpr const char* MONSTER_SALAMANDER = "salamander";
    static constexpr const char* MONSTER_FROG = "frog";
    static constexpr const char* MONSTER_SINGLE_TOAD = "singleToad";

    static constexpr const char* MONSTER_SHEEP = "sheep";
    static constexpr const char* MONSTER_ROCK = "rock";
    static constexpr const char* MONSTER_SNOWMAN = "snowman";
    // All lower case, unlike iceFire below. Ids are compared letter by letter in
    // MonsterKinds::Find, so dragonIce would find no record.
    static constexpr const char* MONSTER_DRAGONICE = "dragonice";
    static constexpr const char* MONSTER_YETI = "yeti";
    static constexpr const char* MONSTER_ICEFIRE = "iceFire";
    static constexpr const char* MONSTER_SNOW_WITCH = "snowWitch";

    static constexpr const char* MONSTER_STARFISH = "starfish";
    static constexpr const char* MONSTER_CRABOMB = "crabomb";
    static constexpr const char* MONSTER_SQUID = "squid";
    static constexpr const char* MONSTER_EEL = "eel";
    static constexpr const char* MONSTER_SEASHELL = "seashell";
    static constexpr const char* MONSTER_BABY_SEASHELL = "babySeashell";
    static constexpr const char* MONSTER_MERMAID = "mermaid";

    static constexpr const char* MONSTER_CHEST = "chest";
    static constexpr const char* MONSTER_CHEST_LOCKED = "chestLocked";
    static constexpr const char* MONSTER_CHEST_MEDIUM = "chestMedium";
    static constexpr const char* MONSTER_CHEST_MEDIUM_LOCKED = "chestMediumLocked";
    static constexpr const char* MONSTER_CHEST_BIG = "chestBig";
    static constexpr const char* MONSTER_CHEST_BIG_LOCKED = "chestBigLocked";

    // These repeat in full the ids that AddChestDrops puts together: "reward", then "Chest", then
    // "Dead1". A change to a name or suffix there has to be made here too.
    static constexpr const char* MONSTER_CHEST_REWARD1 = "rewardChestDead1";
    static constexpr const char* MONSTER_CHEST_REWARD2 = "rewardChestDead2";
    static constexpr const char* MONSTER_CHEST_REWARD3 = "rewardChestDead3";
    static constexpr const char* MONSTER_CHEST_REWARD4 = "rewardChestDead4";
    static constexpr const char* MONSTER_CHEST_MEDIUM_REWARD1 = "rewardChestMediumDead1";
    static constexpr const char* MONSTER_CHEST_MEDIUM_REWARD2 = "rewardChestMediumDead2";
    static constexpr const char* MONSTER_CHEST_MEDIUM_REWARD3 = "rewardChestMediumDead3";
    static constexpr const char* MONSTER_CHEST_MEDIUM_REWARD4 = "rewardChestMediumDead4";
    static constexpr const char* MONSTER_CHEST_BIG_REWARD1 = "rewardChestBigDead1";
    static constexpr const char* MONSTER_CHEST_BIG_REWARD2 = "rewardChestBigDead2";
    static constexpr const char* MONSTER_CHEST_BIG_REWARD3 = "rewardChestBigDead3";
    static constexpr const char* MONSTER_CHEST_BIG_REWARD4 = "rewardChestBigDead4";

    // Also writes the monsters' drops into the reward table.
    MonsterConfigs(std::string_view sheet, RewardConfigs& rewards);

private:
    // Adds one row for a line of the sheet, found by column name, so the order of the columns
    // doesn't matter but their headings do.
    void LoadLine(const CSVLine& line) override;
};

}  // namespace pelrook
