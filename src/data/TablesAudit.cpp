/*
 * Checks the game's data and returns a text for each problem found. A bundle goes first through
 * CheckCells, which reads the raw sheets for what loading would hide, such as repeated ids, and is
 * then loaded into GameConfigs for Audit. Audit works in its constructor: first rows one by one,
 * then the names that link tables, then what the code relies on. Its checks report through Note,
 * which puts _where in front, so _where must be set before a check runs. Need marks what the game
 * cannot do without and Rule the rest, and the caller's scope decides whether the rest is
 * returned.
 */
#include "data/TablesAudit.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <ranges>
#include <set>

#include "common/config/CSVFile.h"
#include "common/config/ConfigsData.h"
#include "common/utils/CollectionUtils.h"
#include "common/utils/StringUtils.h"
#include "data/GameConfigs.h"
#include "data/GameConstant.h"
#include "data/MonsterKinds.h"
#include "data/ShopProductCatalog.h"

namespace pelrook {
namespace {

using CollectionUtils::Contains;

struct Problem {
    std::string Text;
    // True for a failed Need and false for a failed Rule; TablesAudit::Problems drops the latter
    // unless the scope is EveryRule.
    bool IsNeeded;
};

// Made, read and thrown away: the constructor fills Problems, in the order in which the checks
// run. It keeps a reference to the configs, which must outlive it.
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
        // The row checks pass silently over names that find no row, since this step reports them.
        ResolveReferences();
        CheckWhatTheCodeNames();
    }

    std::vector<Problem> Problems;

private:
    template <class Row>
    void CheckEach(const Configs<Row>& table) {
        for (const Row* row : table.GetConfigs()) {
            _where = fmt::format("{}, row {}", ToString(table.GetConfigType()), row->Id);
            // Overload resolution picks the Check for the row's type, so a new table needs a Check
            // of its own and a line in the constructor.
            Check(*row);
        }
    }

    // What the game cannot boot or play a stage without.
    void Need(bool holds, const std::string& what) { Note(holds, what, true); }

    // What the game plays through, but not as its content means it to.
    void Rule(bool holds, const std::string& what) { Note(holds, what, false); }

    // Callers build the text before the call, whether or not the check holds, so what they put
    // into it must be valid in both cases.
    void Note(bool holds, const std::string& what, bool isNeeded) {
        if (!holds) Problems.push_back({fmt::format("{}: {}", _where, what), isNeeded});
    }

    // A chance or a rate, which the fight draws against.
    void NeedShare(float value, std::string_view column) {
        // Both ends pass. NaN fails both comparisons, so it is reported as well.
        Need(value >= 0 && value <= 1, fmt::format("{} is not between 0 and 1", column));
    }

    // What a screen shows in a line of its own.
    void NeedName(std::string_view name, std::string_view column) {
        Need(name.size() <= LongestName, fmt::format("{} is longer than {} characters", column, LongestName));
    }
    static constexpr size_t LongestName = 60;

    using Ids = std::vector<std::string>;

    // Every column that names rows of another table, resolved in one pass: each name that finds no row is reported.
    // An empty name is none; where one must be given, its row's own check says so.
    void ResolveReferences() {
        // The lambdas give the names that one row holds, and Refer looks them up. A column whose
        // meaning depends on a type gives no name for the other types: CastSpellParamString1 is
        // taken for a monster's id under SpawnMonster alone.
        const GameConfigs& c = _configs;
        Refer(c.Heroes, c.Powers, [](const HeroConfig& hero) { return Ids{hero.PowerId}; });
        // A hero of a world that is not in the tables still has its tile, with no world to name.
        const auto heroWorld = [](const HeroConfig& hero) { return Ids{hero.WorldId}; };
        Refer(c.Heroes, c.Worlds, heroWorld, false);
        Refer(c.Weapons, c.Worlds, [](const WeaponConfig& weapon) { return Ids{weapon.WorldId}; });
        Refer(c.Monsters, c.Rewards,
              [](const MonsterConfig& monster) { return Joined(monster.RewardIdHit, monster.RewardIdDead); });
        Refer(c.Monsters, c.Weapons, [](const MonsterConfig& monster) {
            return Joined(Joined(monster.WeakAgainstWeaponIds, monster.StrongAgainstWeaponIds), {monster.WeaponId});
        });
        Refer(c.Monsters, c.Monsters, [](const MonsterConfig& monster) {
            return monster.SpellType == SpellType::SpawnMonster ? Ids{monster.CastSpellParamString1} : Ids{};
        });
        Refer(c.Levels, c.Worlds, [](const LevelConfig& level) { return Ids{level.WorldId}; });
        Refer(c.Levels, c.Monsters, [](const LevelConfig& level) {
            Ids ids = level.GetMonsterIds();
            for (const auto* quests : {&level.MainQuests, &level.SecondaryQuest}) {
                // AddUnique keeps a quest target that the waves already name from being reported
                // twice when it has no row.
                for (const auto& [monsterId, count] : *quests) CollectionUtils::AddUnique(ids, monsterId);
            }
            return ids;
        });
        Refer(c.Rewards, c.Rewards, [](const RewardConfig& reward) { return reward.RewardIds; });
        // Makes the name function for one reward type, because RewardTypeId points into a
        // different table for each. When heroes are resolved, for instance, a reward of type loot
        // gives an empty list and is passed over.
        const auto ofType = [](RewardType type) {
            return [type](const RewardConfig& reward) {
                return reward.RewardType == type ? Ids{reward.RewardTypeId} : Ids{};
            };
        };
        Refer(c.Rewards, c.Loots, ofType(RewardType::loot));
        Refer(c.Rewards, c.Chests, ofType(RewardType::chest));
        Refer(c.Rewards, c.Heroes, ofType(RewardType::hero));
        Refer(c.Rewards, c.Weapons, ofType(RewardType::weapon));
        Refer(c.Chests, c.Chests, [](const ChestConfig& chest) { return Ids{chest.ChestId}; });
        Refer(c.Chests, c.Rewards, [](const ChestConfig& chest) { return chest.RewardIds.value_or(Ids{}); });
        Refer(c.Quests, c.Rewards, [](const QuestConfig& quest) { return Ids{quest.RewardId}; });
        Refer(c.Quests, c.Loots, [](const QuestConfig& quest) {
            const bool namesLoot = quest.QuestType == QuestType::CollectInGameLoot;
            return Ids{quest.RewardLootId, namesLoot ? quest.ParamStr1.value_or("") : ""};
        });
        Refer(c.Quests, c.Monsters, [](const QuestConfig& quest) {
            const bool namesMonster =
                quest.QuestType == QuestType::MonsterKill || quest.QuestType == QuestType::ChestnutsBlock;
            return namesMonster ? Ids{quest.ParamStr1.value_or("")} : Ids{};
        });
        Refer(c.Quests, c.Weapons, [](const QuestConfig& quest) {
            const bool namesWeapon =
                quest.QuestType == QuestType::MonsterKill || quest.QuestType == QuestType::StunMonsters;
            return namesWeapon ? Ids{quest.ParamStr2.value_or("")} : Ids{};
        });
        Refer(c.Quests, c.Worlds, [](const QuestConfig& quest) {
            // For BeatBoss, the column that names a monster or a loot under other types names a
            // world.
            return quest.QuestType == QuestType::BeatBoss ? Ids{quest.ParamStr1.value_or("")} : Ids{};
        });
        Refer(c.SystemMessages, c.Loots, [](const SystemMessageConfig& message) { return Ids{message.LootId}; });
    }

