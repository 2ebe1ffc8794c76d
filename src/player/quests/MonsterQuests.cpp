/*
 * Turns fight events into progress for the quests about kills, stuns, blocked attacks and bosses.
 * Each Listen subscribes with the listener it is given, filters the reports by monster, weapon,
 * trap or world, and adds one for each match. Kill and stun quests share the filters and the
 * wording of MonsterQuest, while the other two have their own. The descriptions fall back to
 * general words when a table has no row for the id.
 */
#include "player/quests/MonsterQuests.h"

#include "data/GameConfigs.h"
#include "player/Player.h"
#include "player/events/GameEvents.h"

namespace pelrook {

// Chests are reported as monsters too, so they are ruled out first; otherwise a quest for any
// monster would advance with each chest broken. An empty WeaponId accepts every weapon.
bool MonsterQuest::IsWantedKill(const CharacterReport& monster, const std::string& weaponId) const {
    return !MonsterKinds::Of(monster.Id).IsChest && (WeaponId().empty() || WeaponId() == weaponId) &&
           IsTarget(monster.Id);
}

// An id without a row in its table drops out of the sentence: with neither monster nor weapon
// known, an objective of 10 reads "Defeat 10 monsters".
std::string MonsterQuest::DescribeAs(std::string_view verb) const {
    const MonsterConfig* monster = _player.Configs().Monsters.Get(MonsterId());
    const WeaponConfig* weapon = _player.Configs().Weapons.Get(WeaponId());
    return fmt::format("{} {} {}{}", verb, SpecialObjective(),
                       monster ? FormatSpecial(monster->Name + "s") : "monsters",
                       weapon ? " with the " + FormatSpecial(weapon->Title) : "");
}

std::string QuestKillMonsters::GetHint1() const {
    return FormatSpecial("Defeat monsters") + ": Considered defeated when their HP reaches 0.";
}

void QuestKillMonsters::Listen(GameEvents& events, const Tracked* listener) {
    events.MonsterKilledEvent.Subscribe(
        listener, [this](const CharacterReport& monster, const std::string& weaponId, const LevelData&) {
            if (IsWantedKill(monster, weaponId)) AddProgress(1);
        });
}

std::string QuestStunMonsters::GetHint1() const {
    return FormatSpecial("Stun") +
           ": You can stun monsters ready to launch a <u>Ranged</u> or an <u>Area</u> attack while you are using a "
           "weapon that push-back monsters left or right.";
}

// Stricter than IsWantedKill: an empty WeaponId matches no weapon here, so a stun quest has to
// name one to make progress.
bool QuestStunMonsters::WasStruckWithWeapon(const CharacterReport& monster) const {
    return !WeaponId().empty() && monster.HeroWeaponId == WeaponId();
}

void QuestStunMonsters::Listen(GameEvents& events, const Tracked* listener) {
    events.CharacterStatusChangedEvent.Subscribe(
        listener, [this](const CharacterReport& character, CharacterStatusType status, bool isAdded) {
            // The event also reports characters that are not monsters and statuses that end, hence
            // the checks on IsMonster and isAdded. Without the latter, one stun could count at its
            // start and again at its end.
            const bool isStunned = character.IsMonster && isAdded && status == CharacterStatusType::Stun;
            if (isStunned && IsTarget(character.Id) && WasStruckWithWeapon(character)) AddProgress(1);
        });

    // A blow that would have stunned also counts when it kills.
    events.MonsterKilledEvent.Subscribe(
        listener, [this](const CharacterReport& monster, const std::string& weaponId, const LevelData&) {
            // Same condition as in the hint: the monster must be about to launch a ranged or area
            // attack. One killed at any other moment adds nothing, even with the right weapon.
            const bool wasAiming = monster.IsWaitingToAttack &&
                                   (monster.Attack == AttackType::Ranged || monster.Attack == AttackType::Area);
            if (wasAiming && IsWantedKill(monster, weaponId) && WasStruckWithWeapon(monster)) AddProgress(1);
        });
}

std::string QuestChestnutsBlock::GetDescription() const {
    const MonsterConfig* monster = _player.Configs().Monsters.Get(_profile->ParamStr1);
    if (!monster) return "Block " + SpecialObjective() + " monsters attacks with the Chestnuts";
    return fmt::format("Block {} {} attacks with the {}", SpecialObjective(), FormatSpecial(monster->Name + "s"),
                       FormatSpecial("Chestnuts"));
}

std::string QuestChestnutsBlock::GetHint1() const {
    return FormatSpecial("Blocking") +
           ": You can block <u>Charging</u> monsters attack by placing the <u>Chestnuts</u> between the hero and the "
           "monster.";
}

std::string QuestChestnutsBlock::GetHint3() const {
    return FormatSpecial("Chestnuts") + ": Short range weapon found in chests.";
}

void QuestChestnutsBlock::Listen(GameEvents& events, const Tracked* listener) {
    events.MonsterAttackTrapBlockedEvent.Subscribe(listener,
                                                   [this](const std::string& attackerId, const TrapReport& trap) {
                                                       const std::string& wanted = _profile->ParamStr1;
                                                       // The trap must be Chestnuts whoever the attacker
                                                       // is; an empty wanted id then accepts every
                                                       // attacker.
                                                       if (trap.IsChestnuts && (wanted.empty() || wanted == attackerId))
                                                           AddProgress(1);
                                                   });
}

// Looked up in the config, not in the profile where the other quests here keep their target.
const WorldConfig* QuestBeatBoss::WorldFilter() const {
    return _player.Configs().Worlds.Get(_config.ParamStr1.value_or(""));
}

// A named world takes precedence. Otherwise a quest of several objectives names the world by its
// current step, counted from 1, so index 2 reads "Defeat world 3's boss"; a single objective shows
// the number of bosses.
std::string QuestBeatBoss::GetDescription() const {
    if (const WorldConfig* world = WorldFilter()) return "Defeat the Boss of " + world->TitleWithIndex();
    if (ObjectiveCount() > 1)
        return "Defeat world " + FormatSpecial(std::to_string(CurrentObjectiveIndex() + 1)) + "'s boss";
    return "Defeat " + SpecialObjective() + " bosses";
}

std::string QuestBeatBoss::GetHint1() const {
    return FormatSpecial("Bosses") + ": They can be found at Stage 10 of each world.";
}

void QuestBeatBoss::Listen(GameEvents& events, const Tracked* listener) {
    events.MonsterKilledEvent.Subscribe(
        listener, [this](const CharacterReport& monster, const std::string&, const LevelData& level) {
            const MonsterConfig* row = _player.Configs().Monsters.Get(monster.Id);
            const WorldConfig* world = WorldFilter();
            // A monster missing from the table is not taken for a boss. With a filter, the world
            // is compared by index with that of the level played, so a world of index 2 ignores a
            // boss killed in a level whose WorldIndex is 3.
            if (row && row->IsBoss() && (!world || world->Index == level.WorldIndex)) AddProgress(1);
        });
}

}  // namespace pelrook
