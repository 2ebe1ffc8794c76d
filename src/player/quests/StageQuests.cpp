/*
 * Turns fight events into progress for quests about combos, won stages, the stages' own quests and
 * finished worlds. Each kind words itself from its parameters, and its Listen subscribes a lambda
 * that counts when the event fits. Combo and world quests also check the player's past in their
 * constructors, so an achievement already earned gets its point while it is being built. The
 * lambdas hold a bare pointer to the quest, which is why they are subscribed under the listener
 * passed in and not on their own.
 */
#include "player/quests/StageQuests.h"

#include "common/utils/StringUtils.h"
#include "data/GameConfigs.h"
#include "data/GameConstant.h"
#include "player/Player.h"
#include "player/account/PlayerStatsManager.h"
#include "player/events/GameEvents.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/worlds/PlayerWorldManager.h"

namespace pelrook {
namespace {

// A stage pays the King Tokens of its quests once in each reward window, and only a quest that pays counts.
std::string CountsWhilePaying(const Player& player, std::string_view quest) {
    const int hours = player.Configs().App.GetPeriod(AppConfigKey::LimitLevelQuestsRewardsCooldownDurationHours,
                                                     GameConstant::LimitLevelQuestsRewardsCooldownDurationHours);
    return fmt::format(" Each stage counts once every {}, when its {} pays King Tokens.",
                       hours == 1 ? "hour" : StringUtils::CountOf(hours, "hour", "hours"), quest);
}

}  // namespace

QuestCombo::QuestCombo(QuestSetup setup) : Quest(std::move(setup)) {
    // The same bar as in Listen, held against the best combo so far.
    if (_player.StatsManager().GetBestCombo() >= ParamInt1()) CreditPastDeed();
}

std::string QuestCombo::GetDescription() const {
    const std::vector<std::string>& names = GameConstant::ComboNames;
    // Targets count from 1 and names from 0, so a target of 3 takes the third name; a target
    // beyond the list takes the last.
    const std::string& name = names[std::clamp(ParamInt1() - 1, 0, static_cast<int>(names.size()) - 1)];
    return fmt::format("Do a {} (x{}) hits {} times", FormatSpecial(name), ParamInt1() + 1, SpecialObjective());
}

std::string QuestCombo::GetHint1() const {
    return FormatSpecial("Hits") +
           ": Create Hits by attacking multiple monsters during the same turn. Bigger the hits, bigger the damage!";
}

void QuestCombo::Listen(GameEvents& events, const Tracked* listener) {
    events.ComboFinishedEvent.Subscribe(listener, [this](int combo) {
        // The event's number is one less than the hits in the description: a target of 3 is worded
        // x4 and met by a combo of 3. A longer combo still adds just one.
        if (combo >= ParamInt1()) AddProgress(1);
    });
}

std::string QuestLevelWin::GetDescription() const {
    const WeaponConfig* weapon = _player.Configs().Weapons.Get(_profile->ParamStr1);
    // Has to agree with Listen, which also takes an id without a weapon row as no demand.
    if (!weapon) return "Win " + SpecialObjective() + " stages";
    return "Win " + SpecialObjective() + " different stages equipped with the " + FormatSpecial(weapon->Title);
}

std::string QuestLevelWin::GetHint1() const {
    return FormatSpecial("Victory") + ": Levels are won by staying alive and by completing the <u>Main quest</u>.";
}

void QuestLevelWin::Listen(GameEvents& events, const Tracked* listener) {
    events.GameEndedEvent.Subscribe(listener, [this](bool hasWon, const auto&, const LevelData& level) {
        const std::string& weaponId = _profile->ParamStr1;
        const bool isArmedAsAsked = !_player.Configs().Weapons.Contains(weaponId) ||
                                    CollectionUtils::Contains(_player.HeroManager().EquippedWeaponIds(), weaponId);
        // A lost or wrongly armed fight leaves no id behind, so the stage can still count later; a
        // second win of the same BaseId adds nothing.
        if (hasWon && isArmedAsAsked) CountOnce(level.BaseId);
    });
}

std::string QuestCompleteMainQuest::GetDescription() const {
    return "Complete " + SpecialObjective() + " Main quests";
}

std::string QuestCompleteMainQuest::GetHint1() const {
    return FormatSpecial("Main quests") +
           ": These are the primary objectives of the stages. Complete them and stay alive!" +
           CountsWhilePaying(_player, "Main quest");
}

void QuestCompleteMainQuest::Listen(GameEvents& events, const Tracked* listener) {
    events.MainQuestCompletedEvent.Subscribe(listener, [this](bool paysTokens) {
        // A Main quest completed again within the reward window pays nothing and so adds nothing,
        // as the hint tells the player.
        if (paysTokens) AddProgress(1);
    });
}

std::string QuestCompleteKingQuest::GetDescription() const {
    return "Complete " + SpecialObjective() + " King's quests";
}

std::string QuestCompleteKingQuest::GetHint1() const {
    return FormatSpecial("King's quests") +
           ": These are the secondary and optional objectives of the stages. Complete them and stay alive!" +
           CountsWhilePaying(_player, "King's quest");
}

void QuestCompleteKingQuest::Listen(GameEvents& events, const Tracked* listener) {
    events.SecondaryQuestCompletedEvent.Subscribe(listener, [this](bool paysTokens) {
        if (paysTokens) AddProgress(1);
    });
}

QuestCompleteWorld::QuestCompleteWorld(QuestSetup setup) : Quest(std::move(setup)) {
    // ParamInt1 counts worlds from 1 and WorldIndex from 0: a 3 is worded World 3 and looked up at
    // index 2. No data there means no credit.
    const WorldData* world = _player.WorldManager().GetWorldData(WorldIndex());
    if (world && world->Profile.Completed) CreditPastDeed();
}

std::string QuestCompleteWorld::GetDescription() const {
    return "Complete " + FormatSpecial("World " + std::to_string(ParamInt1()));
}

std::string QuestCompleteWorld::GetHint1() const {
    return FormatSpecial("World Completion") +
           ": Worlds are considered completed when the <u>Main quest</u> of <u>Stage 10</u> has been succeeded once.";
}

void QuestCompleteWorld::Listen(GameEvents& events, const Tracked* listener) {
    // The win flag goes unused: the world's Completed mark decides, so it has to be set before
    // this event arrives for the first win to count. Ending the last stage of a world completed
    // earlier counts too.
    events.GameEndedEvent.Subscribe(listener, [this](bool, const auto&, const LevelData& level) {
        const WorldData& world = level.GetWorldData();
        if (level.WorldIndex == WorldIndex() && world.IsLastLevel(level.LevelIndex) && world.Profile.Completed)
            AddProgress(1);
    });
}

}  // namespace pelrook