    template <class Row, class Table, class Names>
    void Refer(const Configs<Row>& from, const Table& to, const Names& names, bool isNeeded = true) {
        // Walks one table and looks up each row's names in another. With isNeeded false, a miss is
        // reported as a broken Rule, as for a hero's unknown world.
        for (const Row* row : from.GetConfigs()) {
            _where = fmt::format("{}, row {}", ToString(from.GetConfigType()), row->Id);
            for (const std::string& id : names(*row)) {
                const std::string what = fmt::format("no {} is called \"{}\"", ToString(to.GetConfigType()), id);
                if (!id.empty()) Note(to.Contains(id), what, isNeeded);
            }
        }
    }

    static Ids Joined(Ids first, const Ids& second) {
        CollectionUtils::AddRange(first, second);
        return first;
    }

    template <class Table>
    void NeedRows(const Table& table, const std::vector<std::string>& ids, bool isNeeded = true) {
        // Leaves _where as the caller set it. Unlike Refer it does not skip empty ids, since the
        // ids given here are ones that must exist.
        for (const std::string& id : ids) {
            Note(table.Contains(id), fmt::format("no {} is called \"{}\"", ToString(table.GetConfigType()), id),
                 isNeeded);
        }
    }
    template <class Table>
    void RuleRows(const Table& table, const std::vector<std::string>& ids) {
        NeedRows(table, ids, false);
    }

    void Check(const HeroConfig& hero) {
        // A missing PowerId or WorldId breaks a Rule here, but a PowerId that names no row fails a
        // Need in ResolveReferences.
        Rule(!hero.PowerId.empty(), "no PowerId");
        Rule(!hero.WorldId.empty(), "no WorldId");
        Need(hero.HP > 0, "no Hp");
        NeedShare(hero.MissRate, "MissRate");
        NeedName(hero.Name, "Name");
        // Exactly 5 fails as well: a revive would then already give full health.
        Rule(hero.HP > 5, "Hp no more than the 5 that a revive gives");
        Rule(hero.Rarity == Rarity::Common, "only Common cards level up");
    }

    void Check(const WeaponConfig& weapon) {
        Need(weapon.Damage > 0, "no Damage");
        NeedShare(weapon.CriticalChances, "CriticalChances");
        Need(weapon.PushForce >= 0, "a PushForce below 0");
        NeedName(weapon.Title, "Title");
        Rule(weapon.Rarity == Rarity::Common, "only Common cards level up");
    }

    void Check(const MonsterConfig& monster) {
        // A chest is left out because its drops may be boosts and cards.
        if (!monster.IsChest()) {
            for (const std::string& id : monster.RewardIdHit) CheckFightDrop(id);
            for (const std::string& id : monster.RewardIdDead) CheckFightDrop(id);
        }
        Need(monster.HP > 0, "no HP");
        Need(monster.Damage >= 0 && monster.Damage2 >= 0, "a Damage below 0");
        NeedShare(monster.DodgeRate, "DodgeRate");
        NeedShare(monster.MissRate, "MissRate");
        Need(monster.LifeDurationRoundCount >= 0, "a LifeDurationRoundCount below 0");
        NeedName(monster.Name, "Name");
        // Comparing two bools with == reports a mismatch either way round. The next line does the
        // same: a chest without the prefix and another monster with it both fail.
        Rule(monster.IsBoss() == (monster.Category == MonsterCategory::Boss), "Boss in just one of its two columns");
        Rule(monster.IsChest() == monster.Id.starts_with("chest"), "only a chest's id starts with \"chest\"");
        Rule(TakesAPlainS(monster.Name), "quests say \"" + monster.Name + "s\"");
        // Counts from 0, so with three worlds 2 is the last valid index; CheckParameters counts
        // worlds from 1.
        Need(monster.WorldIndex >= 0 && monster.WorldIndex < _configs.Worlds.GetConfigCount(), "no such WorldIndex");
        // A piece that names no move is walked as the list's fallback, with a warning.
        for (const auto& move :
             StringUtils::SplitList(monster.MovePatternForward + "," + monster.MovePatternBackward)) {
            const std::optional<int> number = ParseInt(move);
            const bool isMove =
                EnumFromName<MoveDirection>(Trim(move)) || (number && EnumFromValue<MoveDirection>(*number));
            Rule(isMove, "unknown move " + move);
        }
        CheckAttacks(monster);
        CheckWalks(monster);
        CheckSpells(monster);
    }

