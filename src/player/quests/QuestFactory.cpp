/*
 * Turns rows of the quest table into quests in two stages. GenerateProfile makes the state of a
 * new quest and draws its monster, weapon or combo at random where the type calls for it. Create
 * then wraps that state, or an earlier one, in the class that fits the row's type. It draws
 * nothing itself, so a quest built again from its profile still asks for the same monster and
 * weapon.
 */
#include "player/quests/QuestFactory.h"

#include "data/GameConfigs.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "player/Player.h"
#include "player/account/PlayerStatsManager.h"
#include "player/heroes/PlayerWeaponManager.h"
#include "player/quests/CollectionQuests.h"
#include "player/quests/MonsterQuests.h"
#include "player/quests/StageQuests.h"

namespace pelrook {
namespace {

using std::make_shared;

// Bosses come once in a world, summoned monsters only with their boss, and kill quests never count chests.
bool CanBeHunted(const MonsterConfig& monster) {
    using enum MonsterCategory;
    return monster.Category != Boss && monster.Category != IceFires && monster.Category != BabySeashell &&
           !monster.IsChest();
}

bool TossCoin() {
    return Random::Value() > 0.5f;
}

}  // namespace

// Without a hub, this quest cannot reach the completion event that a manager's quests share.
NoQuest::NoQuest(Player& player, std::shared_ptr<QuestProfile> profile)
    : Quest({player, nullptr, std::move(profile), QuestConfig::Invalid()}) {}

std::shared_ptr<Quest> QuestFactory::Create(QuestEvents& hub, const std::shared_ptr<QuestProfile>& profile,
                                            const QuestConfig& config, LootEvents* lootEvents) const {
    // The setup copies the row but shares the profile, so whoever holds the profile sees what the
    // quest counts.
    const QuestSetup setup{_player, &hub, profile, config};
    using enum QuestType;
    if (profile && config.IsValid()) {
        switch (config.QuestType) {
            case None: return make_shared<NoQuest>(_player, profile);
            case BeatBoss: return make_shared<QuestBeatBoss>(setup);
            case CollectInGameHP: return make_shared<QuestCollectInGameHP>(setup);
            case LevelWin: return make_shared<QuestLevelWin>(setup);
            case MonsterKill: return make_shared<QuestKillMonsters>(setup);
            case Combo: return make_shared<QuestCombo>(setup);
            case CompleteMainQuest: return make_shared<QuestCompleteMainQuest>(setup);
            case CompleteKingQuest: return make_shared<QuestCompleteKingQuest>(setup);
            case StunMonsters: return make_shared<QuestStunMonsters>(setup);
            case CompleteWorld: return make_shared<QuestCompleteWorld>(setup);
            case ChestnutsBlock: return make_shared<QuestChestnutsBlock>(setup);
            case OwnHero: return make_shared<QuestOwnHero>(setup);
            case OwnWeapon: return make_shared<QuestOwnWeapon>(setup);
            case CollectInGameLoot:
                if (lootEvents) return make_shared<QuestCollectInGameLoot>(setup, *lootEvents);
                Log::Warning("{} is not supported in this context", config.Id);
                return make_shared<NoQuest>(_player, make_shared<QuestProfile>());
            case UpgradeWeapon: break;
        }
    }
    Log::Warning("Unknown mission type: {}", ToString(config.QuestType));
    return make_shared<NoQuest>(_player, make_shared<QuestProfile>());
}

std::shared_ptr<QuestProfile> QuestFactory::GenerateProfile(const QuestConfig& config) const {
    if (!config.IsValid()) {
        Log::Warning("Unknown quest type: {}", ToString(config.QuestType));
        return make_shared<QuestProfile>();
    }
    auto profile = QuestProfile::Create(config);
    switch (config.QuestType) {
        case QuestType::LevelWin: profile->ParamStr1 = PickOwnedWeaponId(); break;
        case QuestType::MonsterKill: GenerateKill(config, *profile); break;
        case QuestType::Combo:
            // The profile's list, say 2,3,4, is narrowed to one entry; drawing 3 makes a quest
            // worded as x4. A pick that is not a number falls back to the row's own ParamInt1.
            profile->ParamInt1 =
                ParseInt(CollectionUtils::Pick(Split(profile->ParamStr1, ','))).value_or(config.ParamInt1);
            break;
        case QuestType::StunMonsters:
            if (profile->ParamStr2.empty()) profile->ParamStr2 = PickStunningWeaponId();
            // Still empty when no owned weapon pushes left or right, and then the row cannot be
            // done.
            if (profile->ParamStr2.empty()) return nullptr;
            break;
        default: break;
    }
    return profile;
}

// Common prey raises the objective: any monster at all doubles it, and a mob multiplies it by the row's number.
void QuestFactory::GenerateKill(const QuestConfig& config, QuestProfile& profile) const {
    // A row that names its monster skips the draw and keeps its objective unscaled.
    if (profile.ParamStr1.empty()) {
        const IdMap<int>& kills = _player.StatsManager().GetMonsterKills();
        const auto known = _player.Configs().Monsters.Where(
            [&](const MonsterConfig& monster) { return kills.Find(monster.Id) && CanBeHunted(monster); });
        // With an objective of 10 and a ParamInt1 of 5, any monster asks for 20, a mob for 50, and
        // another kind of known monster for 10.
        int multiplier = 2;
        if (!known.empty() && TossCoin()) {
            const MonsterConfig* monster = CollectionUtils::Pick(known);
            profile.ParamStr1 = monster->Id;
            multiplier = monster->Category == MonsterCategory::Mob ? config.ParamInt1 : 1;
        }
        // A ParamInt1 below 1 switches off all scaling, the doubling too. Multiplied by 0, a mob
        // quest would get an objective of 0 and never complete.
        if (config.ParamInt1 >= 1) profile.Objective *= static_cast<float>(multiplier);
    }
    // A quest for any monster gets a weapon each time, without a toss; one for a particular
    // monster gets it half the time. A weapon named by the row stays.
    if (profile.ParamStr2.empty() && (profile.ParamStr1.empty() || TossCoin())) profile.ParamStr2 = PickOwnedWeaponId();
}

std::string QuestFactory::PickOwnedWeaponId() const {
    return CollectionUtils::Pick(_player.WeaponManager().GetOwnedWeaponIds());
}

std::string QuestFactory::PickStunningWeaponId() const {
    std::vector<std::string> ids;
    for (const WeaponData* weapon : _player.WeaponManager().GetOwnedWeapons()) {
        const PushDirection push = weapon->PushBackDirection();
        if (push == PushDirection::Left || push == PushDirection::Right) ids.push_back(weapon->Id());
    }
    return CollectionUtils::Pick(ids);
}

}  // namespace pelrook
