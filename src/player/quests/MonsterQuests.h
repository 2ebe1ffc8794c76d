// The kinds of quest that are about monsters: defeating, stunning and blocking them.
#pragma once

#include "player/quests/Quest.h"

namespace pelrook {

struct CharacterReport;

// A quest that may be limited to one kind of monster and one weapon.
class MonsterQuest : public Quest {
public:
    // Empty for any monster.
    const std::string& MonsterId() const { return _profile->ParamStr1; }

    std::string GetDescriptionCompact() const override { return {}; }
    std::string GetHint2() const override { return GetMonsterHint(MonsterId()); }
    std::string GetHint3() const override { return GetWeaponHint(WeaponId()); }
    // The monster's id doubles as the picture's name: "Bat" gives "Monsters/Bat".
    std::string GetIconName() const override { return "Monsters/" + MonsterId(); }

protected:
    explicit MonsterQuest(QuestSetup setup) : Quest(std::move(setup)) {}

    const std::string& WeaponId() const { return _profile->ParamStr2; }
    // With "Bat" wanted, "Bat" passes and "Ghost" does not; with nothing wanted, both pass.
    bool IsTarget(const std::string& monsterId) const { return MonsterId().empty() || MonsterId() == monsterId; }
    bool IsWantedKill(const CharacterReport& monster, const std::string& weaponId) const;

    // "Defeat 10 Skeletons with the Bow"
    std::string DescribeAs(std::string_view verb) const;
};

// Advances by one for each kill that passes IsWantedKill, whether or not it is limited to a
// monster or a weapon.
class QuestKillMonsters : public MonsterQuest {
public:
    explicit QuestKillMonsters(QuestSetup setup) : MonsterQuest(std::move(setup)) {}

    std::string GetDescription() const override { return DescribeAs("Defeat"); }
    // An exact match, unlike IsTarget: a quest for any monster has an empty MonsterId and so
    // answers false for every real id.
    bool TargetsMonster(std::string_view monsterId) const override { return MonsterId() == monsterId; }
    std::string GetHint1() const override;

private:
    void Listen(GameEvents& events, const Tracked* listener) override;
};

// Advances in two ways, by a stun taking hold or by a kill that forestalls a ranged or area
// attack, and both require the quest's weapon.
class QuestStunMonsters : public MonsterQuest {
public:
    explicit QuestStunMonsters(QuestSetup setup) : MonsterQuest(std::move(setup)) {}

    std::string GetDescription() const override { return DescribeAs("Stun"); }
    std::string GetHint1() const override;

private:
    void Listen(GameEvents& events, const Tracked* listener) override;
    // Reads the weapon from the monster's own report, because the status event carries no weapon
    // id.
    bool WasStruckWithWeapon(const CharacterReport& monster) const;
};

// Built on Quest directly, since a trap takes the place of the weapon: the profile gives only the
// attacker, and the third hint is always about the Chestnuts.
class QuestChestnutsBlock : public Quest {
public:
    explicit QuestChestnutsBlock(QuestSetup setup) : Quest(std::move(setup)) {}

    std::string GetDescription() const override;
    std::string GetHint1() const override;
    std::string GetHint2() const override { return GetMonsterHint(_profile->ParamStr1); }
    std::string GetHint3() const override;

private:
    void Listen(GameEvents& events, const Tracked* listener) override;
};

// Asks whether the victim is a boss and in which world it fell, not which monster it was, so it
// needs none of MonsterQuest's filters.
class QuestBeatBoss : public Quest {
public:
    explicit QuestBeatBoss(QuestSetup setup) : Quest(std::move(setup)) {}

    std::string GetDescription() const override;
    std::string GetHint1() const override;

private:
    void Listen(GameEvents& events, const Tracked* listener) override;

    // Null when the boss of any world will do.
    const WorldConfig* WorldFilter() const;
};

}  // namespace pelrook