    void CheckAttacks(const MonsterConfig& monster) {
        if (monster.AttackType != AttackType::None) {
            Rule(monster.AttackAttemptCountMax >= 1, "an attacker needs AttackAttemptCountMax");
            Rule(monster.Damage > 0 || !monster.WeaponId.empty(), "an attacker needs Damage or a weapon");
        }
        const MonsterKind& kind = MonsterKinds::Of(monster.Id);
        const bool breathes = kind.Breathes;
        // Area and breathing have to go together in both directions, whereas the Explodes and
        // ChargesThrough rules further down go one way: other kinds may have those attacks too.
        Rule((monster.AttackType == AttackType::Area) == breathes, "Area is for the kinds that breathe alone");
        Rule((monster.AttackAreaType != AttackAreaType::None) == breathes, "an AttackAreaType without an Area attack");
        if (monster.AttackType2 == AttackType::Explosion) Rule(monster.Damage2 > 0, "an explosion needs Damage2");
        if (kind.Explodes) Rule(monster.AttackType2 == AttackType::Explosion, "its kind explodes");
        if (kind.ChargesThrough) Rule(monster.AttackType == AttackType::ChargeThrough, "its kind charges through");

        const WeaponConfig* weapon = _configs.Weapons.Get(monster.WeaponId);
        // No weapon, or one that has no row, ends the check here; ResolveReferences reports the
        // second case.
        if (!weapon) return;
        Rule(weapon->WorldId.empty(), "it wields a weapon that heroes are offered");
        // The damage is written in both tables and must be equal: 3 on the monster and 4 on its
        // weapon is reported.
        Rule(weapon->Damage == monster.Damage, "Damage differs from its weapon's");
        Rule(!breathes, "a breath with a weapon is never made");
        Rule(weapon->Id != WeaponConfigs::KUNAI_ID, "a kunai thrower never walks");
        if (monster.AttackType == AttackType::Melee || monster.AttackType == AttackType::Charge) {
            Rule(weapon->AttackType == AttackType::Melee, "a melee monster needs a melee weapon");
        }
    }

    void CheckWalks(const MonsterConfig& monster) {
        const auto forward = StringUtils::SplitList(monster.MovePatternForward);
        const auto backward = StringUtils::SplitList(monster.MovePatternBackward);
        const MonsterKind& kind = MonsterKinds::Of(monster.Id);
        // A static monster, or one whose kind exists only when summoned, is not expected to reach
        // the centre by itself.
        const bool walks = monster.MonsterType != MonsterType::Static && !kind.IsSummonedOnly;
        // With AttackEachRoundCount at 0 or less, the monster attacks only on reaching ring 0, so
        // a walk without Center would leave it harmless.
        if (walks && monster.AttackType != AttackType::None && monster.AttackEachRoundCount <= 0) {
            Rule(Contains(forward, "Center"), "it attacks from ring 0 only, and its walk never goes there");
        }
        if (!backward.empty()) Rule(Contains(backward, "Back"), "its backward walk never reaches ring 5");
        if (kind.NeedsBackwardWalk) Rule(!backward.empty(), "it needs a backward walk");
        if (monster.ProtectionType == ProtectionType::Block || monster.ProtectionType == ProtectionType::Underwater) {
            Rule(!forward.empty(), "its protection turns only as it walks");
        }
        if (monster.ProtectionType == ProtectionType::Block) {
            Rule(monster.ProtectionParamInt1 == 2, "a Block period not 2");
        }
        // Matches on the enum's name to cover Combos and CombosTeleport together; renaming either
        // value could take it out of the check.
        if (ToString(monster.ProtectionType).starts_with("Combos")) {
            Rule(monster.ProtectionParamInt1 >= 1, "a combo shield that needs no combo");
        }
    }

    void CheckSpells(const MonsterConfig& monster) {
        if (monster.SpellType == SpellType::SpawnMonster) {
            // Refer skips empty names, so a summoner without one has to be caught here.
            Need(!monster.CastSpellParamString1.empty(), "a summoner that names no monster");
            Rule(monster.CastSpellParamInt1 == 3 || MonsterKinds::Of(monster.Id).SummonsInAWall,
                 "a summoner calls 3, unless it summons a wall");
        }
        if (monster.SpellType == SpellType::AttackAll) Rule(monster.CastSpellParamInt1 > 0, "a spell of no damage");
    }

    // A fight credits loot and hearts; boosts and cards come only from chests.
    void CheckFightDrop(const std::string& rewardId) {
        const RewardConfig* reward = _configs.Rewards.Get(rewardId);
        // An unknown id passes, as ResolveReferences reports it.
        Rule(!reward || reward->RewardType == RewardType::loot || reward->RewardType == RewardType::life,
             rewardId + " drops what a fight cannot give");
    }

    // Quests name their targets in the plural by adding an "s".
    static bool TakesAPlainS(std::string_view name) {
        // These endings take another plural: Wolf becomes Wolves, Witch becomes Witches and
        // Snowman becomes Snowmen.
        for (const std::string_view ending : {"s", "x", "z", "ch", "sh", "f", "fe", "man", "sheep", "fish"}) {
            if (name.ends_with(ending)) return false;
        }
        // A y after a consonant becomes ies, so Fairy fails, while Monkey has a vowel before its y
        // and passes. The size test keeps the look at the letter before last inside the name. An
        // empty name fails too.
        return !name.empty() && !(name.ends_with('y') && name.size() > 1 &&
                                  std::string_view("aeiou").find(name[name.size() - 2]) == std::string_view::npos);
    }

    void Check(const LevelConfig& level) {
        Need(level.TurnCount > 0, "no turns");
        // The HUD shows two main quests; a third is never shown.
        Need(!level.MainQuests.empty(), "no main quest");
        Rule(level.MainQuests.size() <= 2, "not one or two main quests");
        Rule(level.SecondaryQuest.size() == 1, "not exactly one secondary quest");
        const WaveConfig& wave = level.Wave;
        // Rings run from 0 at the centre to 5 at the outer edge, and the band may be a single
        // ring, such as 3 to 3.
        Need(0 <= wave.SpawnLayerMin && wave.SpawnLayerMin <= wave.SpawnLayerMax && wave.SpawnLayerMax <= 5,
             "its spawning band is off the board");
        CheckTargets(level, level.MainQuests);
        CheckTargets(level, level.SecondaryQuest);
        // A stage without easy waves brings none; without hard ones, nothing that its quests need.
        Rule(!wave.EasyWaves.empty(), "no easy waves");
        Need(!wave.HardWaves.empty(), "no hard waves");
        CheckGroups(level, wave.EasyWaves, wave.MaxEasyMonster, "MaxEasyMonster");
        CheckGroups(level, wave.HardWaves, wave.MaxHardMonster, "MaxHardMonster");
        CheckBosses(level);

        const auto ids = level.GetMonsterIds();
        // One eye anywhere in the level is enough, as the check does not ask whether the two share
        // a wave.
        const bool hasEye = std::ranges::any_of(
            ids, [](const std::string& id) { return MonsterKinds::Of(id).AttackPhase == MonsterAttackPhase::Eye; });
        for (const std::string& id : ids) {
            Rule(!hasEye || !MonsterKinds::Of(id).SticksBesideAnEye, fmt::format("an eye beside {} would stick", id));
        }
    }

