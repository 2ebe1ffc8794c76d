/*
 * Carries one play of a stage from its creation to the check of its goals. CreateCustomLevel
 * copies the titles and indexes out of the row and the world, then stores the quests, which
 * UpdateQuests can replace later. Events, completion and monster targets all work on that stored
 * set. The row, the world and the monster table are held by reference.
 */
#include "data/LevelData.h"

#include "common/utils/StringUtils.h"
#include "data/GameConstant.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace pelrook {
namespace {

// Each stage adds a tenth to both health and damage, without compounding: index 0 gives 1.0 and
// level 1, index 5 gives 1.5 and level 6.
CharacterStatBoost BoostOfStage(int index) {
    const float bonus = 1 + GameConstant::MonsterBoost * static_cast<float>(index);
    return {.HPBonus = bonus, .DamageBonus = bonus, .DamageToHeroWeapon = 0, .Level = index + 1};
}

}  // namespace

// The initialisers read the world parameter, not _world, because _world is declared after these
// members and is not yet bound when they are set. Id names this play, while BaseId is the id of
// the row.
LevelData::LevelData(const LevelConfig& config, LevelWorld& world, std::string id, const MonsterConfigs& monsters)
    : Id(std::move(id)),
      Config(config),
      BaseId(config.Id),
      WorldId(config.WorldId),
      LevelTitle(config.Title),
      LevelIndex(config.Index),
      WorldIndex(world.GetWorldConfig().Index),
      WorldTitle(ToUpper(world.GetWorldConfig().Title)),
      MonsterBoosts(BoostOfStage(config.Index)),
      _world(world),
      _monsters(monsters) {}

std::shared_ptr<LevelData> LevelData::CreateCustomLevel(const LevelConfig& config, LevelWorld& world, std::string id,
                                                        Goals mainQuests, std::shared_ptr<LevelGoal> secondaryQuest,
                                                        const MonsterConfigs& monsters) {
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<LevelData> level(new LevelData(config, world, std::move(id), monsters));
    level->SetQuests(std::move(mainQuests), std::move(secondaryQuest));
    return level;
}

void LevelData::UpdateQuests(Goals mainQuests, std::shared_ptr<LevelGoal> secondaryQuest) {
    // An absent list is only warned of and still stored, after which the main quests cannot count
    // as completed.
    if (!mainQuests) Log::Warning("updating quest with null values!?????");
    SetQuests(std::move(mainQuests), std::move(secondaryQuest));
}

void LevelData::SetQuests(Goals mainQuests, std::shared_ptr<LevelGoal> secondaryQuest) {
    // The flag keeps what the vector cannot: absent and empty lists both end up as an empty
    // vector.
    _hasMainQuests = mainQuests.has_value();
    _mainQuests = std::move(mainQuests).value_or(Goals::value_type());
    _secondaryQuest = std::move(secondaryQuest);
}

std::vector<std::shared_ptr<LevelGoal>> LevelData::AllQuests() const {
    std::vector<std::shared_ptr<LevelGoal>> quests = _mainQuests;
    if (_secondaryQuest) quests.push_back(_secondaryQuest);
    return quests;
}

// Replacing the quests moves no registrations. Unregister before UpdateQuests, or the old quests
// are no longer reached by UnRegisterGameEvents.
void LevelData::RegisterGameEvents(GameEvents& events) const {
    for (const auto& quest : AllQuests()) quest->Register(events);
}

void LevelData::UnRegisterGameEvents(GameEvents& events) const {
    for (const auto& quest : AllQuests()) quest->UnRegister(events);
}

bool LevelData::AreMainQuestsCompleted() const {
    // all_of is true for an empty list, so the flag alone makes an absent one fail.
    return _hasMainQuests && std::ranges::all_of(_mainQuests, &LevelGoal::IsCompleted);
}

std::string LevelData::GetMainQuestsDescription() const {
    std::vector<std::string> lines;
    for (const auto& quest : _mainQuests) lines.push_back(quest->GetDescription());
    return StringUtils::Join(lines, "\n");
}

// The King's quest counts here too, not just the main ones.
bool LevelData::AreQuestsTargetMonsterId(std::string_view monsterId) const {
    return std::ranges::any_of(AllQuests(), [&](const auto& quest) { return quest->TargetsMonster(monsterId); });
}

}  // namespace pelrook