    // A target that only an easy wave brings may be crowded out by the mobs.
    void CheckTargets(const LevelConfig& level, const LevelQuests& quests) {
        // Collects the monsters of the hard waves alone, so a target found only in an easy wave
        // breaks the rule.
        std::vector<std::string> hard;
        for (const WaveMonsters& wave : level.Wave.HardWaves) {
            for (const MonsterPattern& group : wave) hard.push_back(group.MonsterId);
        }
        for (const auto& [monsterId, count] : quests) {
            Need(count > 0, fmt::format("a target of {} {}", count, monsterId));
            Rule(Contains(hard, monsterId), "no hard wave brings the target " + monsterId);
            Rule(!monsterId.starts_with("chest"), "a chest as a target");
        }
    }

    void CheckGroups(const LevelConfig& level, const std::vector<WaveMonsters>& waves, int cap, const char* column) {
        // A wave fills the board up to its cap, and brings nothing below 1.
        if (!waves.empty()) Need(cap > 0, fmt::format("{} is not above 0", column));
        for (const WaveMonsters& wave : waves) {
            for (const MonsterPattern& group : wave) {
                // Puts pattern, monster, count and ring in front of the message, since _where
                // names only the level and a level can hold several groups.
                const std::string what = fmt::format("{}/{}/{}/{}: ", ToString(group.Pattern), group.MonsterId,
                                                     group.MonsterCount, group.SpawningLayer);
                Need(group.MonsterCount > 0, what + "an empty group");
                Rule(group.MonsterCount <= cap, what + "over the cap");
                // -1 is a legal value: CheckShape takes it as the ring just outside the level's
                // spawning band.
                Need(group.SpawningLayer >= -1 && group.SpawningLayer <= 5, what + "off the board");
                Rule(!MonsterKinds::Of(group.MonsterId).IsSummonedOnly, what + "it dies unseen unless summoned");
                CheckShape(level, group, what);
            }
        }
    }

    // The rings a pattern covers, from the one it is placed on outwards; counted wide, as the sheet's numbers may be
    // anything.
    void CheckShape(const LevelConfig& level, const MonsterPattern& group, const std::string& what) {
        const int64_t n = group.MonsterCount;
        // With SpawnLayerMax at 3, a group on -1 starts on ring 4. Widening before adding 1 keeps
        // the largest int from overflowing.
        const int64_t ring = group.SpawningLayer == -1 ? int64_t{level.Wave.SpawnLayerMax} + 1 : group.SpawningLayer;
        int64_t depth = 1;
        switch (group.Pattern) {
            // Random has no fixed shape, so it returns at once and skips the ring test after the
            // switch.
            case SpawnPattern::Random: return;
            case SpawnPattern::Triangle:
                depth = 2;
                Rule(n == 3, what + "a triangle is 3");
                break;
            case SpawnPattern::TriangleReverse:
                depth = 3;
                Rule(n == 3, what + "a triangle is 3");
                break;
            case SpawnPattern::Square:
                depth = 3;
                Rule(n == 4, what + "a square is 4");
                break;
            case SpawnPattern::LineQueue:
                // Queue members stand on every other ring: 3 of them cover 2 * 3 - 1 = 5 rings.
                depth = 2 * n - 1;
                Rule(n <= 3, what + "a queue is 3 at most");
                break;
            case SpawnPattern::LineWall: Rule(n <= 12, what + "a wall is 12 at most"); break;
            case SpawnPattern::Diagonal: depth = n; break;
        }
        // Rings 0 to 5 are six, hence the 6. A queue of 3 on ring 1 gives 1 + 5 = 6 and fits; on
        // ring 2 it gives 7 and fails.
        Rule(ring + depth <= 6, what + "it runs off the outer ring");
    }

    // A boss that fails to spawn never comes back, and one in two waves comes twice.
    void CheckBosses(const LevelConfig& level) {
        for (const WaveMonsters& wave : level.Wave.EasyWaves) {
            for (const MonsterPattern& group : wave) {
                const MonsterConfig* monster = _configs.Monsters.Get(group.MonsterId);
                Rule(!monster || !monster->IsBoss(), "a boss in an easy wave");
            }
        }
        int wavesWithABoss = 0;
        for (const WaveMonsters& wave : level.Wave.HardWaves) {
            bool hasBoss = false;
            for (const MonsterPattern& group : wave) {
                const MonsterConfig* monster = _configs.Monsters.Get(group.MonsterId);
                if (!monster || !monster->IsBoss()) continue;
                hasBoss = true;
                Rule(group.Pattern == SpawnPattern::Random, group.MonsterId + " is not placed by Random");
            }
            // Adds 0 or 1, so two bosses in the same wave count as one wave and pass.
            wavesWithABoss += hasBoss;
        }
        Rule(wavesWithABoss <= 1, "a boss in more than one hard wave");
    }

    void Check(const WorldConfig& world) {
        // Asks for w00L00 to w00L09 in the case of world w00. A missing row is named here, and the
        // count below also catches a row too many, which this loop would not see.
        for (int index = 0; index < 10; ++index) NeedRows(_configs.Levels, {fmt::format("{}L{:02}", world.Id, index)});
        const auto levels = _configs.Levels.GetConfigs(world.Id);
        Need(levels.size() == 10, "not ten Level rows");
        Rule(std::ranges::any_of(_configs.Heroes.GetConfigs(), [&](auto* hero) { return hero->WorldId == world.Id; }),
             "no hero comes from it");
        Rule(!_configs.Weapons.GetConfigs().empty() &&
                 std::ranges::any_of(_configs.Weapons.GetConfigs(), [&](auto* w) { return w->WorldId == world.Id; }),
             "no weapon comes from it");
        // back() on an empty list is undefined, so the emptiness test has to come first. The last
        // row is the last in the order that the table returns.
        Rule(!levels.empty() && levels.back()->ContainsBoss(_configs.Monsters), "no boss in its last Level row");
    }

    void Check(const LootConfig& loot) {
        Need(loot.MaxCapacity > 0, "no MaxCapacity");
        Need(loot.MaxCapacityHard >= 0, "a MaxCapacityHard below 0");
        NeedName(loot.Title, "Title");
    }

    // Rows that RewardConfigs adds in code are in the same table and are held to the same checks
    // as those of the sheet.
    void Check(const RewardConfig& reward) {
        Need(reward.AmountMin <= reward.AmountMax, "its amounts are the wrong way round");
        Need(reward.AmountMin >= 0 && reward.Weight >= 0, "an amount or a Weight below 0");
        NeedShare(reward.Percentage, "Percentage");
        Rule(reward.Percentage > 0 || reward.RewardType == RewardType::life, "no Percentage");
        if (reward.RewardType == RewardType::loot || reward.RewardType == RewardType::chest) {
            // A loot or a chest has to be named, while a hero's type id may be empty, as in the
            // starter pack's "Item4C" row.
            Need(!reward.RewardTypeId.empty(), "no RewardTypeId");
        }
        if (reward.RewardType == RewardType::boost) {
            // The prefix test keeps other loots out: lootCoin is a loot but no boost. Valid slots
            // are 0, 1 and 2.
            Need(reward.RewardTypeId.starts_with("lootBoost") && _configs.Loots.Contains(reward.RewardTypeId),
                 "no such boost: " + reward.RewardTypeId);
            Need(reward.ParamInt1 >= 0 && reward.ParamInt1 < 3, "ParamInt1 is no boost slot");
        }
    }

    void Check(const ChestConfig& chest) { Need(!chest.ChestId.empty(), "no ChestId"); }

    void Check(const QuestConfig& quest) {
        if (quest.QuestType == QuestType::CollectInGameLoot) Need(quest.ParamStr1.has_value(), "no loot to collect");
        // A type that has no quest of its own, such as UpgradeWeapon, is played as one that is never met.
        Need(quest.QuestType != QuestType::None, "no QuestType");
        Rule(quest.QuestType != QuestType::UpgradeWeapon, "UpgradeWeapon is never met");
        // std::ranges::min must not be given an empty range, so empty() is tested before it. One
        // step below 1 is enough to fail.
        Need(!quest.ObjectivesMin.empty() && std::ranges::min(quest.ObjectivesMin) > 0, "an objective below 1");
        // Compares the steps that both lists have. With minimums 1, 3, 5 and a single maximum of
        // 2, only the first step is checked.
        for (size_t step = 0; step < std::min(quest.ObjectivesMin.size(), quest.ObjectivesMax.size()); ++step) {
            Need(quest.ObjectivesMin[step] <= quest.ObjectivesMax[step], "an objective above its maximum");
        }
        Need(quest.RewardLootAmount >= 0, "a RewardLootAmount below 0");
        CheckParameters(quest);
        if (quest.QuestScope == QuestScope::Daily) {
            // Either a reward row or a loot with an amount above 0 will do; a loot named with an
            // amount of 0 counts as no reward.
            Rule(!quest.RewardId.empty() || (!quest.RewardLootId.empty() && quest.RewardLootAmount > 0), "no reward");
        }
        if (quest.QuestScope == QuestScope::Achievement) {
            Rule(quest.ObjectivesMin.size() == 1 && quest.ObjectivesMax.empty(), "an achievement has one step");
            Rule(!quest.PlatformPlayGamesId.empty(), "no PlatformPlayGamesId");
            if (quest.QuestType == QuestType::OwnHero || quest.QuestType == QuestType::CompleteWorld) {
                // Compares the whole list, so a single step of 2 fails.
                Rule(quest.ObjectivesMin == std::vector{1}, "its objective must be 1");
            }
        }
    }

    void CheckParameters(const QuestConfig& quest) {
        const std::string text1 = quest.ParamStr1.value_or(""), text2 = quest.ParamStr2.value_or("");
        switch (quest.QuestType) {
            case QuestType::CompleteWorld:
                // ParamInt1 counts worlds from 1: with three worlds, 1 to 3 are valid and 0 is
                // not.
                Need(quest.ParamInt1 >= 1 && quest.ParamInt1 <= _configs.Worlds.GetConfigCount(), "no such world");
                break;
            case QuestType::Combo:
                for (const std::string& hits : StringUtils::SplitList(text1)) {
                    // A piece that is no number reads as 0 and is reported, just as 1 is.
                    Rule(ParseInt(hits).value_or(0) >= 2, "a combo of " + hits);
                }
                // Either column can give the hits, so only a quest with neither is reported.
                Rule(quest.ParamInt1 >= 1 || !text1.empty(), "a combo of no hits");
                break;
            default: break;
        }
    }

    void Check(const PowerConfig& power) {
        Need(power.PowerType != PowerType::PowerInvalid, "no PowerType");
        NeedShare(power.Percent01, "Percent01");
        NeedName(power.Name, "Name");
        // The chance takes the place of {0} in the text, so a description without it would not
        // show the number.
        Rule(power.Description.find("{0}") != std::string::npos, "its Description shows no chance");
    }
    void Check(const SystemMessageConfig& message) { Need(message.LootAmount >= 0, "a LootAmount below 0"); }

    void CheckWhatTheCodeNames() {
        for (const AppConfigKey key : {AppConfigKey::AutoHealingIntervalHP, AppConfigKey::AutoHealingIntervalMinutes,
                                       AppConfigKey::IdleRewardWaitTimeMaxMinutes}) {
            _where = "App, row " + ToString(key);
            // A missing key reads as the fallback 0, so a missing value and a 0 are reported
            // alike.
            Need(_configs.App.GetValue(key, 0.0f) > 0, "not above 0");
        }
        // No wait at all is a reward that can be collected at once.
        _where = "App, row IdleRewardWaitTimeMinMinutes";
        const float shortest = _configs.App.GetValue(AppConfigKey::IdleRewardWaitTimeMinMinutes, 0.0f);
        Need(shortest >= 0, "below 0");
        Need(shortest <= _configs.App.GetValue(AppConfigKey::IdleRewardWaitTimeMaxMinutes, 0.0f),
             "above IdleRewardWaitTimeMaxMinutes");
        _where = "App, the King Token lists";
        RuleRows(_configs.Chests, _configs.App.GetChestCycleIds());
        Rule(_configs.App.GetChestCycleIds().size() == _configs.App.GetChestCost().size(), "their lengths differ");

        _where = "The ids that the game names";
        // These ids are spelled out rather than taken from the tables, as it is the code that
        // relies on them; dropping such a row from a sheet shows up here.
        NeedRows(_configs.Heroes, {"heroTheobald", "heroLora", "heroNash", "heroAldrich", "heroGimmin", "heroRosie"});
        NeedRows(_configs.Weapons,
                 {"weaponSword", "weaponHammer", "weaponBow", "weaponGloves", "weaponDoubleAxe", "weaponSpear",
                  "weaponHatchet", "weaponMace", "weaponKunai", "weaponBombs", "weaponChestNuts", "weaponSlingshot"});
        NeedRows(_configs.Powers,
                 {"powerWeaponRare", "powerWeaponEpic", "powerDodgeMelee", "powerDodgeRanged",
                  "powerCriticalShortWeapon", "powerCriticalMediumWeapon", "powerDoubleGold", "powerPoisonGasCounter"});
        NeedRows(_configs.Loots, {"lootCoin", "lootRuby", "lootSapphire", "lootWeapon", "lootHero", "lootKey",
                                  "lootWorldKey", "lootKingToken", "lootCheckpoint", "lootLife", "lootLifeWeapon",
                                  "lootlifeMax", "lootBoostWeaponRepair", "lootBoostAttackBonus",
                                  "lootBoostDoubleShape", "lootBoostDoubleAttack", "lootItemBomb"});
        // What sets a kind apart is written once for each row; a row without one fights as a plain monster.
        _where = "Monster, the records of the kinds";
        for (const MonsterConfig* monster : _configs.Monsters.GetConfigs()) {
            // Find gives null for a monster without a record. The loop over MonsterKinds::All
            // below goes the other way, from records to rows.
            Rule(MonsterKinds::Find(monster->Id) != nullptr, monster->Id + " has no record");
        }
        // The game looks its kinds up by their ids, and each kind stands in its world.
        _where = "The ids that the game names";
        for (const MonsterKind& kind : MonsterKinds::All()) {
            NeedRows(_configs.Monsters, {std::string(kind.Id)});
            const MonsterConfig* monster = _configs.Monsters.Get(kind.Id);
            Rule(!monster || monster->WorldIndex == kind.World, std::string(kind.Id) + " is in another world");
        }
        CheckEveryMonsterIsMet();
        CheckWeaponsTheGameNames();
        CheckWallet();
        CheckTutorials();
        CheckCampaign();

        for (const ShopProductConfig* product : ShopProductCatalog::GetAllConfigs()) {
            _where = "Shop, product " + product->Id;
            const RewardConfig* reward = _configs.Rewards.Get(product->RewardId);
            // For a loot reward, RewardTypeId is a loot id. The starter pack and the hero offers
            // are lists with an empty one, so no capacity is compared for them.
            const LootConfig* loot = reward ? _configs.Loots.Get(reward->RewardTypeId) : nullptr;
            Need(reward != nullptr, "no reward");
            // The whole pack must fit into an empty wallet: productCoins3 needs a coin capacity of
            // at least 50000.
            Rule(!loot || loot->MaxCapacity >= product->Amount, "the wallet cannot hold it");
        }
    }

    void CheckEveryMonsterIsMet() {
        std::vector<std::string> met;
        for (const LevelConfig* level : _configs.Levels.GetConfigs())
            CollectionUtils::AddRange(met, level->GetMonsterIds());
        for (const MonsterConfig* monster : _configs.Monsters.GetConfigs()) {
            // Being summoned counts as being met, even by a summoner that no stage brings; that
            // summoner is then reported for itself.
            if (monster->SpellType == SpellType::SpawnMonster)
                CollectionUtils::AddUnique(met, monster->CastSpellParamString1);
        }
        for (const MonsterConfig* monster : _configs.Monsters.GetConfigs()) {
            _where = "Monster, row " + monster->Id;
            Rule(monster->IsChest() || Contains(met, monster->Id), "no stage brings it and nothing summons it");
        }
    }

    void CheckWeaponsTheGameNames() {
        _where = "Weapon, the defaults";
        // Checks attack and range of a weapon that the code uses by id. A missing weapon passes
        // here; the list in CheckWhatTheCodeNames is what asks for the rows.
        const auto is = [&](const char* id, AttackType attack, WeaponRangeType range) {
            const WeaponConfig* weapon = _configs.Weapons.Get(id);
            Need(!weapon || (weapon->AttackType == attack && weapon->RangeType == range),
                 fmt::format("{} must be {} and {}", id, ToString(attack), ToString(range)));
        };
        is(WeaponConfigs::SWORD_ID, AttackType::Melee, WeaponRangeType::Short);
        is(WeaponConfigs::HAMMER_ID, AttackType::Melee, WeaponRangeType::Medium);
        is(WeaponConfigs::BOW_ID, AttackType::Ranged, WeaponRangeType::Long);
        is(WeaponConfigs::CHESTNUTS_ID, AttackType::Chestnuts, WeaponRangeType::Short);
        for (const char* id : {WeaponConfigs::SWORD_ID, WeaponConfigs::HAMMER_ID, WeaponConfigs::BOW_ID}) {
            const WeaponConfig* weapon = _configs.Weapons.Get(id);
            Rule(!weapon || weapon->WorldId == WorldConfigs::DefaultWorldId, std::string(id) + " is not in w00");
        }
        const WeaponConfig* chestnuts = _configs.Weapons.Get(WeaponConfigs::CHESTNUTS_ID);
        Rule(!chestnuts || chestnuts->Title == "Chestnuts", "the chestnuts are not titled Chestnuts");
        // Unlike the checks around it, this one also fails when the weapon has no row.
        Rule(_configs.Weapons.Get(WeaponConfigs::KUNAI_ID) &&
                 _configs.Weapons.Get(WeaponConfigs::KUNAI_ID)->AttackType == AttackType::Ranged,
             "the kunai must be Ranged");
        for (const auto& [id, trap] : {std::pair{WeaponConfigs::BOMB_ID, AttackType::Bomb},
                                       std::pair{WeaponConfigs::SLINGSHOT_ID, AttackType::SlingShot}}) {
            const WeaponConfig* weapon = _configs.Weapons.Get(id);
            Rule(!weapon || weapon->AttackType == trap, std::string(id) + " is not its trap");
        }

        const auto offered = _configs.Weapons.GetConfigs();
        Rule(std::ranges::any_of(offered,
                                 [](auto* weapon) {
                                     return weapon->PushDirection == PushDirection::Left ||
                                            weapon->PushDirection == PushDirection::Right;
                                 }),
             "no weapon pushes sideways, so nothing stuns");
        Rule(std::ranges::any_of(offered, [](auto* weapon) { return weapon->CanCounterGhost; }),
             "no weapon counters a teleporter");
        for (const HeroConfig* hero : _configs.Heroes.GetConfigs()) {
            Rule(!_configs.Weapons.Contains(hero->Id), hero->Id + " is both a hero and a weapon");
        }
    }

    void CheckWallet() {
        const auto capacity = [&](const char* id) {
            const LootConfig* loot = _configs.Loots.Get(id);
            // The larger of the two limits counts. A loot without a row is taken as having room
            // for 0.
            return loot ? std::max(loot->MaxCapacity, loot->MaxCapacityHard) : 0;
        };
        // 50000 coins and 18000 rubies are the largest packs in ShopProductCatalog, so a bigger
        // pack there means raising the number here.
        const std::pair<const char*, int> least[] = {{LootConfigs::LOOT_COIN, 50000},
                                                     {LootConfigs::LOOT_RUBY, 18000},
                                                     {LootConfigs::LOOT_KING_TOKEN, 3000},
                                                     {LootConfigs::LOOT_KEY, GameConstant::MaxKeyAmount},
                                                     {LootConfigs::LOOT_CHECKPOINT, 1}};
        for (const auto& [id, amount] : least) {
            _where = fmt::format("Loot, row {}", id);
            Rule(capacity(id) >= amount, fmt::format("a MaxCapacity below {}", amount));
        }
        // _where still names the last entry of the list, so the checkpoint must stay last there
        // for this message to point at the right row. Together with the loop's lower limit, a
        // capacity of 1 to 12 is allowed.
        Rule(capacity(LootConfigs::LOOT_CHECKPOINT) <= 12, "a new player starts with this many checkpoints");
    }

    // The tutorials explain what the first stages of their worlds bring.
    void CheckTutorials() {
        // Passes when at least one monster of the stage satisfies the given test. A stage without
        // a row has no monsters, so it is reported in the same way.
        const auto stage = [&](const char* id, const std::string& what, auto holds) {
            _where = fmt::format("Level, row {}", id);
            const LevelConfig* level = _configs.Levels.Get(id);
            bool found = false;
            for (const std::string& monsterId : level ? level->GetMonsterIds() : std::vector<std::string>()) {
                const MonsterConfig* monster = _configs.Monsters.Get(monsterId);
                found |= monster && holds(*monster);
            }
            Rule(found, "its tutorial needs " + what);
        };
        stage("w00L01", "a charger", [](const MonsterConfig& m) { return m.AttackType == AttackType::Charge; });
        stage("w00L03", "a shooter to stun",
              [](const MonsterConfig& m) { return m.AttackType == AttackType::Ranged && m.AttackEachRoundCount >= 1; });
        stage("w00L09", "a combo shield",
              [](const MonsterConfig& m) { return m.ProtectionType == ProtectionType::Combos; });
        stage("w01L01", "a teleporter", [](const MonsterConfig& m) {
            return m.ProtectionType == ProtectionType::Teleport || m.ProtectionType == ProtectionType::CombosTeleport;
        });
        const LevelConfig* first = _configs.Levels.Get("w00L00");
        _where = "Level, row w00L00";
        Rule(first && first->TurnCount >= 3, "the first tutorial lasts three rounds");
    }

    // A world brings its species one stage at a time and ends on a boss with a trick of its own; every formation is
    // seen, and every weapon is a weakness of something that the player meets once the weapon can be found.
    void CheckCampaign() {
        std::set<SpawnPattern> patterns;
        // Pairs a monster with the index of the world where it appears, for the weakness check at
        // the end. The same monster may be in it more than once.
        std::vector<std::pair<std::string, int>> met;
        for (const WorldConfig* world : _configs.Worlds.GetConfigs()) {
            // Starts empty for each world, so a species known from an earlier world counts as new
            // again in the next.
            std::vector<std::string> seen;
            for (const LevelConfig* level : _configs.Levels.GetConfigs(world->Id)) {
                _where = "Level, row " + level->Id;
                for (const auto* waves : {&level->Wave.EasyWaves, &level->Wave.HardWaves}) {
                    for (const WaveMonsters& wave : *waves) {
                        for (const MonsterPattern& group : wave) patterns.insert(group.Pattern);
                    }
                }
                std::vector<std::string> fresh;
                for (const std::string& id : level->GetMonsterIds()) {
                    if (!Contains(seen, id)) fresh.push_back(id);
                    met.emplace_back(id, world->Index);
                }
                // One new species or none passes. In a world's first stage seen is still empty, so
                // that stage can have just one species.
                Rule(fresh.size() <= 1, "it brings more than one new species: " + StringUtils::Join(fresh, ", "));
                CollectionUtils::AddRange(seen, fresh);
            }
        }
        _where = "Level, the formations";
        // The patterns were gathered over all worlds, so a formation has to appear once in the
        // whole campaign, not once in each world.
        for (const SpawnPattern pattern : EnumValues<SpawnPattern>()) {
            Rule(patterns.contains(pattern), "no stage has a " + ToString(pattern));
        }
        for (const MonsterConfig* monster : _configs.Monsters.GetConfigs()) {
            _where = "Monster, row " + monster->Id;
            if (monster->IsBoss()) {
                Rule(monster->ProtectionType != ProtectionType::None || monster->SpellType != SpellType::None,
                     "a boss with neither protection nor spell");
            }
            // A row that casts with no spell, or a misspelt one, would only show in a fight, as a warning.
            Rule((monster->CastSpellEachRoundCount > 0) == (monster->SpellType != SpellType::None),
                 monster->SpellType == SpellType::None ? "it casts with no spell that the game knows"
                                                       : "a spell that it never casts");
            for (const std::string& id : monster->WeakAgainstWeaponIds) {
                const WeaponConfig* weapon = _configs.Weapons.Get(id);
                // A weapon with no WorldId is not one for heroes, so it cannot be a weakness that
                // the player makes use of.
                Rule(weapon && !weapon->WorldId.empty(), id + " is no hero weapon");
                Rule(!Contains(monster->StrongAgainstWeaponIds, id), id + " is both its weakness and its strength");
            }
            for (const std::string& id : monster->StrongAgainstWeaponIds) {
                const WeaponConfig* weapon = _configs.Weapons.Get(id);
                Rule(weapon && !weapon->WorldId.empty(), id + " is no hero weapon");
            }
        }
        for (const WeaponConfig* weapon : _configs.Weapons.GetConfigs()) {
            const WorldConfig* home = _configs.Worlds.Get(weapon->WorldId);
            // A weapon without a home world is not found by the player, so it need not be a
            // weakness.
            if (!home) continue;
            _where = "Weapon, row " + weapon->Id;
            const bool isSomeonesWeakness = std::ranges::any_of(met, [&](const auto& meeting) {
                const MonsterConfig* monster = _configs.Monsters.Get(meeting.first);
                // For a weapon of the world with index 2, a monster met in world 2 or later
                // counts, while one met only in world 1 does not, since the player could not have
                // found the weapon by then.
                return monster && meeting.second >= home->Index && Contains(monster->WeakAgainstWeaponIds, weapon->Id);
            });
            Rule(isSomeonesWeakness, "no monster met once it can be found is weak against it");
        }
    }

    const GameConfigs& _configs;
    // The place that messages start with. It keeps its value until the next check sets it.
    std::string _where;
};

// Beyond this, sums of a few amounts could overflow an int; the shipped sheets stay below ten million.
constexpr float LargestNumber = 1e8f;

// Longer than any message or description that a screen can show.
constexpr size_t LongestCell = 2000;

// What no table reads as a number: the words for a value that is not finite, in any letter case, as well as those that
// a sheet writes.
bool IsNotFinite(const std::string& cell) {
    char* end = nullptr;
    // strtod reads inf and nan in any letter case, and turns 1e999 into infinity. The test on end
    // wants the whole cell to be used up: infantry starts with inf but reading stops after it, so
    // it stays a text.
    const double number = std::strtod(cell.c_str(), &end);
    return end != cell.c_str() && *end == '\0' && !std::isfinite(number);
}

// A column whose other cells are all numbers is read as one, so a formula there is read as 0. Elsewhere a text that
// starts with "=" is a text: a note, or a message that opens with a smile.
bool IsNumberColumn(const CSVFile& sheet, const std::string& column) {
    bool hasNumber = false;
    for (const CSVLine& line : sheet.Lines()) {
        const std::string cell = line.GetValue(column);
        // Empty cells and formulas decide nothing; a column with only those is not a number
        // column.
        if (cell.empty() || cell.starts_with('=')) continue;
        // A cell such as inf counts as a number here; otherwise it would turn its column into text
        // and hide the formulas in it.
        if (!ParseFloat(cell) && !IsNotFinite(cell)) return false;
        hasNumber = true;
    }
    return hasNumber;
}

// What tells a row from the others: the level's world and number, the App sheet's key, or else the id.
std::string KeyOf(const CSVLine& line, ConfigType type) {
    if (type == ConfigType::Level) {
        const std::string world = line.GetValue("World"), level = line.GetValue("Level");
        // The slash keeps keys apart: world 1 with level 12 and world 11 with level 2 give 1/12
        // and 11/2, not 112 twice.
        return world.empty() && level.empty() ? "" : world + "/" + level;
    }
    return line.GetValue(type == ConfigType::App ? "Key" : "Id");
}

// Works on the text as it stands in the sheet. Tables that load through FindOrAdd merge lines with
// the same id, so a repeated id could not be seen in them afterwards.
void CheckCells(ConfigType type, const std::string& text, std::vector<std::string>& problems) {
    std::string header = text.substr(0, text.find('\n'));
    // Lines may end in a carriage return and a line feed. Left in place, the carriage return would
    // become part of the last column's name.
    std::erase(header, '\r');
    const std::vector<std::string> columns = Split(header, '\t');
    const CSVFile sheet(text);
    std::vector<std::string> numberColumns;
    for (const std::string& column : columns) {
        if (IsNumberColumn(sheet, column)) numberColumns.push_back(column);
    }
    const bool hasKey = type == ConfigType::Level || Contains(columns, type == ConfigType::App ? "Key" : "Id");
    std::map<std::string, size_t> firstLine;
    for (size_t row = 0; row < sheet.Lines().size(); ++row) {
        const CSVLine& line = sheet.Lines()[row];
        const auto note = [&](const std::string& what) {
            problems.push_back(fmt::format("{}, line {}: {}", ToString(type), row + 2, what));
        };
        for (const std::string& column : columns) {
            const std::string cell = line.GetValue(column);
            const float number = line.GetFloat(column, 0);
            // The formula case is limited to number columns, since elsewhere a text may start with
            // "=". A number at the limit itself passes, negative or positive.
            const char* what = cell.starts_with('=') && Contains(numberColumns, column) ? "a formula, not its value"
                               : IsNotFinite(cell) || !std::isfinite(number) || std::abs(number) > LargestNumber
                                   ? "a number out of range"
                                   : nullptr;
            if (what) note(fmt::format("{} holds {}: {}", column, what, cell));
            if (cell.size() > LongestCell) note(fmt::format("{} holds more than {} characters", column, LongestCell));
        }
        const std::string key = hasKey ? KeyOf(line, type) : "";
        // A line without a key is left out; otherwise two such lines would be reported as repeats
        // of each other.
        if (key.empty()) continue;
        const auto [first, isFirst] = firstLine.emplace(key, row + 2);
        if (!isFirst) note(fmt::format("{} is the id of line {} too", key, first->second));
    }
}

void CheckCells(const ConfigsData& bundle, std::vector<std::string>& problems) {
    for (const auto& [type, text] : bundle.Data()) {
        if (type != ConfigType::Version && !text.empty()) CheckCells(type, text, problems);
    }
}

}  // namespace

std::vector<std::string> TablesAudit::Problems(const GameConfigs& configs, Scope scope) {
    std::vector<std::string> problems;
    // Reading the member directly keeps the temporary Audit alive for the whole loop. The texts
    // can be moved out because the Audit goes away afterwards.
    for (Problem& problem : Audit(configs).Problems) {
        if (problem.IsNeeded || scope == Scope::EveryRule) problems.push_back(std::move(problem.Text));
    }
    return problems;
}

std::vector<std::string> TablesAudit::Problems(const ConfigsData& bundle, Scope scope) {
    std::vector<std::string> problems;
    // Problems in cells are not filtered by scope: they come back under either one, ahead of the
    // audit's.
    CheckCells(bundle, problems);
    CollectionUtils::AddRange(problems, Problems(GameConfigs(bundle), scope));
    return problems;
}

std::vector<std::string> TablesAudit::WhatStopsTheGame(const ConfigsData& bundle) {
    // An empty result means that neither the cells nor the needed checks found anything.
    return Problems(bundle, Scope::WhatTheGameNeeds);
}

}  // namespace pelrook
